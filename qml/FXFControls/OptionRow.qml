import QtQuick
import "qrc:///Controls"

// The controls of one tab of the option menu, side by side.
FadingGroup {
    property int tabID
    property alias spacing: row.spacing
    default property alias controls: row.data

    x: 10
    y: 8
    shown: parent.currentTab.value === tabID
    fadeTime: style.transitionSwitchTime

    Row {
        id: row
        spacing: 62
    }
}
