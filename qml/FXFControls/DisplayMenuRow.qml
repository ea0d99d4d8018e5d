import QtQuick

// A row of entries on a DisplayMenuPage.
Row {
    readonly property var param: parent.param

    anchors.horizontalCenter: parent.horizontalCenter
    spacing: parent.spacing
}
