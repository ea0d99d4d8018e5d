import QtQuick

// A box in the middle of its parent that keeps the pointer away from everything behind it.
Rectangle {
    id: overlay

    property real verticalCenterOffset: 0

    anchors.centerIn: parent
    anchors.verticalCenterOffset: verticalCenterOffset
    visible: false
    enabled: visible

    MouseArea {
        x: -overlay.x
        y: -overlay.y
        width: overlay.parent?.width ?? 0
        height: overlay.parent?.height ?? 0
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
}
