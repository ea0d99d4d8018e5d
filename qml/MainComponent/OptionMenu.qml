import QtQuick
import "qrc:///Controls"
import "qrc:///FXFControls"

// The controls of the open option tab.
StyledItem {
    id: menu

    property UIParameterInt currentTab
    readonly property bool dual: ui.paramDualMode.value

    component OptionSwitch: ToggleSwitch { width: 120; height: 25; offColorIsOnColor: true }

    state: ["noOption", "selectPatternSingle", "selectPanningSingle", "selectDuckingSingle", "selectOptions",
            "selectPatternDual", "selectPanningDual", "selectBalanceDual"][currentTab.value]

    onDualChanged: currentTab.reset()

    Rectangle {
        anchors.fill: parent
        color: menu.style.backgroundColorMain
        opacity: menu.state === "noOption" ? 0 : 1

        Glide on opacity { duration: menu.style.transitionSwitchTime }
    }

    Rectangle {
        y: -1
        width: parent.width
        height: 1
        color: "#B3C93535"
    }

    OptionRow {
        tabID: 1

        KnobDisplayUnipolar { name: "SHUFFLE"; param: ui.paramShuffleSingle }
        KnobDisplayBipolar { name: "FEEL"; param: ui.paramFeelSingle }
        KnobDisplayBipolar { name: "ACCENT"; param: ui.paramAccentSingle }
    }

    OptionRow {
        tabID: 2

        KnobDisplayBipolar { name: "PAN DRY"; param: ui.paramPanDrySingle }
        KnobDisplayBipolar { name: "PAN WET"; param: ui.paramPanWetSingle }
        Row {
            spacing: 52

            KnobDisplayBipolar { name: "WIDTH"; param: ui.paramWidthSingle }
            KnobDisplayUnipolar {
                name: "L/R OFFSET"
                param: ui.paramLROffsetSingle
                enabled: !ui.paramSinglePingPongMode.value
                visible: enabled
            }
        }
    }

    OptionRow {
        tabID: 3

        KnobDisplayUnipolar { name: "SENSIVITY"; param: ui.paramDuckerSensitivitySingle }
        KnobDisplayUnipolar { name: "AMOUNT"; param: ui.paramDuckerAmountSingle }
        KnobDisplayUnipolar { name: "RELEASE"; param: ui.paramDuckerReleaseSingle }
        DisplayMeter { y: 2; name: "REDUCTION"; param: ui.paramDuckerGain }
    }

    OptionRow {
        tabID: 4
        y: 11
        spacing: 10

        OptionSwitch { textOn: "DRY + DELAY ➝ MOD"; textOff: "DELAY ➝ MOD"; param: ui.paramDryWetModulation }
        OptionSwitch {
            textOn: "PING PONG R/L"
            textOff: "PING PONG L/R"
            param: ui.paramSinglePingPongReversedMode
            visible: !menu.dual
        }
    }

    DualPatternRow { tabID: 5 }

    OptionRow {
        tabID: 6

        KnobDisplayBipolar { name: "PAN DRY"; param: ui.paramPanDryDual }
        KnobDisplayBipolar { name: "PAN A"; param: ui.paramPanADual }
        KnobDisplayBipolar { name: "PAN B"; param: ui.paramPanBDual }
        KnobDisplayBipolar { name: "WIDTH"; param: ui.paramWidthDual }
    }

    OptionRow {
        tabID: 7
        spacing: 102

        KnobDisplayBipolar { name: "LEVEL BALANCE"; param: ui.paramLevelBalanceDual }
        KnobDisplayBipolar { name: "FEEDBACK BALANCE"; param: ui.paramFeedbackBalanceDual }
    }
}
