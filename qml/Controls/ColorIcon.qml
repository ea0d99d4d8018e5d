import QtQuick

// A picture's shape in one colour. OpacityMask would do this with a layer of its own for each of some fifty icons.
ShaderEffect {
    property alias iconUrl: shape.picture
    property real iconWidth
    property real iconHeight
    property color color
    property bool mirrorIcon: false
    readonly property var mask: shape

    width: iconWidth
    height: iconHeight
    rotation: mirrorIcon ? 180 : 0
    supportsAtlasTextures: true
    fragmentShader: "qrc:///tint.frag.qsb"

    Picture {
        id: shape
        visible: false
    }
}
