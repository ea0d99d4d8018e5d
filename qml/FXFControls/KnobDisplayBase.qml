import QtQuick
import "qrc:///Controls"

// A knob inside the display, with its name and value to the right.
KnobBase {
    id: knob

    property alias source: sprite.picture
    property alias frameCount: sprite.frameCount
    property alias rowCount: sprite.rowCount
    property alias columnCount: sprite.columnCount
    property string name: param.name
    property int textoffset: 3

    numCoarseSteps: 200
    factorFineAdjust: 5
    numPixelPerStep: 2
    opacity: parent.opacity
    visible: opacity > 0

    SpriteFrame {
        id: sprite
        anchors.fill: parent
        rowMajorOrder: false
        position: knob.value
    }

    Column {
        x: knob.width + knob.textoffset
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -1

        LabelText { text: knob.name }
        LabelText { text: knob.param.valueStr.trim() }
    }
}
