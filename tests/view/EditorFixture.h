#pragma once

#include "../product/Track.h"
#include "OpenEditor.h"

#include <support/Desktop.h>
#include <windows/Cursor.h>

#include <QApplication>
#include <QMenu>

/// Fails the test for every warning of Qt's or the scene's, for as long as it lives.
class NoQtWarnings {
public:
    NoQtWarnings() { qInstallMessageHandler(report); }
    ~NoQtWarnings() { qInstallMessageHandler(nullptr); }

private:
    static void report(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Mesa's software renderer offers four samples where the editor asks for eight.
        if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith("Requested MSAA sample count"))
            ADD_FAILURE() << message.toStdString();
    }
};

/// Below zero while the pointer is hidden, as a knob hides it while it holds it in place.
inline int cursorDisplayCount()
{
    ShowCursor(TRUE);
    return ShowCursor(FALSE);
}

/// Plays noise through a track on its audio thread, in about real time, for as long as it lives.
class Playing {
public:
    explicit Playing(Track& track) : thread(track.renderer.audioThread())
    {
        thread.start([&track, inputs = input.pointers(), outputs = output.pointers()] {
            track.instance.process(inputs.data(), outputs.data(), blockFrames);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
    }

    ~Playing() { thread.stop(); }

private:
    static constexpr int blockFrames = 480;

    host::AudioThread& thread;
    host::Audio input = noise(2, blockFrames);
    host::Audio output{2, blockFrames};
};

/// One instance whose editor is on the screen, away from its corner.
struct EditorOnScreen : StartedLibrary {
    static constexpr POINT corner{310, 420};

    void SetUp() override
    {
        support::xdotool("mousemove 0 0");
        track.renderer.deliver();
        editor.emplace(module.effect(), track.instance, corner);
        ASSERT_TRUE(editor->waitForFirstFrame());
        track.instance.journal().startRecording();
    }

    static bool eventually(const std::function<bool()>& condition) { return host::runMessagesUntil(condition); }

    bool becomesTrue(const QString& script) const
    {
        return eventually([&] { return editor->evaluate(script).toBool(); });
    }

    /// Serves the messages of a few ticks of every timer.
    static void linger()
    {
        host::runMessagesUntil([] { return false; }, std::chrono::milliseconds(400));
    }

    /// Waits for the item, and for the frame in which rows and columns have placed it.
    void click(const char* property, const QVariant& value) const
    {
        ASSERT_TRUE(eventually([&] { return editor->findVisible(property, value) != nullptr; }));
        click(*editor->findVisible(property, value));
    }

    /// Waits for the frame in which rows and columns have placed the item.
    void click(const QQuickItem& item) const
    {
        const int frames = editor->framesDrawn();
        ASSERT_TRUE(eventually([&] {
            editor->window().update();
            return editor->framesDrawn() > frames + 1;
        }));
        support::xdotool(editor->moveTo(item) + " click 1");
    }

    /// Chooses the entry with this text from one of the scene's menus, or from a submenu.
    void choose(const QString& menuName, const QString& text) const
    {
        for (std::vector menus{editor->evaluate(menuName).value<QMenu*>()}; !menus.empty();) {
            const QList<QAction*> actions = menus.back()->actions();
            menus.pop_back();
            for (QAction* action : actions) {
                if (action->text() == text)
                    return action->trigger();
                if (action->menu() != nullptr)
                    menus.push_back(action->menu());
            }
        }
        FAIL() << "no menu entry " << text.toStdString();
    }

    std::string idOf(const char* name) const { return track.instance.parameter(name).Identifier(); }
    double valueOf(const char* name) const { return track.instance.parameter(name).GetNormalizedValue(); }

    const NoQtWarnings noWarnings;
    Track track{module};
    std::optional<OpenEditor> editor;
};
