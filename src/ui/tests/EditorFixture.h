/*
 * Provides an editor and a test fixture for driving the delay's UI without a real scene.
 * ScriptEditor passes itself to createUI, which calls back into it to set the context objects on
 * its QML engine; run then evaluates scripts against those objects. EditorFixture holds the
 * application, the preset world and one delay instance. Its open has to come before run, since
 * there is no editor until then.
 */
#pragma once

#include <fxf/ui/QPluginHeader.h>
#include <product/CreateUI.h>
#include <product/FXFDelayZRUI.h>
#include <support/PresetWorld.h>

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTimerEvent>
#include <QWindow>
#include <gmock/gmock.h>

// Has to stay in the namespace of QString, where GoogleTest finds it by argument-dependent lookup.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

/// An editor without a scene, in whose QML context a test runs scripts as a scene would.
class ScriptEditor final : public QObject, public KV::FXF::COMP::IQmlEditor {
public:
    explicit ScriptEditor(support::PresetInstance& instance, bool sceneLoads = true)
        : handler(instance.handler),
          sceneLoads(sceneLoads),
          ui(*KV::FXFDELAYZR::COMP::createUI(instance.component, *this))
    {
    }

    QVariant run(const QString& script)
    {
        QQmlExpression expression(engine.rootContext(), nullptr, script);
        QVariant result = expression.evaluate();
        EXPECT_FALSE(expression.hasError()) << expression.error().toString().toStdString();
        return result;
    }

    /// What the two timers do, without the wait.
    void poll()
    {
        QTimerEvent tick(-1);
        QCoreApplication::sendEvent(&ui, &tick);
        QCoreApplication::sendEvent(&header, &tick);
    }

private:
    QObject& asQObject() override { return *this; }
    KV::FXF::APP::PresetHandler* getPresetHandler() const override { return &handler; }
    QWindow* getQmlWindow() const override { return &window; }
    QQmlContext* getRootContext() const override { return sceneLoads ? engine.rootContext() : nullptr; }
    void connectKPIViewMode(KV::FXF::COMP::QComponentUI&) override {}
    void addQmlSourceOverride(const QString&, const QString&) override {}

    void openMainComponent(const KV::FXF::COMP::ContextObjects& contextObjects, QSize) override
    {
        for (const auto& [name, object] : contextObjects)
            engine.rootContext()->setContextProperty(name, object);
    }

    KV::FXF::APP::PresetHandler& handler;
    bool sceneLoads;

public:
    QQmlEngine engine;
    mutable QWindow window;
    // Declared after engine and window because createUI uses the engine while this reference is
    // being initialized; members are built in the order of their declaration.
    KV::FXFDELAYZR::COMP::FXFDelayZRUI& ui;
    KV::FXF::COMP::QPluginHeader& header = ui.getHeader();
};

/// A running instance of the delay in a started framework, and Qt without a screen.
class EditorFixture : public testing::Test {
protected:
    EditorFixture() { KV::FXFDELAYZR::COMP::registerQmlTypes(); }

    /// Opens the editor, or a new one in its place.
    ScriptEditor& open()
    {
        // Destroys a previous editor before building the next, so references from an earlier open
        // dangle.
        editor.emplace(*delay);
        delay->host.forget();
        return *editor;
    }

    QVariant run(const QString& script) { return editor->run(script); }

    int argc = 3;
    std::array<char[16], 3> arguments{"test", "-platform", "offscreen"};
    std::array<char*, 3> argv{arguments[0], arguments[1], arguments[2]};
    // QApplication keeps references to argc and argv, so both are declared before it and outlive
    // it.
    QApplication application{argc, argv.data()};
    support::PresetWorld world;
    std::unique_ptr<support::PresetInstance> delay = std::make_unique<support::PresetInstance>();
    std::optional<ScriptEditor> editor;
};
