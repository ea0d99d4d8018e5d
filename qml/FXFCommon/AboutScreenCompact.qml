import QtQuick
import QtQuick.Controls.Basic
import KVQuick.Shapes 0.1

// The version and the credits on one scrolling page, for a small editor.
OverlayFXF {
    id: about

    // The FXFMain, for the product's logo and colour.
    required property Item frame

    component Detail: Row {
        property alias label: label.text
        property alias value: value.text

        spacing: 4

        AboutText { id: label; font.bold: true }
        AboutText { id: value }
    }

    Rectangle {
        id: bar

        width: parent.width
        height: about.frame.fxfHeaderHeight
        color: about.frame.paRColor

        Repeater {
            model: [about.frame.pluginLogoSource, about.frame.additionalPluginLogoSource]

            FlatMesh {
                required property string modelData

                x: 10
                anchors.verticalCenter: bar.verticalCenter
                width: height * about.frame.pluginLogoAspectRatio
                height: about.frame.pluginLogoAboutScreenSize
                source: modelData
                color: "white"
            }
        }
    }

    Flickable {
        id: area

        anchors { top: bar.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        contentHeight: content.y + content.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
            id: scrollBar

            contentItem: Rectangle {
                implicitWidth: 4
                radius: width / 2
                color: "#222222"
                opacity: scrollBar.active && scrollBar.size < 1 ? 0.75 : 0

                Behavior on opacity { NumberAnimation {} }
            }
        }

        Column {
            id: content

            x: 10
            y: 5
            spacing: 5

            Row {
                spacing: 30

                Detail { label: "Version :"; value: header.versionString() }
                Detail { label: "Processor :"; value: header.processorString() }
            }

            AboutText { text: "Credits:"; font.bold: true }
            CreditsText { width: area.width - 34; height: 120 }
        }
    }

    CloseButton {
        anchors { top: parent.top; topMargin: 3; right: parent.right; rightMargin: 5 }
        width: 22
        height: 22
        onClicked: about.visible = false
    }
}
