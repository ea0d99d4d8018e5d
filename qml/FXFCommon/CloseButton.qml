import QtQuick

// The white cross of the About screens.
MouseArea {
    id: button

    objectName: "closeAbout"
    width: 20
    height: 20
    hoverEnabled: true

    Repeater {
        model: [45, -45]

        Rectangle {
            required property int modelData

            anchors.centerIn: button
            anchors.alignWhenCentered: false
            width: 15
            height: button.containsMouse ? 3 : 1.5
            radius: 4
            rotation: modelData
        }
    }
}
