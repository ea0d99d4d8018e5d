#pragma once

namespace KV::FXPLUGIN {

/// A signal-processing unit with indexed parameters. `process` and `processControl` belong to the audio thread; the
/// lifecycle calls never overlap them.
class IDSPCore {
public:
    virtual ~IDSPCore() = default;

    /// Brings every parameter and all state to its default.
    virtual bool initialize() = 0;
    /// Frees what `prepare` allocated.
    virtual void release() = 0;
    virtual bool prepare(float sampleRate, int maxBlockSize) = 0;
    /// From now on parameter changes ramp.
    virtual void startProcessing() = 0;
    /// From now on parameter changes apply at once.
    virtual void stopProcessing() = 0;
    /// Clears the audio state and leaves the parameters alone.
    virtual void reset() = 0;

    /// Inputs and outputs may be the same buffers. No core reads the auxiliary arguments: pass null and 0.
    virtual void process(const float* const* inputs, float* const* outputs, unsigned frames, void* auxiliary,
                         int auxiliaryValue) = 0;
    /// Once per control block (the prepared block size), after that block's audio.
    virtual void processControl() = 0;

    virtual int getNumInputs() const = 0;
    virtual int getNumOutputs() const = 0;
    virtual bool isReserved() const = 0;

    /// An unknown index is ignored, and reads as 0.
    virtual void setParameter(unsigned index, float value) = 0;
    virtual float getParameter(unsigned index) const = 0;

    virtual bool wantsTempo() const = 0;
    virtual void setTempo(double beatsPerMinute) = 0;
    virtual bool wantsPosition() const = 0;
    virtual void setPosition(double quarterNotes, bool playing) = 0;
};

} // namespace KV::FXPLUGIN
