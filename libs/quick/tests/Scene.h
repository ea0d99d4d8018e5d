#pragma once

#include <quick/QQuickRectangleItem.h>
#include <quick/Registration.h>

#include <support/TemporaryHome.h>

#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest/qtestsystem.h>
#include <gtest/gtest.h>

/// A black window of 100 x 100 pixels that really renders, and the warnings that Qt gives meanwhile.
class Scene : public testing::Test {
protected:
    static constexpr int side = 100;

    Scene()
    {
        kv::quick::registerShapesQmlTypes();
        kv::quick::registerSupportQmlTypes();
        kv::quick::initAnimatedSpriteResources();
        qmlRegisterType<kv::quick::QQuickRectangleItem>("Test", 1, 0, "GradientRectangle");
        window.setColor(Qt::black);
        window.resize(side, side);
        warnings.clear();
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { warnings += text; });
    }

    ~Scene() override { qInstallMessageHandler(nullptr); }

    /// Replaces what the window shows with a QML element that fills it.
    QQuickItem& show(const QString& element)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick; import Test; import KVQuick.Shapes 0.1; import KVQuick.Support 0.1;"
                          "import 'qrc:/KVQuick/AnimatedSprite'\n" +
                              element.toUtf8(),
                          QUrl("qrc:/"));
        item.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!item)
            throw std::runtime_error(component.errorString().toStdString());
        item->setParentItem(window.contentItem());
        item->setSize({side, side});
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
        return *item;
    }

    static QUrl writeFile(const char* name, const QByteArray& contents)
    {
        QFile file(support::home() / name);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        return QUrl::fromLocalFile(file.fileName());
    }

    static inline QString warnings;

    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    QGuiApplication application{argc, argv};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> item;
};
