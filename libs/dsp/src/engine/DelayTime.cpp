/*
 * Converts a normalized delay time to milliseconds, either freely up to 2000 ms or as a note at
 * the given tempo, and carries it from one mode to another. Notes longer than 4000 ms are
 * shortened step by step until they fit.
 */
#include <dsp/engine/DelayTime.h>

#include <cmath>

namespace KV::DSP {
namespace {

// Notes are numbered from 0 (1/64) to 7 (2/1).
constexpr int noteCount = 8;
constexpr int lastNote = noteCount - 1;
constexpr int quarterNote = 4;
constexpr float longestFreeMs = 2000.0f;
constexpr double longestNoteMs = 4000.0;

// Each note lasts twice as long as the one before: at 120 bpm a quarter is 500 ms and note 7 is
// 4000 ms.
double noteMs(int note, TimeMode mode, double tempo)
{
    const double factor = mode == TimeMode::Dotted ? 1.5 : mode == TimeMode::Triplet ? 2.0 / 3.0 : 1.0;
    return std::ldexp(60000.0 / tempo, note - quarterNote) * factor;
}

int longestFitting(int note, TimeMode mode, double tempo)
{
    while (note > 0 && noteMs(note, mode, tempo) > longestNoteMs)
        --note;
    return note;
}

/// A tie goes to the longer note.
int nearestNote(double milliseconds, TimeMode mode, double tempo)
{
    int note = 0;
    while (note < lastNote && 2.0 * milliseconds >= noteMs(note, mode, tempo) + noteMs(note + 1, mode, tempo))
        ++note;
    return note;
}

} // namespace

float DelayTime::milliseconds(double tempo) const noexcept
{
    if (mode == TimeMode::Free)
        return longestFreeMs * value;
    const int note = longestFitting(choiceOf(value, noteCount), mode, tempo);
    // Note 0 is accepted even if it is too long, so the limit is still needed at extremely slow
    // tempos.
    return static_cast<float>(std::min(noteMs(note, mode, tempo), longestNoteMs));
}

DelayTime DelayTime::fittedTo(double tempo) const noexcept
{
    const int chosen = choiceOf(value, noteCount);
    const int fitting = mode == TimeMode::Free ? chosen : longestFitting(chosen, mode, tempo);
    return fitting == chosen ? *this : DelayTime{static_cast<float>((fitting + 0.99999) / noteCount), mode};
}

DelayTime DelayTime::inMode(TimeMode newMode, double tempo) const noexcept
{
    if (newMode == mode)
        return *this;
    if (newMode == TimeMode::Free)
        return {std::min(milliseconds(tempo) / longestFreeMs, 1.0f), newMode};
    const int wanted =
        mode == TimeMode::Free ? nearestNote(milliseconds(tempo), newMode, tempo) : choiceOf(value, noteCount);
    // Dotted at 120 bpm, note 7 would last 6000 ms, so note 6 with 3000 ms is taken.
    const int note = longestFitting(wanted, newMode, tempo);
    return {note == 0 ? 0.0f : note == lastNote ? 1.0f : (static_cast<float>(note) + 0.5f) / noteCount, newMode};
}

} // namespace KV::DSP
