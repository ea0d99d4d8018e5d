#include <product/Resources.h>

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/qtestsystem.h>

#include <numeric>

namespace {

/// A white line, one pixel wide, from top to bottom of a transparent item, smeared as the display's glow smears its
/// taps, on a black window that really renders.
class Blur : public testing::Test {
protected:
    static constexpr int width = 40;
    static constexpr int height = 20;
    static constexpr int left = 10;

    Blur()
    {
        initEditorResources();
        window.setColor(Qt::black);
        window.resize(2 * width + 2 * left, height);
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                ADD_FAILURE() << text.toStdString();
        });
    }

    ~Blur() override { qInstallMessageHandler(nullptr); }

    /// The red of each pixel in the middle row, from the window's left edge.
    std::vector<int> smeared(int lineX, double zoom, int samples)
    {
        QQmlComponent component(&engine);
        component.setData(QString("import QtQuick; import 'qrc:///FXFControls'\n"
                                  "Item {"
                                  "    Item {"
                                  "        id: lines; x: %1; width: %2; height: %3;"
                                  "        Rectangle { x: %4; width: %5; height: parent.height; color: 'white' }"
                                  "    }"
                                  "    DirectionalBlur {"
                                  "        input: lines; zoom: %5; length: 2; angle: 90; samples: %6;"
                                  "        transparentBorder: true"
                                  "    }"
                                  "}")
                              .arg(left)
                              .arg(width * zoom)
                              .arg(height)
                              .arg(lineX * zoom)
                              .arg(zoom)
                              .arg(samples)
                              .toUtf8(),
                          QUrl("qrc:/"));
        scene.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!scene)
            throw std::runtime_error(component.errorString().toStdString());
        scene->setParentItem(window.contentItem());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
        const QImage picture = window.grabWindow();
        std::vector<int> row;
        for (int x = 0; x < picture.width(); ++x)
            row.push_back(qRed(picture.pixel(x, height / 2)));
        return row;
    }

    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    QGuiApplication application{argc, argv};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> scene;
};

TEST_F(Blur, ALineSpreadsSidewaysOverTwoPixelsAndKeepsItsLight)
{
    struct Case {
        const char* where;
        int lineX;
        double zoom;
        int samples;
    };
    // At the left edge, what smears off the item shows in its border, and no edge pixel is counted twice. Asked for
    // more points than the shader takes, the smear takes fewer, each with a larger share.
    constexpr Case cases[] = {{"in the middle", 20, 1, 32},
                              {"at the left edge", 0, 1, 32},
                              {"zoomed", 20, 2, 32},
                              {"with too many points", 20, 1, 100}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.where);
        const std::vector<int> row = smeared(test.lineX, test.zoom, test.samples);
        const int line = static_cast<int>(left + test.lineX * test.zoom);
        const int lineWidth = static_cast<int>(test.zoom);
        // A pixel of the editor's to either side.
        const int first = line - lineWidth;
        const int last = line + 2 * lineWidth - 1;
        EXPECT_NEAR(std::accumulate(row.begin(), row.end(), 0), 255 * lineWidth, 8 * lineWidth);
        EXPECT_GT(row[first], 20);
        EXPECT_GT(row[last], 20);
        EXPECT_LT(row[first - 1], 8);
        EXPECT_LT(row[last + 1], 8);
    }
}

} // namespace
