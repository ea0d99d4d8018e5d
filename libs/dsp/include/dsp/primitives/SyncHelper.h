#pragma once

#include <dsp/core/TimeInfoListener.h>
#include <dsp/primitives/RateCurve.h>
#include <dsp/primitives/TempoTap.h>

#include <string>

namespace KV::DSP {

/// Hosts have been seen to send 0 and worse.
constexpr bool isUsableTempo(double beatsPerMinute) noexcept
{
    return beatsPerMinute > 0.0 && beatsPerMinute < 1e6;
}

/// Turns a control from 0 (slow) to 1 (fast) into the rate of an oscillator: free along a curve, or synced to the tempo
/// as a note value. Notes are numbered from 1 ("1/512") to 39 ("8/1."). Its owner's thread.
class SyncHelper : public TimeInfoListener {
public:
    /// The defaults are those of every modulation effect: 0.1 to 10 Hz, "1/32" to "4/1".
    struct Range {
        RateCurve free{.shape = RateCurve::Shape::Pitch, .minimum = 0.1f, .maximum = 10.0, .power = 2.0};
        double minSyncedRate = 0.1f;
        double maxSyncedRate = 10.0;
        int firstNote = 13;
        int lastNote = 34;
    };

    /// All that one helper needs to run like another with the same range and tempo.
    struct Setting {
        bool synced = false;
        double rate = 1.0;
        /// Free: along the curve. Synced: along the notes, 0 at the fastest.
        double position = 0.0;
    };

    SyncHelper() = default;
    explicit SyncHelper(const Range& rateRange) : range(rateRange) {}

    int getTimeInfoFlags() const override { return WantsTempo | WantsPosition; }
    /// While synced, the note at the stored position is applied anew.
    void setTempo(double beatsPerMinute) override;
    void setPosition(double, bool) override {}
    void setTimeInfo(const AB::TransportInfo*) override {}
    void setBeatsPerSecond(float beats, float quarterNotes, bool playing);

    /// Keeps the rate, within the limits of the new mode, and moves the control to it.
    void setSyncEnabled(bool enabled);
    bool isSyncEnabled() const noexcept { return setting.synced; }

    /// A note beyond the limits sounds as chosen, but the control moves to the nearest note within them, which the next
    /// tempo change then applies.
    void setNormalizedRate(double normalized);
    double getNormalizedRate() const noexcept { return setting.synced ? 1.0 - setting.position : setting.position; }
    void setRate(double hertz);
    double getRate() const noexcept { return setting.rate; }

    const Setting& getSetting() const noexcept { return setting; }
    void adopt(const Setting& other);

    double noteIndexToRate(int note) const noexcept;
    int rateToNoteIndex(double hertz) const noexcept;
    /// The text of any value of the control in the current mode: "1/8T" or "0.10 Hz".
    std::string rateText(float normalized) const;

protected:
    virtual void onRateChanged() {}
    double getBeatsPerSecond() const noexcept { return beatsPerSecond; }
    /// Moves the control to the rate: while synced, to the hint if it lies in the rate's note, otherwise to that note's
    /// middle, or with snapEnds to the end for the first and the last note; then within the limits.
    void updatePosition(bool snapEnds, float hint);

private:
    int noteCount() const noexcept { return range.lastNote - range.firstNote + 1; }
    double noteStep() const noexcept { return 1.0 / noteCount(); }
    template <class Position>
    int noteAt(Position position) const noexcept;
    double withinLimits(double hertz) const noexcept;
    void applyBeatsPerSecond(double beats);

    double positionOfNote(int note, bool snapEnds, float hint) const noexcept;
    double nearestAllowedPosition(double position) const noexcept;

    Range range;
    Setting setting;
    double beatsPerSecond = 2.0;
    TempoTap tempoTap;
};

} // namespace KV::DSP
