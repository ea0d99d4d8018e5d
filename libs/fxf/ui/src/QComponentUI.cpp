/*
 * Ties the scene of an editor to its component. The scene gets its objects through the context
 * properties, while a timer polls the parameter bridges and the view size and so carries changes
 * from the component to the scene. stopParameterUpdates() ends this by dropping the component;
 * from then on the getters here answer without it, and requireParameter() throws.
 */
#include <fxf/ui/QComponentUI.h>

#include <fxf/component/Component.h>
#include <fxf/presets/PresetHandler.h>
#include <fxf/ui/ParameterBridgeQt.h>
#include <fxf/ui/QFXFMenu.h>
#include <fxf/ui/QPluginHeader.h>
#include <fxf/ui/QPresetModels.h>

#include <QQmlContext>
#include <QTimerEvent>

#include <stdexcept>

namespace KV::FXF::COMP {
namespace {

constexpr int pollIntervalMs = 16;
constexpr int compactViewMode = 2;

} // namespace

QComponentUI::QComponentUI(Component& component, APP::PresetHandler& presetHandler, QObject* parent)
    : QObject(parent),
      header(new QPluginHeader(component, presetHandler.getPresetManager(), this)),
      component(&component),
      announcedViewSize(component.getViewSize())
{
    // The handler is captured by reference and has to live until stopParameterUpdates(); after
    // that the test of the component comes first and keeps it from being touched.
    connect(header, &QPluginHeader::updateHost, this, [this, &presetHandler] {
        if (this->component && presetHandler.getHost())
            presetHandler.getHost()->refreshParameterValues();
    });
}

ContextObjects QComponentUI::createContextProperties(IQmlEditor& editor)
{
    QPresetModels& models = header->getPresetModels();
    return {{"header", header},
            {"factoryPresets", &models.factory},
            {"userPresets", &models.user},
            {"editor", &editor.asQObject()},
            {"ui", this}};
}

void QComponentUI::initializeQmlContext(IQmlEditor& editor, QQmlContext& rootContext)
{
    // The menus have to exist before the next statement reads them, and a further call replaces
    // both, so the properties must be set anew each time.
    header->createMenus(editor);
    rootContext.setContextProperties({{"fileMenu", QVariant::fromValue<QObject*>(header->getOptionsMenu())},
                                      {"presetMenu", QVariant::fromValue<QObject*>(header->getPresetMenu())}});
    connect(this, &QComponentUI::viewScaleFactorChanged, header, &QPluginHeader::updateViewSizeSubMenuTitle,
            Qt::UniqueConnection);
}

void QComponentUI::enableTransitions()
{
    transitionsEnabled = true;
    Q_EMIT transitionsEnabledChanged();
}

void QComponentUI::startParameterUpdates()
{
    pollTimer.start(pollIntervalMs, Qt::PreciseTimer, this);
    // The timer's first event would come one interval late. The handler ignores its argument, so
    // the id of -1 has no effect.
    QTimerEvent firstPoll(-1);
    timerEvent(&firstPoll);
}

void QComponentUI::stopParameterUpdates()
{
    pollTimer.stop();
    // The header and the bridges let go before the pointer is cleared.
    header->detach();
    for (ParameterBridgeQt* bridge : bridges)
        bridge->detach();
    component = nullptr;
}

void QComponentUI::notifyViewScaleFactorChanged()
{
    // Stored before the signal goes out; otherwise the next poll would find the same difference
    // and announce it again.
    if (component)
        announcedViewSize = component->getViewSize();
    Q_EMIT viewScaleFactorChanged();
}

IComponentAudio* QComponentUI::getComponentAudio() const
{
    return component ? component->getAudio() : nullptr;
}

ParameterBase& QComponentUI::requireParameter(std::string_view id) const
{
    const IComponentAudio* audio = getComponentAudio();
    ParameterBase* parameter = audio ? audio->findParameter(id) : nullptr;
    if (!parameter)
        throw std::invalid_argument("The component has no parameter " + std::string(id));
    return *parameter;
}

float QComponentUI::getViewScaleFactor() const
{
    const unsigned percent = component ? component->getViewSize() : announcedViewSize;
    // 150 percent gives 1.5. A size of 0 counts as not set and gives 1.0, as the scene would
    // otherwise shrink to nothing.
    return percent != 0 ? static_cast<float>(percent) * 0.01f : 1.0f;
}

void QComponentUI::setKPIViewMode(int mode)
{
    const bool compact = mode == compactViewMode;
    // The signal goes out just when the answer flips: from mode 0 to 1 nothing is sent, from 1 to
    // 2 it is.
    if (std::exchange(compactView, compact) != compact)
        Q_EMIT isKPICompactViewChanged();
}

void QComponentUI::timerEvent(QTimerEvent*)
{
    // By position, as a notification runs code of the scene's.
    for (std::size_t position = 0; position < bridges.size(); ++position)
        bridges[position]->poll();
    // The host may have restored a project on a thread of its own.
    if (component && component->getViewSize() != announcedViewSize)
        notifyViewScaleFactorChanged();
}

} // namespace KV::FXF::COMP
