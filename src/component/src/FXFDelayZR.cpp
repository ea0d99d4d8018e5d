/*
 * Gives the plug-in its name, leaves the editor to the constructor's function and builds the audio
 * part around this component.
 */
#include <product/FXFDelayZR.h>

#include <product/FXFDelayZRAU.h>

namespace KV::FXFDELAYZR::COMP {

FXFDelayZR::FXFDelayZR(UIFactory uiFactory) : uiFactory(std::move(uiFactory)) {}

const std::string& FXFDelayZR::getName() const
{
    static const std::string name = "TessaroZR";
    return name;
}

void FXFDelayZR::createUI(FXF::APP::EditorQt& editor)
{
    // Without a factory the editor is left untouched.
    if (uiFactory)
        uiFactory(*this, editor);
}

std::unique_ptr<FXF::COMP::IComponentAudio> FXFDelayZR::createAudio(const FXF::COMP::HostLink& hostLink)
{
    return std::make_unique<FXFDelayZRAU>(*this, hostLink);
}

} // namespace KV::FXFDELAYZR::COMP
