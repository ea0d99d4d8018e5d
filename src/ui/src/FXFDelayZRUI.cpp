/*
 * Keeps the delay's UI object in step with the audio side and fills the plugin header. The
 * constructor sets up the header and one parameter connection; from then on each timer event
 * compares the tempo in the audio core with the last one seen and emits tempoChanged when it
 * differs.
 */
#include <product/FXFDelayZRUI.h>

#include "HeaderInfo.h"

#include <product/FXFDelayZRAU.h>

#include <cmath>

namespace KV::FXFDELAYZR::COMP {

FXFDelayZRUI::FXFDelayZRUI(FXFDelayZR& component, FXF::APP::PresetHandler& presetHandler, QObject* parent)
    : QComponentUI(component, presetHandler, parent)
{
    makeHeaderInfo(getHeader());
    connectParameterSignal();
}

/// The same delay time reads differently in each time mode.
void FXFDelayZRUI::connectParameterSignal()
{
    connect(&paramTimeModeSingle, &FXF::COMP::QIntFloatParameterUI::onValueChanged, &paramDelayTimeSingle,
            &FXF::COMP::QFloatParameterUI::onValueStrChanged);
}

void FXFDelayZRUI::timerEvent(QTimerEvent* event)
{
    pollTempo();
    QComponentUI::timerEvent(event);
}

void FXFDelayZRUI::pollTempo()
{
    const auto* audio = static_cast<const FXFDelayZRAU*>(getComponentAudio());
    if (!audio)
        return;
    const float current = audio->getEffect().getCore().getParameter(KV::DSP::Index::Tempo);
    // False when either value is NaN, so such a tempo from the core is neither stored nor
    // announced.
    if (std::islessgreater(current, tempo)) {
        tempo = current;
        Q_EMIT tempoChanged(tempo);
    }
}

} // namespace KV::FXFDELAYZR::COMP
