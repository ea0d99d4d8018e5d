import QtQuick
import "qrc:///Controls"
import "qrc:///FXFControls"

// The display's bottom row: the option tabs and the tempo.
Rectangle {
    id: selector

    property QtObject style
    // The open tab, or 0.
    property var param
    readonly property int tabWidth: 62
    readonly property bool dual: ui.paramDualMode.value

    color: style.backgroundColorMain

    ToggleExpand { x: 12; y: 7; labelText: "PATTERN"; index: selector.dual ? 5 : 1 }
    ToggleExpand { x: 82; y: 7; labelText: "PANNING"; index: selector.dual ? 6 : 2 }
    ToggleExpand { x: 152; y: 7; labelText: selector.dual ? "BALANCE" : "DUCKING"; index: selector.dual ? 7 : 3 }
    ToggleExpand { x: 222; y: 7; labelText: "OPTIONS"; index: 4 }

    BPMControl {
        anchors.right: sync.left
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        param: ui.paramInternalTempo
    }

    ToggleSwitch {
        id: sync

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 55
        height: 18
        textOn: "SYNC"
        textOff: "NO SYNC"
        textOffset: 0
        offColorIsOnColor: true
        param: ui.paramExternalTempoSync
    }
}
