/*
 * Keeps a rate in hertz together with the control position that stands for it, either free or tied
 * to note lengths at the current tempo. In sync, a position selects a note's slot, and note and
 * tempo give the rate; otherwise the range's curve converts both ways. Changes to the setting end
 * in onRateChanged, called once rate and position are both in place. The synced position runs
 * against the normalized value, hence the conversions by 1 minus it.
 */
#include <dsp/primitives/SyncHelper.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace KV::DSP {
namespace {

/// From note 1 on, in threes: a straight value, the triplet of twice its length, and its dotted form.
constexpr std::array noteTexts{
    "1/512", "1/256T", "1/512.", "1/256", "1/128T", "1/256.", "1/128", "1/64T", "1/128.", "1/64",
    "1/32T", "1/64.",  "1/32",   "1/16T", "1/32.",  "1/16",   "1/8T",  "1/16.", "1/8",    "1/4T",
    "1/8.",  "1/4",    "1/2T",   "1/4.",  "1/2",    "1/1T",   "1/2.",  "1/1",   "2/1T",   "1/1.",
    "2/1",   "4/1T",   "2/1.",   "4/1",   "8/1T",   "4/1.",   "8/1",   "16/1T", "8/1.",
};

/// The rates of notes 1 to 3 in cycles per beat; each further three halve them.
constexpr std::array<double, 3> firstNoteFactors{128.0, 64.0 * 1.5, 128.0 * (2.0f / 3.0f)};

} // namespace

void SyncHelper::setTempo(double beatsPerMinute)
{
    applyBeatsPerSecond(beatsPerMinute * (1.0 / 60.0));
}

void SyncHelper::setBeatsPerSecond(float beats, float quarterNotes, bool playing)
{
    if (beats != beatsPerSecond)
        applyBeatsPerSecond(beats);
    // Passed on even when the tempo is unchanged or was rejected.
    setPosition(quarterNotes, playing);
}

void SyncHelper::applyBeatsPerSecond(double beats)
{
    if (!isUsableTempo(beats * 60.0))
        return;
    beatsPerSecond = beats;
    // Holds the position, and with it the note, so that the rate follows the tempo: a 1/4 note
    // goes from 2 Hz at 120 beats per minute to 1 Hz at 60.
    if (setting.synced)
        setNormalizedRate(1.0 - setting.position);
}

void SyncHelper::setSyncEnabled(bool enabled)
{
    if (enabled == setting.synced)
        return;
    setting.synced = enabled;
    // The limits depend on the mode, so the switch must be stored first.
    setting.rate = withinLimits(setting.rate);
    updatePosition(true, 0.0f);
}

void SyncHelper::setNormalizedRate(double normalized)
{
    if (setting.synced) {
        setting.rate = noteIndexToRate(noteAt(1.0 - normalized));
        updatePosition(false, static_cast<float>(1.0 - normalized));
    } else {
        setting.rate = range.free.rateAt(normalized);
        updatePosition(true, 0.0f);
    }
}

void SyncHelper::setRate(double hertz)
{
    setting.rate = withinLimits(hertz);
    // With a hint of 0, a synced rate settles at the centre of its note's slot, except for the
    // first note, whose slot begins at 0.
    updatePosition(!setting.synced, 0.0f);
}

void SyncHelper::adopt(const Setting& other)
{
    setting = other;
    onRateChanged();
}

double SyncHelper::withinLimits(double hertz) const noexcept
{
    return setting.synced ? std::clamp(hertz, range.minSyncedRate, range.maxSyncedRate)
                          : std::clamp(hertz, range.free.minimum, range.free.maximum);
}

template <class Position>
int SyncHelper::noteAt(Position position) const noexcept
{
    // Position 1 is handled apart because the formula would count a full noteCount() on from the
    // first note.
    return position == 1 ? range.lastNote : static_cast<int>(noteCount() * position + range.firstNote);
}

