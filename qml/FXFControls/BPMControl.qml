import QtQuick
import "qrc:///Controls"

// The tempo in effect, which can be dragged like a knob unless it comes from the host.
KnobBase {
    id: control

    width: 60
    height: 30
    numCoarseSteps: 280
    factorFineAdjust: 10
    numPixelPerStep: 2
    mouseEnabled: !ui.paramExternalTempoSync.value

    // The text shows the engine's tempo, which changes without the parameter when the host sets it.
    Connections {
        target: ui
        function onTempoChanged() { control.param.onValueStrChanged() }
    }

    LabelText {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: control.param.valueStr
        isMouseOver: control.mouseEnabled && control.isMouseOver
    }
}
