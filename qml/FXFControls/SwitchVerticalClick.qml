import QtQuick
import "qrc:///Controls"

// A column of labels, one for each position of a parameter; pressing one chooses it.
ParameterControl {
    id: control

    property var labels: []
    property string name: param.name
    property real labelsTop: 0
    property real ySpacing: 2
    property real nameMargin: 7
    property real nameLabelOffset: 0
    property int fontSize: 9
    property real letterSpace: 1
    readonly property Item labelColumn: column

    param: QIntParameterUI {}

    MouseArea {
        id: area

        function bandAt(y) {
            return Math.max(0, Math.min(control.labels.length - 1, Math.floor(y / height * control.labels.length)))
        }

        anchors.fill: parent
        hoverEnabled: true
        onPressed: mouse => {
            control.param.touched = true
            control.param.value = bandAt(mouse.y)
        }
        onReleased: control.param.touched = false
        onCanceled: control.param.touched = false
    }

    Column {
        id: column

        y: control.labelsTop
        width: control.width
        spacing: control.ySpacing

        Repeater {
            model: control.labels

            LabelTextHighlighted {
                required property int index
                required property string modelData

                x: column.width - width
                height: 13
                controlStyle: control.style
                text: modelData
                font: Qt.font({family: control.style.textFont.family, pixelSize: control.fontSize,
                               letterSpacing: control.letterSpace})
                highlighted: control.param.value === index
                isMouseOver: area.containsMouse && area.bandAt(area.mouseY) === index
            }
        }
    }

    LabelText {
        anchors.top: column.bottom
        anchors.topMargin: control.nameMargin
        anchors.horizontalCenter: column.horizontalCenter
        anchors.horizontalCenterOffset: control.nameLabelOffset
        text: control.name
    }
}
