import QtQuick
import KVQuick.Shapes 0.1

// The current preset's name, which opens the preset menu, and the buttons that step through the presets.
Rectangle {
    id: box

    signal menuRequested(Item below)

    gradient: Gradient {
        GradientStop { position: 0; color: "#3b3b3b" }
        GradientStop { position: 1; color: "#2e2e2e" }
    }

    Bevel { horizontal: false }

    HeaderButton {
        id: previous

        objectName: "previousPreset"
        x: 2.5
        width: 13
        meshScale: 7
        meshRotate: 0
        // A click on the two pixels that the buttons share would otherwise be passed on and undo itself.
        clickWidth: next.x - x
        onClicked: header.selectPreviousPreset()
    }

    HeaderButton {
        id: next

        objectName: "nextPreset"
        anchors.left: previous.right
        anchors.leftMargin: -2
        width: 13
        meshScale: 7
        meshRotate: 180
        onClicked: header.selectNextPreset()
    }

    MouseArea {
        id: nameArea

        anchors.left: next.right
        anchors.leftMargin: 5
        width: box.width - 35
        height: box.height
        hoverEnabled: true
        propagateComposedEvents: true
        onClicked: mouse => {
            box.menuRequested(nameArea)
            mouse.accepted = false
        }

        FrameText {
            objectName: "presetName"
            y: 5
            width: arrow.x - 2
            elide: Text.ElideMiddle
            text: (header.currentPresetIsModified ? "* " : "") + header.currentPresetName
        }

        FlatMesh {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -3
            width: 10
            height: 10
            rotation: -90
            source: "qrc:///FXFCommon/resources/arrow.obj"
            color: "white"
            opacity: nameArea.containsMouse ? 0.6 : 0.45
        }
    }
}
