import QtQuick
import Qt5Compat.GraphicalEffects

// A picture's shape in one colour.
Item {
    id: icon

    property alias iconUrl: shape.picture
    property real iconWidth
    property real iconHeight
    property alias color: paint.color
    property bool mirrorIcon: false

    width: iconWidth
    height: iconHeight
    rotation: mirrorIcon ? 180 : 0

    Picture {
        id: shape
        anchors.fill: parent
        visible: false
    }

    Rectangle {
        id: paint
        anchors.fill: parent
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        source: paint
        maskSource: shape
    }
}
