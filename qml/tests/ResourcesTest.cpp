/*
 * Checks the compiled-in resources as data, without opening a window: addresses in the scenes,
 * pairs of pictures, sheets of frames, meshes and the two lock icons. Each test makes sure that
 * the trees are registered before it opens a path under `:/`. Files are found there by pattern or
 * by name, then read or decoded and measured.
 */
#include <product/Resources.h>

#include <gmock/gmock.h>

#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lists the files under `:/` whose names match, in all folders. What lies under /qt-project.org is
// left out because it belongs to Qt, and the counts below are of the editor's own files.
QStringList resources(const QString& pattern)
{
    initEditorResources();
    QStringList paths;
    for (QDirIterator files(":/", {pattern}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        if (!path.startsWith(":/qt-project.org"))
            paths << path;
    }
    return paths;
}

TEST(Resources, EveryAddressInTheScenesResolves)
{
    const QRegularExpression address("\"qrc://(/[^\"]+)\"");
    int found = 0;
    for (const QString& scene : resources("*.qml")) {
        QFile file(scene);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QRegularExpressionMatch& match : address.globalMatch(file.readAll())) {
            EXPECT_TRUE(QFileInfo::exists(":" + match.captured(1))) << qPrintable(scene + ": " + match.captured(1));
            ++found;
        }
    }
    // Without this the test would pass if the pattern matched nothing.
    EXPECT_GT(found, 50);
}

TEST(Resources, EveryPictureIsThereOnceAndAtTwiceTheResolution)
{
    initEditorResources();
    const QStringList sharp = resources("*@2x.webp");
    EXPECT_EQ(sharp.size(), 54);
    // The pattern matches the sharp files too, so 108 in all leaves 54 plain ones. The loop finds
    // one for each sharp file, so none is without its pair.
    EXPECT_EQ(resources("*.webp").size(), 2 * sharp.size());
    for (const QString& path : sharp) {
        const QImage plain(QString(path).remove("@2x"));
        ASSERT_FALSE(plain.isNull()) << qPrintable(path);
        EXPECT_TRUE(QImageReader(path).size() == plain.size() * 2) << qPrintable(path);
    }
}

TEST(Resources, SheetsHoldTheirFramesWhereTheControlsLookForThem)
{
    // A sheet may have more cells than frames: 20 columns by 15 rows make 300 cells for 283
    // frames.
    struct Sheet {
        const char* name;
        QSize frame;
        int frames;
        int columns;
        int rows;
        bool rowByRow;
    };
    constexpr Sheet sheets[] = {
        {"ControlImages/bigKnobRed", {83, 83}, 283, 20, 15, true},
        {"ControlImages/bigKnobBlue", {83, 83}, 283, 20, 15, true},
        {"ControlImages/PotiDark127", {48, 48}, 127, 2, 64, false},
        {"ControlImages/PotiLight127", {48, 48}, 127, 2, 64, false},
        {"ControlImages/PotiDark4", {48, 48}, 4, 1, 4, true},
        {"ControlImages/PotiDark6", {53, 48}, 6, 1, 6, true},
        {"ControlImages/Handle", {74, 31}, 111, 1, 111, true},
        {"FXFControlImages/DisplayKnob", {33, 33}, 128, 2, 64, false},
        {"FXFControlImages/DisplayKnobBipolar", {33, 33}, 128, 2, 64, false},
        {"FXFControlImages/reduction_meter", {12, 30}, 128, 1, 128, false},
        {"FXFControlImages/vertical_switch_three_steps", {14, 40}, 128, 2, 64, false},
        {"FXFControlImages/vertical_switch_five_steps", {14, 70}, 128, 4, 32, false},
    };
    initEditorResources();
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const QImage image(QString(":/%1.webp").arg(sheet.name));
        ASSERT_TRUE(image.size() == QSize(sheet.frame.width() * sheet.columns, sheet.frame.height() * sheet.rows));
        const auto frame = [&](int index) {
            // Row by row, frame 25 with 20 columns is in column 5, row 1. Column by column, frame
            // 70 with 64 rows is in column 1, row 6.
            const int column = sheet.rowByRow ? index % sheet.columns : index / sheet.rows;
            const int row = sheet.rowByRow ? index / sheet.columns : index % sheet.rows;
            return image.copy({{column * sheet.frame.width(), row * sheet.frame.height()}, sheet.frame});
        };
        // Takes the sheet's format because images of different formats compare as unequal, which
        // would let an empty frame pass.
        QImage blank(sheet.frame, image.format());
        blank.fill(Qt::transparent);
        for (int index = 1; index < sheet.frames; ++index)
            EXPECT_TRUE(frame(index) != frame(index - 1) && frame(index) != blank) << "frame " << index;
    }
}

