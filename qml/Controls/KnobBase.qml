import QtQuick
import KVQuick.Support 0.1

// What every knob does with the pointer: drag up or right, or turn the wheel; Shift for fine steps; Control-click for
// the default and a double click for the preset's value.
ParameterControl {
    id: knob

    property int numCoarseSteps
    property int factorFineAdjust: 10
    property int numPixelPerStep: 1
    property alias mouseEnabled: area.enabled

    readonly property real value: param.value
    readonly property bool isMouseOver: area.containsMouse || area.pressed

    function setValue(newValue) {
        if (newValue !== undefined && newValue !== param.value)
            param.value = newValue
    }

    // Makes a drag or a wheel gesture go on from the current value.
    function resetDragData() {
        area.dragTravel.restart = true
        area.wheelTravel.restart = true
    }

    param: QFloatParameterUI {}

    // The host must hear the end of a gesture during which the editor closes.
    Component.onDestruction: {
        if (param && (area.pressed || wheelGesture.running))
            param.touched = false
    }

    MouseArea {
        id: area

        // A gesture counts its travel from a reference value, so that movements smaller than a step add up.
        readonly property var dragTravel: ({restart: true, fine: false, reference: 0, offset: 0})
        readonly property var wheelTravel: ({restart: true, fine: false, reference: 0, offset: 0})
        property bool frozen: false
        property point lastPosition

        function advance(travel, distance, distancePerStep, modifiers) {
            const fine = (modifiers & Qt.ShiftModifier) !== 0
            if (travel.restart || fine !== travel.fine)
                Object.assign(travel, {restart: false, fine: fine, reference: knob.param.value, offset: 0})
            travel.offset += distance

            // Halves round away from zero, so that both directions move equally far.
            const exactSteps = travel.offset / distancePerStep
            const steps = Math.sign(exactSteps) * Math.round(Math.abs(exactSteps))
            const target = travel.reference + steps / ((fine ? knob.factorFineAdjust : 1) * knob.numCoarseSteps)
            travel.restart = target < 0 || target > 1
            knob.setValue(Math.max(0, Math.min(1, target)))
        }

        anchors.fill: parent
        hoverEnabled: true

        onPressed: mouse => {
            wheelGesture.stop()
            knob.param.touched = true
            lastPosition = Qt.point(mouse.x, mouse.y)
            dragTravel.restart = true
            frozen = MouseCursorHelper.freezeAndHideMousePointerWhilePressed(area)
            if (mouse.modifiers & Qt.ControlModifier)
                knob.setValue(knob.param.valueDefault)
        }
        onReleased: knob.param.touched = false
        onCanceled: knob.param.touched = false

        onPositionChanged: mouse => {
            if (!pressed)
                return
            const back = frozen ? MouseCursorHelper.returnMousePointerToFrozenPosition(area)
                                : Qt.point(lastPosition.x - mouse.x, lastPosition.y - mouse.y)
            lastPosition = Qt.point(mouse.x, mouse.y)
            advance(dragTravel, back.y - back.x, knob.numPixelPerStep, mouse.modifiers)
        }

        onDoubleClicked: mouse => {
            if (!(mouse.modifiers & Qt.ControlModifier))
                knob.setValue(knob.param.valuePreset)
        }

        onWheel: wheel => {
            if (pressed)
                return
            if (!wheelGesture.running) {
                knob.param.touched = true
                wheelTravel.restart = true
            }
            const anglePerStep = (wheel.inverted ? -8 : 8) * knob.numPixelPerStep
            advance(wheelTravel, wheel.angleDelta.x + wheel.angleDelta.y, anglePerStep, wheel.modifiers)
            wheelGesture.restart()
        }
    }

    Timer {
        id: wheelGesture

        interval: 1000
        onTriggered: knob.param.touched = false
    }
}
