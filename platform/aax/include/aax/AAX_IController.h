#pragma once

#include <aax/Types.h>

/// The host's side of one instance. Any thread.
class AAX_IController : public AAX_Interface {
public:
    /// These leave the format as it is when they fail.
    virtual AAX_Result GetInputStemFormat(AAX_StemFormat& format) const = 0;
    virtual AAX_Result GetOutputStemFormat(AAX_StemFormat& format) const = 0;

    virtual float GetSampleRate() const = 0;
    virtual void SetSignalLatency(std::int32_t samples) = 0;

    /// The process procedure finds the bytes in that data-in port from its next block on. Not on the audio thread.
    virtual AAX_Result PostPacket(AAX_FieldIndex port, std::span<const std::byte> packet) = 0;
};
