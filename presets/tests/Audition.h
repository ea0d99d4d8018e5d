#pragma once

#include <support/DelayInstance.h>

#include <vector>

/// Plays a phrase through an instance at 48 kHz, and measures what comes out. Levels are weighted much as a
/// loudness meter does it, and given in decibels against the phrase itself.
class Audition {
public:
    explicit Audition(const support::DelayInstance& instance) : instance(instance) {}

    /// One bar at 120 BPM of plucked notes, bass drum and hi-hat, in mono, with peaks near -4 dBFS.
    /// Like `playSilence`, answers the level of the output meanwhile, which is finite only if every sample is.
    double playPhrase();
    double playSilence(double seconds);
    float getPeak() const { return peak; }

private:
    double play(const std::vector<float>& input);

    const support::DelayInstance& instance;
    float peak = 0.0f;
};
