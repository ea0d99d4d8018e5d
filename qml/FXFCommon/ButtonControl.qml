import QtQuick

// A button of a dialog.
Rectangle {
    id: button

    property alias text: label.text
    property bool compact: false

    signal clicked()

    width: 74
    height: 25
    radius: 2
    border.color: "black"
    color: area.containsPress ? "#333333" : area.containsMouse ? "#3c3c3c" : "#414141"

    Bevel { anchors.margins: 1; vertical: false }

    FrameText {
        id: label

        anchors.centerIn: parent
        font.pixelSize: button.compact ? 10 : 12
        color: button.enabled ? "#80FFFFFF" : "#40FFFFFF"
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
