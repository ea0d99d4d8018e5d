import QtQuick
import QtQuick.Controls.Basic
import KVQuick.Shapes 0.1

// The version and the credits, over the whole editor.
OverlayFXF {
    id: about

    // The FXFMain, for the product's logo and colour.
    required property Item frame

    component Tab: TabButton {
        id: tab

        property color barColor

        width: label.implicitWidth + 30
        height: 20
        padding: 0
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        background: null

        contentItem: Item {
            AboutText {
                id: label

                text: tab.text
                font.pixelSize: 13
                color: tab.checked ? "black" : tab.hovered ? "#aa000000" : "#55000000"
            }

            Rectangle {
                y: label.height + 6
                width: label.width
                height: 4
                color: tab.checked ? tab.barColor : tab.hovered ? "#ffdddddd" : "transparent"
            }
        }
    }

    component Detail: AboutText {
        property alias value: value.text

        font.pixelSize: 12

        AboutText { id: value; x: 90; font.pixelSize: 12 }
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 40
        color: about.frame.paRColor

        FlatMesh {
            x: 15
            anchors.verticalCenter: parent.verticalCenter
            width: about.frame.pluginLogoDemoScreenSize
            height: width
            source: about.frame.pluginLogoSource
            color: "white"
        }

        CloseButton {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            onClicked: about.visible = false
        }
    }

    TabBar {
        id: tabs

        x: 15
        y: bar.height + 15
        width: parent.width - 30
        height: 20
        background: null

        Tab { text: "User Details"; barColor: about.frame.paRColor }
        Tab { text: "Credits"; barColor: about.frame.paRColor }
    }

    Item {
        anchors.top: tabs.bottom
        anchors.left: tabs.left

        Detail { visible: tabs.currentIndex === 0; y: 20; text: "Version :"; value: header.versionString() }
        Detail { visible: tabs.currentIndex === 0; y: 50; text: "Processor :"; value: header.processorString() }
        CreditsText { visible: tabs.currentIndex === 1; y: 20; width: about.width - 26 }
    }
}
