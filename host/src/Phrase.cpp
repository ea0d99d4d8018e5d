/*
 * Synthesises a four-second mono phrase of plucked notes, computed afresh for the requested sample
 * rate.
 */
#include <host/Phrase.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

namespace {

struct Note {
    double startSeconds;
    int midiKey;
    double level;
};

constexpr double phraseSeconds = 4.0;
constexpr double noteSeconds = 0.7;
constexpr double attackSeconds = 0.002;
constexpr double decayPerSecond = 9.0;
constexpr int partials = 6;

// The last note starts at 2.75 s and ends at 3.45 s, inside the phrase. A note that ran past
// phraseSeconds would make subspan go out of range.
constexpr Note notes[] = {{0.0, 57, 0.30}, {0.375, 64, 0.22}, {0.75, 69, 0.26}, {1.125, 72, 0.20},
                          {2.0, 55, 0.30}, {2.375, 62, 0.22}, {2.75, 71, 0.26}};

/// Higher partials are weaker and die sooner, as on a string.
double pluck(double hertz, double seconds, double sampleRate)
{
    double sample = 0.0;
    // Stops below half the sample rate to avoid aliasing: at 4000 Hz a 440 Hz note gets four
    // partials, as the fifth would be 2200 Hz.
    for (int partial = 1; partial <= partials && partial * hertz < sampleRate / 2; ++partial) {
        const double decay = std::exp(-seconds * decayPerSecond * std::sqrt(partial));
        sample += std::sin(2 * std::numbers::pi * hertz * partial * seconds) * decay / partial;
    }
    // The 2 ms rise and the straight fall to zero at noteSeconds keep the note from clicking at
    // either end.
    return sample * std::min(seconds / attackSeconds, 1.0) * (1.0 - seconds / noteSeconds);
}

} // namespace

Audio builtInPhrase(double sampleRate)
{
    const auto framesIn = [sampleRate](double seconds) { return static_cast<std::size_t>(seconds * sampleRate); };
    Audio phrase(1, framesIn(phraseSeconds));
    for (const Note& note : notes) {
        // Equal temperament around key 69 at 440 Hz; key 57 is twelve semitones lower and gives
        // 220 Hz.
        const double hertz = 440.0 * std::exp2((note.midiKey - 69) / 12.0);
        const std::span<float> samples = phrase[0].subspan(framesIn(note.startSeconds), framesIn(noteSeconds));
        // Added, not assigned, because notes overlap: the second starts at 0.375 s while the first
        // sounds until 0.7 s.
        for (std::size_t frame = 0; frame < samples.size(); ++frame)
            samples[frame] += static_cast<float>(note.level * pluck(hertz, frame / sampleRate, sampleRate));
    }
    return phrase;
}

} // namespace host
