import QtQuick

// A knob drawn from a sprite sheet. Its name is below it, and gives way to the value while that is of interest.
KnobBase {
    id: knob

    property alias source: sprite.picture
    property alias frameCount: sprite.frameCount
    property alias rowCount: sprite.rowCount
    property alias columnCount: sprite.columnCount
    property alias rowMajorOrder: sprite.rowMajorOrder
    // A picture of 72 by 78 that lies under a small knob.
    property alias shadow: shadow.picture

    property string name: param.name
    property int textoffset: 0
    property alias textFont: label.font
    property alias textvisible: label.visible
    property bool showValue: isMouseOver || afterChange.running
    // Value texts are padded for a host's columns, which would push them off centre here.
    readonly property string text: showValue ? param.valueStr.trim() : name

    onValueChanged: {
        if (ui.transitionsEnabled)
            afterChange.restart()
    }

    Timer {
        id: afterChange
        interval: 500
    }

    Picture {
        id: shadow
        x: (knob.width - width) / 2
        y: -6
        z: -1
        width: 72
        height: 78
    }

    SpriteFrame {
        id: sprite
        anchors.fill: parent
        position: knob.value
    }

    LabelText {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        y: knob.height + knob.textoffset
        text: knob.text
    }
}
