import QtQuick
import "qrc:///Controls"
import "qrc:///FXFControls"

// The pattern of line A or of line B. Linking makes the other line follow the one that is shown.
OptionRow {
    id: row

    readonly property UIParameterInt line: UIParameterInt {}
    readonly property bool linked: ui.paramDualABPatternLink.value || ui.paramDualBAPatternLink.value

    function unlink() {
        ui.paramDualABPatternLink.value = false
        ui.paramDualBAPatternLink.value = false
    }

    component Knobs: Row {
        id: knobs

        property string prefix
        property var shuffle
        property var feel
        property var accent

        spacing: 62

        KnobDisplayUnipolar { name: knobs.prefix + "SHUFFLE"; param: knobs.shuffle }
        KnobDisplayBipolar { name: knobs.prefix + "FEEL"; param: knobs.feel }
        KnobDisplayBipolar { name: knobs.prefix + "ACCENT"; param: knobs.accent }
    }

    // While the lines are linked both buttons are lit, and either one ends the link.
    component LineButton: ToggleRadio {
        property var owner

        width: 20
        height: 20
        param: owner.line
        isOn: owner.linked || value === index

        onClicked: {
            if (owner.linked)
                owner.unlink()
        }
    }

    spacing: 15

    Row {
        y: 5
        spacing: 3

        LineButton { owner: row; index: 0; textOn: "A" }
        ToggleSwitch {
            width: 40
            height: 20
            borderWidth: 0
            textOn: "- LINK -"
            param: row.line.value === 0 ? ui.paramDualABPatternLink : ui.paramDualBAPatternLink
        }
        LineButton { owner: row; index: 1; textOn: "B" }
    }

    Item {
        width: 1
        height: 1

        Knobs {
            visible: row.line.value === 0
            prefix: row.linked ? "" : "A "
            shuffle: ui.paramShuffleADual
            feel: ui.paramFeelADual
            accent: ui.paramAccentADual
        }

        Knobs {
            visible: row.line.value === 1
            prefix: row.linked ? "" : "B "
            shuffle: ui.paramShuffleBDual
            feel: ui.paramFeelBDual
            accent: ui.paramAccentBDual
        }
    }
}
