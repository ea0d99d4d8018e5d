import QtQuick

// Shows one frame of a sprite sheet. A fractional frame is a blend of its two neighbours.
Item {
    id: sprite

    property string source
    property int frameCount: 0
    property real currentFrame: 0
    property int columnCount: 1
    property int rowCount: frameCount
    property bool interpolateFrames: true
    property bool rowMajorOrder: true

    function columnOf(frame) { return rowMajorOrder ? frame % columnCount : Math.floor(frame / rowCount) }
    function rowOf(frame) { return rowMajorOrder ? Math.floor(frame / columnCount) : frame % rowCount }

    Image {
        id: sheet
        source: sprite.source
        visible: false
        cache: true
    }

    ShaderEffect {
        readonly property var source: sheet
        readonly property real currentFrame: sprite.currentFrame
        readonly property int columnCount: sprite.columnCount
        readonly property int rowCount: sprite.rowCount
        readonly property real rowIncrement: 1 / rowCount
        readonly property real columnIncrement: 1 / columnCount
        readonly property bool interpolateFrames: sprite.interpolateFrames
        readonly property real currentColumn: sprite.columnOf(currentFrame)
        readonly property real currentRow: sprite.rowOf(currentFrame)
        readonly property real nextColumn: sprite.columnOf(currentFrame + 1)
        readonly property real nextRow: sprite.rowOf(currentFrame + 1)
        readonly property real fracFramePosition: (sprite.rowMajorOrder ? currentColumn : currentRow) % 1

        anchors.fill: parent
        vertexShader: sprite.rowMajorOrder ? "shaders/rowMajorOrder.vert.qsb" : "shaders/columnMajorOrder.vert.qsb"
        fragmentShader: interpolateFrames ? "shaders/interpolatedFrames.frag.qsb"
                                          : "shaders/uninterpolatedFrames.frag.qsb"
    }
}
