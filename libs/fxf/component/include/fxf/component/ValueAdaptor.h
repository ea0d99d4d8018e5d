#pragma once

#include <fxf/component/ValueConverter.h>

namespace KV::DSP {
class EffectBase;
}

namespace KV::FXF::COMP {

/// Moves one parameter's value into and out of the effect. The GUI thread and the audio thread call it at the same
/// time; it neither allocates nor waits.
template <typename T>
class ValueAdaptor : public ValueConverter<T> {
public:
    virtual ~ValueAdaptor() = default;

    /// Without `apply` the effect is left alone; an adaptor that keeps a copy of the value still updates it.
    virtual void setValue(DSP::EffectBase& effect, T value, bool apply) = 0;
    virtual T getValue(const DSP::EffectBase& effect) const = 0;
    /// Whether a value that was read from the effect has to be set before the effect surely runs on it.
    virtual bool needsWriteBack() const { return true; }
};

} // namespace KV::FXF::COMP
