import QtQuick

// Switches between the two settings that are being compared.
MouseArea {
    component Letter: FrameText {
        property bool selected

        y: 6
        anchors.margins: 11
        font.pixelSize: 10
        color: "white"
        style: Text.Outline
        styleColor: "#20000000"
        opacity: selected ? 1 : 0.45
    }

    objectName: "abSwitch"
    onClicked: header.toggleABState()

    Letter { anchors.left: parent.left; text: "A"; selected: header.presetASelected }
    Letter { anchors.right: parent.right; text: "B"; selected: !header.presetASelected }

    Rectangle {
        anchors.centerIn: parent
        width: 17
        height: 7
        radius: 7
        color: "#323232"
        border.color: "#70000000"

        Rectangle {
            x: header.presetASelected ? 0 : 10
            width: 7
            height: 7
            radius: 7
            border.color: "#50000000"
            gradient: Gradient {
                GradientStop { position: 0.3; color: "#626262" }
                GradientStop { position: 1; color: "#4d4d4d" }
            }
        }
    }
}
