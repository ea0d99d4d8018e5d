import QtQuick
import "qrc:///Controls"

// A slide switch whose handle follows a drag smoothly, and snaps to the nearest position when it is let go.
KnobBase {
    id: slide

    // The stepped parameter, whose first position is at the top.
    property var choice
    property int stateCount
    property alias base: base.picture
    property alias source: handle.picture
    property alias rowCount: handle.rowCount
    property alias columnCount: handle.columnCount

    readonly property real restingValue: heightOf(choice.value)

    function heightOf(position) { return 1 - position / (stateCount - 1) }

    width: 14
    numCoarseSteps: 100
    factorFineAdjust: 1
    numPixelPerStep: 1

    param: QFloatParameterUI {
        automationID: slide.choice.automationID
        valueDefault: slide.heightOf(slide.choice.valueDefault)
        valuePreset: slide.heightOf(slide.choice.valuePreset)

        onTouchedChanged: {
            slide.choice.touched = touched
            if (!touched)
                value = slide.restingValue
        }
        onValueChanged: {
            if (touched)
                slide.choice.value = Math.round((1 - value) * (slide.stateCount - 1))
        }
    }

    onRestingValueChanged: {
        if (!param.touched)
            param.value = restingValue
    }

    Picture {
        id: base
        anchors.fill: parent
    }

    SpriteFrame {
        id: handle

        anchors.fill: parent
        frameCount: 128
        rowMajorOrder: false
        position: 1 - slide.value

        Glide on position {
            duration: 100
            enabled: ui.transitionsEnabled && !slide.param.touched
        }
    }
}