double SyncHelper::noteIndexToRate(int note) const noexcept
{
    const int index = std::max(note - 1, 0);
    // Note 22, 1/4, has index 21: 128 halved seven times is 1 cycle per beat. Notes below 1 count
    // as note 1.
    const double rate = std::ldexp(firstNoteFactors[index % 3], -(index / 3)) * beatsPerSecond;
    return setting.synced ? rate : withinLimits(rate);
}

int SyncHelper::rateToNoteIndex(double hertz) const noexcept
{
    if (range.firstNote > range.lastNote)
        return 0;
    // Rates fall as notes rise, so the first note at or below hertz is compared with its faster
    // neighbour. At one beat per second, 90 Hz lies between 96 and 85.33 and takes the latter; a
    // tie also goes to the slower note.
    for (int note = range.firstNote; note <= range.lastNote; ++note) {
        const double rate = noteIndexToRate(note);
        if (hertz >= rate)
            return note != range.firstNote && hertz - rate > noteIndexToRate(note - 1) - hertz ? note - 1 : note;
    }
    return range.lastNote;
}

void SyncHelper::updatePosition(bool snapEnds, float hint)
{
    if (setting.synced) {
        const double wanted = positionOfNote(rateToNoteIndex(setting.rate), snapEnds, hint);
        const double allowed = nearestAllowedPosition(wanted);
        // A control that was pushed back stops at the near edge of the note's slot.
        const int slot = noteAt(allowed) - range.firstNote;
        // A position pushed up stops at the slot's lower edge, one pushed down just under its
        // upper edge; the 1e-5 keeps it from counting as the next slot.
        if (snapEnds || allowed == wanted)
            setting.position = allowed;
        else
            setting.position = allowed > wanted ? slot * noteStep() : (slot + 1) * noteStep() - 1e-5f;
    } else {
        setting.position = std::clamp(range.free.positionOf(setting.rate), 0.0, 1.0);
    }
    onRateChanged();
}

double SyncHelper::positionOfNote(int note, bool snapEnds, float hint) const noexcept
{
    const double lower = (note - range.firstNote) * noteStep();
    const double upper = lower + noteStep();
    const double centre = lower + noteStep() / 2.0;
    if (snapEnds)
        return note == range.firstNote ? 0.0 : note == range.lastNote ? 1.0 : centre;
    // A hint inside the slot is kept, so a control does not jump while it moves within one note.
    // With a step of 0.25, the second slot keeps 0.3 but turns 0.6 into 0.375.
    return lower <= hint && (hint < upper || (note == range.lastNote && hint <= 1.0f)) ? hint : centre;
}

double SyncHelper::nearestAllowedPosition(double position) const noexcept
{
    // The bounded count ends the search even if no note's rate lies within the limits.
    for (int steps = 0; steps < noteCount(); ++steps) {
        const double rate = noteIndexToRate(noteAt(position));
        if (rate < range.minSyncedRate)
            position = std::max(position - noteStep(), 0.0);
        else if (rate > range.maxSyncedRate)
            position = std::min(position + noteStep(), 1.0);
        else
            break;
    }
    return position;
}

std::string SyncHelper::rateText(float normalized) const
{
    if (setting.synced) {
        // The size check keeps the conversion to int in range; NaN fails it too and yields the
        // error text.
        const int note = std::abs(normalized) < 100.0f ? noteAt(1.0f - normalized) : 0;
        return note >= 1 && note <= static_cast<int>(noteTexts.size()) ? noteTexts[note - 1] : "Error!";
    }
    // Unlike printf, this ignores whatever locale the host has set.
    std::array<char, 320> digits;
    // The longest result is 313 characters: a sign, 309 digits, the point and two decimals.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), range.free.rateAt(normalized),
                                       std::chars_format::fixed, 2);
    return std::string(digits.data(), written.ptr) + " Hz";
}

} // namespace KV::DSP
