import QtQuick
import "qrc:///Controls"
import "qrc:///FXFControls"

// The modulation effect and its controls.
StyledItem {
    id: section

    component Group: FadingGroup {
        property string name

        x: 16
        y: 67
        shown: parent.state === name
    }

    // An oscillator's rate. In place of a name it has the switch for its unit, which gives way to the value.
    component Rate: Item {
        id: rate

        property var speed
        property var sync
        property var lamp

        x: 138

        KnobFXF { id: knob; name: ""; param: rate.speed }
        IndicatorLED { x: 39; y: 44; param: rate.lamp }
        TogglePlate {
            x: 9; y: 48; width: 31
            textOn: "Note"
            textOff: "Hz"
            param: rate.sync
            visible: !knob.showValue
        }
    }

    component WidthKnob: KnobFXF { x: 70; y: 95; name: "Width" }
    component LoopSwitch: ToggleIconFBLoop { x: 154; y: -43; width: 32 }

    width: 100
    height: 100
    state: ["No FX", "Phaser", "Flanger", "Chorus", "Freq Shifter", "Filter", "Pitch Shifter",
            "Micro Pitcher"][ui.paramModulationMode.value]

    DisplayPageSelector {
        x: 11
        y: 24
        width: 120
        height: 15
        selectorID: 2
        param: ui.paramModulationMode
        text: section.state
    }

    Group {
        name: "Phaser"

        KnobFXF { name: "Depth"; param: ui.paramPhaserDepth }
        KnobStepped {
            x: 66
            width: 53
            name: "Feedback"
            source: "qrc:///ControlImages/PotiDark6.webp"
            frameCount: 6
            param: ui.paramPhaserFeedback
        }
        Rate { speed: ui.paramPhaserRate; sync: ui.paramPhaserSync; lamp: ui.paramPhaserRateLED }
        WidthKnob { param: ui.paramPhaserWidth }
    }

    Group {
        name: "Flanger"

        KnobFXF { name: "Depth"; param: ui.paramFlangerDepth }
        KnobFXF { x: 69; name: "Feedback"; param: ui.paramFlangerFeedback }
        Rate { speed: ui.paramFlangerRate; sync: ui.paramFlangerSync; lamp: ui.paramFlangerRateLED }
        WidthKnob { param: ui.paramFlangerWidth }
    }

    Group {
        name: "Chorus"

        KnobFXF { name: "Mix"; param: ui.paramChorusMix }
        KnobFXF { x: 69; name: "Depth"; param: ui.paramChorusDepth }
        Rate { speed: ui.paramChorusRate; sync: ui.paramChorusSync; lamp: ui.paramChorusRateLED }
        WidthKnob { param: ui.paramChorusWidth }
    }

    Group {
        name: "Freq Shifter"

        KnobFXF { name: "Mix"; param: ui.paramFreqShifterMix }
        KnobFXF { x: 138; name: "Shift"; param: ui.paramFreqShifterShift }
        SwitchVertical_5State {
            x: 49; y: 78; width: 50; height: 75
            name: "Mode"; nameLabelOffset: 20
            label1: "Up"; label2: "Down"; label3: "UpDown"; label4: "DownUp"; label5: "RingMod"
            param: ui.paramFreqShifterMode
        }
        LoopSwitch { param: ui.paramFreqShifterInFBLoop }
    }

    Group {
        name: "Filter"

        KnobFXF { name: "Cutoff"; param: ui.paramFilterCutoff }
        KnobFXF { x: 138; name: "Resonance"; param: ui.paramFilterResonance }
        KnobFXF { y: 95; name: "Depth"; param: ui.paramFilterDepth }
        WidthKnob { param: ui.paramFilterWidth }
        Rate { y: 95; speed: ui.paramFilterRate; sync: ui.paramFilterSync; lamp: ui.paramFilterRateLED }
        SwitchVertical_5State {
            x: 63; y: -13; width: 30; height: 75
            name: "Mode"; nameLabelOffset: 26
            label1: "LP"; label2: "HP"; label3: "BP"; label4: "Peak"; label5: "Notch"
            param: ui.paramFilterMode
        }
        LoopSwitch { param: ui.paramFilterInFBLoop }
    }

    Group {
        name: "Pitch Shifter"

        KnobFXF { name: "Mix"; param: ui.paramPitchShifterMix }
        KnobFXF { x: 69; name: "Shift L"; param: ui.paramPitchShifterShiftLeft }
        KnobFXF { x: 138; name: "Shift R"; param: ui.paramPitchShifterShiftRight }
        SwitchVertical_3State {
            x: 45; y: 94; width: 50; height: 45
            name: "Mode"; nameLabelOffset: 23
            label1: "Smooth"; label2: "Tight"; label3: "Drums"
            param: ui.paramPitchShifterMode
        }
        ToggleIcon {
            x: 116; y: 50; width: 22; height: 14
            iconOn: "qrc:///FXFControlImages/link_active.webp"
            iconOff: "qrc:///FXFControlImages/link_inactive.webp"
            iconWidth: 18
            iconHeight: 10
            borderWidth: 0
            param: ui.paramPitchShifterShiftLink
        }
        LoopSwitch { param: ui.paramPitchShifterInFBLoop }
    }

    Group {
        name: "Micro Pitcher"

        KnobFXF { x: 69; name: "Mix"; param: ui.paramMicroShifterMix }
        SwitchVertical_3State {
            x: 66; y: 94; width: 20; height: 45
            name: "Style"; nameLabelOffset: 32
            label1: "1"; label2: "2"; label3: "3"
            param: ui.paramMicroShifterMode
        }
    }
}