TEST(Resources, MeshesAreTrianglesInTheUnitSquare)
{
    initEditorResources();
    const char* meshes[] = {"MainComponent/resources/KV_TESSARO-ZR_Logo", "FXFCommon/resources/KV_logo",
                            "FXFCommon/resources/arrow", "FXFCommon/resources/KV_dots",
                            "FXFCommon/resources/checkmark"};
    for (const char* name : meshes) {
        SCOPED_TRACE(name);
        QFile file(QString(":/%1.obj").arg(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<QPointF> vertices;
        double area = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() == 4 && parts[0] == "v") {
                vertices.emplace_back(parts[1].toDouble(), parts[2].toDouble());
                EXPECT_LE(std::max(std::abs(vertices.back().x()), std::abs(vertices.back().y())), 1.0);
            } else if (parts.size() == 4 && parts[0] == "f") {
                std::vector<QPointF> corners;
                for (const QByteArray& corner : parts.mid(1)) {
                    // OBJ files count vertices from 1. `toUInt` gives 0 for what it cannot read,
                    // so the next check stops that as well as an index past the end.
                    const std::size_t index = corner.toUInt();
                    ASSERT_TRUE(index >= 1 && index <= vertices.size());
                    corners.push_back(vertices[index - 1]);
                }
                const QPointF u = corners[1] - corners[0];
                const QPointF v = corners[2] - corners[0];
                // Half the cross product of two sides, without its sign, so the winding does not
                // matter. Corners (0,0), (1,0) and (0,1) give 0.5.
                area += std::abs(u.x() * v.y() - u.y() * v.x()) / 2;
            }
        }
        // Something that can be seen, and no more than the square holds.
        EXPECT_GT(area, 0.1);
        // Coordinates go from -1 to 1, so the square measures 2 by 2.
        EXPECT_LT(area, 4.0);
    }
}

/// Whether the picture's opaque strokes close a transparent gap in its upper half, as the shackle of a shut lock
/// closes one with the lock's body.
bool enclosesAGapInItsUpperHalf(const QImage& picture)
{
    const auto clear = [&](QPoint pixel) { return qAlpha(picture.pixel(pixel)) < 128; };
    // Marks every clear pixel that can be reached from the border without crossing a stroke.
    std::vector<bool> reached(picture.width() * picture.height());
    std::vector<QPoint> open;
    // The bounds are tested first, as the other two conditions look the pixel up. Marking a pixel
    // when it is pushed lets it in only once, so the loop that empties `open` comes to an end.
    const auto reach = [&](QPoint pixel) {
        if (picture.rect().contains(pixel) && clear(pixel) && !reached[pixel.y() * picture.width() + pixel.x()]) {
            reached[pixel.y() * picture.width() + pixel.x()] = true;
            open.push_back(pixel);
        }
    };
    for (int x = 0; x < picture.width(); ++x) {
        reach({x, 0});
        reach({x, picture.height() - 1});
    }
    for (int y = 0; y < picture.height(); ++y) {
        reach({0, y});
        reach({picture.width() - 1, y});
    }
    while (!open.empty()) {
        const QPoint pixel = open.back();
        open.pop_back();
        // There are no diagonal steps, so strokes that touch only at their corners still close a
        // gap.
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            reach(pixel + step);
    }
    // A clear pixel that was not reached is walled in. A hole that lies wholly in the lower half
    // does not count.
    for (int y = 0; y < picture.height() / 2; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (clear({x, y}) && !reached[y * picture.width() + x])
                return true;
        }
    }
    return false;
}

TEST(Resources, TheMixLockLooksShutOnlyWhenItIs)
{
    initEditorResources();
    for (const char* resolution : {"", "@2x"}) {
        SCOPED_TRACE(resolution);
        const QImage shut(QString(":/FXFControlImages/lock_closed%1.webp").arg(resolution));
        const QImage open(QString(":/FXFControlImages/lock_open%1.webp").arg(resolution));
        // A null picture has no pixels and would answer false, which for the open lock is the
        // expected result.
        ASSERT_FALSE(shut.isNull() || open.isNull());
        EXPECT_TRUE(enclosesAGapInItsUpperHalf(shut));
        EXPECT_FALSE(enclosesAGapInItsUpperHalf(open));
    }
}

} // namespace
