#pragma once

#include <fxf/component/IComponentUI.h>
#include <fxf/ui/IQmlEditor.h>

#include <QBasicTimer>
#include <QObject>
#include <QVariant>

#include <string_view>
#include <vector>

namespace KV::FXF::COMP {

class Component;
class IComponentAudio;
class ParameterBase;
class ParameterBridgeQt;
class QPluginHeader;

/// The scene's `ui`: it holds the header and polls the parameters. A product derives from it and adds its parameter
/// objects as members. It may outlive its component once that has been given it with `setComponentUI`. GUI thread only.
class QComponentUI : public QObject, public IComponentUI {
    Q_OBJECT
    Q_PROPERTY(bool isKPICompactView READ isKPICompactView NOTIFY isKPICompactViewChanged)
    Q_PROPERTY(QVariantMap parameters READ getParameters NOTIFY parametersChanged)
    Q_PROPERTY(QVariantList floatParameters READ getFloatParameters NOTIFY floatParametersChanged)
    Q_PROPERTY(QVariantMap visualizationParameters READ getVisualizationParameters CONSTANT)
    Q_PROPERTY(float viewScaleFactor READ getViewScaleFactor NOTIFY viewScaleFactorChanged)
    Q_PROPERTY(bool transitionsEnabled READ areTransitionsEnabled NOTIFY transitionsEnabledChanged)

public:
    /// The component must be initialised.
    QComponentUI(Component& component, APP::PresetHandler& presetHandler, QObject* parent);

    ContextObjects createContextProperties(IQmlEditor& editor);
    /// Adds what needs the editor's window: the header's menus.
    virtual void initializeQmlContext(IQmlEditor& editor, QQmlContext& rootContext);
    /// Due once the scene shows its first values, so that it does not animate towards them.
    void enableTransitions();

    /// Polls at once, and from then on every 16 ms.
    void startParameterUpdates();
    /// For good: the parameter objects and the header let go of the component.
    void stopParameterUpdates() override;
    void notifyViewScaleFactorChanged() override;

    /// Null after `stopParameterUpdates`.
    IComponentAudio* getComponentAudio() const;
    /// Throws std::invalid_argument for an id that the component does not have.
    ParameterBase& requireParameter(std::string_view id) const;
    QPluginHeader& getHeader() const { return *header; }

    bool isKPICompactView() const { return compactView; }
    QVariantMap getParameters() const { return parameters; }
    QVariantList getFloatParameters() const { return floatParameters; }
    QVariantMap getVisualizationParameters() const { return visualizationParameters; }
    float getViewScaleFactor() const;
    bool areTransitionsEnabled() const { return transitionsEnabled; }

Q_SIGNALS:
    void isKPICompactViewChanged();
    void parametersChanged();
    void floatParametersChanged();
    void viewScaleFactorChanged();
    void transitionsEnabledChanged();

public Q_SLOTS:
    /// Takes the value of an `AB::Editor::eKPIViewMode`.
    void setKPIViewMode(int mode);

protected:
    void timerEvent(QTimerEvent* event) override;

    /// For a product that shows its parameters as collections, in place of one property each.
    QVariantMap parameters;
    QVariantMap visualizationParameters;
    QVariantList floatParameters;

private:
    friend ParameterBridgeQt;

    QPluginHeader* header;
    Component* component;
    QBasicTimer pollTimer;
    unsigned announcedViewSize;
    bool compactView = false;
    bool transitionsEnabled = false;
    std::vector<ParameterBridgeQt*> bridges;
};

} // namespace KV::FXF::COMP
