import QtQuick

// The outline of the toggle that it is declared in.
Rectangle {
    anchors.fill: parent
    color: "transparent"
    radius: parent.cornerRadius
    border.width: parent.borderWidth
    border.color: parent.borderColor
}
