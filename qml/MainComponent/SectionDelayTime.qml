import QtQuick
import "qrc:///Controls"
import "qrc:///FXFControls"
import "qrc:///FXFStyles"

// The delay time of the single line or those of lines A and B, between mix and feedback.
StyledItem {
    id: section

    // A delay time's knob under the selector of its unit.
    component DelayTime: Item {
        id: delayTime

        property var time
        property var timeMode
        property alias name: knob.name
        property alias source: knob.source
        property alias pageID: selector.selectorID

        readonly property int unit: timeMode.value
        readonly property int milliseconds: 3

        width: 83

        // The same value reads differently in another unit.
        onUnitChanged: time.onValueStrChanged()

        TimeModeSelector {
            id: selector

            anchors.horizontalCenter: parent.horizontalCenter
            y: 9
            param: delayTime.timeMode
            text: ["Straight", "Dotted", "Triplets", "ms"][delayTime.unit]
        }

        KnobSprite {
            id: knob

            readonly property bool inUpperHalf: value > 0.5

            y: 29
            width: 83
            height: 83
            param: delayTime.time
            source: "qrc:///ControlImages/bigKnobRed.webp"
            frameCount: 283
            columnCount: 20
            rowCount: 15
            showValue: true
            textoffset: 1
            numCoarseSteps: 400
            factorFineAdjust: delayTime.unit === delayTime.milliseconds ? 5 : 1
            numPixelPerStep: 3

            onInUpperHalfChanged: resetDragData()
        }
    }

    component SideKnob: KnobSmallLight {
        y: 38
        factorFineAdjust: 5
        numPixelPerStep: 2
    }

    width: 420
    height: 140
    state: ui.paramDualMode.value ? "Dual" : "Single"

    FadingGroup {
        shown: section.state === "Single"

        Picture { width: 420; height: 140; picture: "qrc:///FXFImages/Single.webp" }

        DelayTime {
            x: 169
            name: "DelayTimeSingle"
            time: ui.paramDelayTimeSingle
            timeMode: ui.paramTimeModeSingle
            pageID: 3
        }
    }

    FadingGroup {
        shown: section.state === "Dual"

        Picture { width: 420; height: 140; picture: "qrc:///FXFImages/Dual.webp" }

        DelayTime {
            x: 111
            name: "DelayDualA"
            time: ui.paramDelayTimeDualA
            timeMode: ui.paramTimeModeDualA
            pageID: 4
        }

        DelayTime {
            x: 224
            name: "DelayDualB"
            source: "qrc:///ControlImages/bigKnobBlue.webp"
            time: ui.paramDelayTimeDualB
            timeMode: ui.paramTimeModeDualB
            pageID: 5
        }
    }

    SideKnob { id: mix; x: 31; name: "Mix"; param: ui.paramMix; numCoarseSteps: 200 }
    SideKnob { x: 341; name: "Feedback"; param: ui.paramFeedback; numCoarseSteps: 240 }

    ToggleIcon {
        anchors.horizontalCenter: mix.horizontalCenter
        anchors.top: mix.bottom
        anchors.topMargin: 20
        width: 25
        height: 17
        param: ui.paramMixLock
        iconOn: "qrc:///FXFControlImages/lock_closed.webp"
        iconOff: "qrc:///FXFControlImages/lock_open.webp"
        iconWidth: 23
        iconHeight: 11
        offColorIsOnColor: true
        borderColorOn: selectorStyle.foregroundColorAlt
        // The dark style's white would vanish on the light plate.
        hoverColor: selectorStyle.hoverColor

        TimeModeSelectorStyle { id: selectorStyle }
    }
}
