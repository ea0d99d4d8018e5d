#pragma once

#include <host/View.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>

/// The library's editor in a window of the host's, and a way to look into it: the Qt that it runs on is this process's.
class OpenEditor {
public:
    OpenEditor(const host::Effect& effect, host::Instance& instance, POINT position);

    host::View& view() noexcept { return *hostView; }
    QQuickWindow& window() const { return *qmlWindow; }
    QQuickItem& root() const { return *qmlWindow->contentItem()->childItems().at(0); }

    int framesDrawn() const noexcept { return *frames; }
    bool waitForFirstFrame() const;

    /// Evaluates JavaScript in the scene, where `ui`, `header` and `editor` are known. Throws when that fails.
    QVariant evaluate(const QString& script) const;

    /// The xdotool command that moves the pointer to the middle of the visible item with this property. Throws when
    /// there is none.
    std::string moveTo(const char* property, const QVariant& value) const;
    /// The same for this item, which is one of the scene's.
    std::string moveTo(const QQuickItem& item) const;
    QQuickItem* findVisible(const char* property, const QVariant& value) const;

private:
    /// Counted on the render thread.
    std::shared_ptr<std::atomic<int>> frames = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<host::View> hostView;
    QPointer<QQuickWindow> qmlWindow;
};
