#pragma once

#include <fxf/component/ComponentAudioBase.h>

namespace KV::FXF::COMP {

/// An audio part that makes an effect of the class `Dsp`, and knows it as that. Threads: see IComponentAudio.
template <typename Dsp, unsigned SlotCount>
class ComponentAudio : public ComponentAudioBase<SlotCount> {
public:
    ComponentAudio(Component& component, const HostLink& host)
        : ComponentAudioBase<SlotCount>(std::make_unique<Dsp>(), component, host)
    {
    }

    Dsp& getEffect() const final { return static_cast<Dsp&>(ComponentAudioBase<SlotCount>::getEffect()); }
};

} // namespace KV::FXF::COMP
