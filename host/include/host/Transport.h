#pragma once

#include <aax/AAX_ITransport.h>

#include <atomic>

namespace host {

/// The song's tempo, meter and position, counted in quarter notes. Any thread may set them; the audio thread moves the
/// position on after each block. It starts stopped at 0, at 120 beats per minute in 4/4.
class Transport final : public AAX_ITransport {
public:
    void setTempo(double beatsPerMinute) noexcept { tempo = beatsPerMinute; }
    void setMeter(Meter newMeter) noexcept;
    void setPlaying(bool plays) noexcept { playing = plays; }
    void setPosition(double quarters) noexcept { position = quarters; }
    void setLoop(bool loops, double startQuarters, double endQuarters) noexcept;

    /// Does nothing while stopped.
    void advance(double seconds) noexcept;

    double GetCurrentTempo() const noexcept override { return tempo; }
    Meter GetCurrentMeter() const noexcept override { return {numerator, denominator}; }
    bool IsTransportPlaying() const noexcept override { return playing; }
    std::int64_t GetCurrentTickPosition() const noexcept override;
    Loop GetCurrentLoopPosition() const noexcept override;

private:
    std::atomic<double> tempo = 120.0;
    std::atomic<std::int32_t> numerator = 4;
    std::atomic<std::int32_t> denominator = 4;
    std::atomic<bool> playing = false;
    std::atomic<double> position = 0.0;
    std::atomic<bool> looping = false;
    std::atomic<double> loopStart = 0.0;
    std::atomic<double> loopEnd = 0.0;
};

} // namespace host
