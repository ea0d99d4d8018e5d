#pragma once

#include <aax/Types.h>

/// The host's transport at the first frame of the block that is being rendered. Made for the audio thread.
class AAX_ITransport : public AAX_Interface {
public:
    static constexpr std::int64_t ticksPerQuarter = 960000;

    struct Meter {
        std::int32_t numerator = 4;
        std::int32_t denominator = 4;
    };

    struct Loop {
        bool looping = false;
        std::int64_t startTick = 0;
        std::int64_t endTick = 0;
    };

    virtual double GetCurrentTempo() const noexcept = 0;
    virtual Meter GetCurrentMeter() const noexcept = 0;
    virtual bool IsTransportPlaying() const noexcept = 0;
    virtual std::int64_t GetCurrentTickPosition() const noexcept = 0;
    virtual Loop GetCurrentLoopPosition() const noexcept = 0;
};
