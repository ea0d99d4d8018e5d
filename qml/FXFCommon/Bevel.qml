import QtQuick

// Faint lines along the edges of its parent, light but for the lowest.
Item {
    property bool horizontal: true
    property bool vertical: true

    anchors.fill: parent

    Rectangle { visible: parent.horizontal; width: parent.width; height: 1; color: "#0dffffff" }
    Rectangle { visible: parent.horizontal; y: parent.height - 1; width: parent.width; height: 1; color: "#0d000000" }
    Rectangle { visible: parent.vertical; width: 1; height: parent.height; color: "#0dffffff" }
    Rectangle { visible: parent.vertical; x: parent.width - 1; width: 1; height: parent.height; color: "#0dffffff" }
}
