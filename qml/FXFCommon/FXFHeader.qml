import QtQuick
import KVQuick.Shapes 0.1
import "qrc:///AudioComponentsCommon"

// The bar above the panel: the options menu, the preset browser, the A/B switch and the maker's mark.
Item {
    id: bar

    property Item staticItemParent

    signal logoClicked()

    function openBelow(menu, item) {
        const corner = item.mapToItem(null, 0, item.height)
        menu.popupAtWidgetPos(corner.x, corner.y)
    }

    component Divider: Rectangle {
        width: 1
        height: parent.height
        color: "black"
    }

    height: 27

    StaticItem {
        Rectangle {
            anchors.fill: parent
            color: "black"

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: 1
                gradient: Gradient {
                    GradientStop { position: 0; color: "#313131" }
                    GradientStop { position: 1; color: "#262626" }
                }

                Bevel { vertical: false }
            }
        }

        FlatMesh {
            x: logoArea.x + (logoArea.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            source: "qrc:///FXFCommon/resources/KV_logo.obj"
            color: "white"
            opacity: 0.8
        }
    }

    MouseArea {
        id: logoArea

        objectName: "makerLogo"
        anchors.right: parent.right
        width: 39
        height: parent.height
        onClicked: bar.logoClicked()
    }

    Item {
        y: 1
        width: parent.width
        height: 25

        HeaderButton {
            id: fileButton

            objectName: "fileMenuButton"
            x: 0.5
            width: 30
            meshScale: 10
            meshRotate: -90
            iconVOffset: -3
            onClicked: bar.openBelow(fileMenu, fileButton)
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            height: parent.height

            Divider { color: "#0dffffff" }
            Divider {}
            PresetBox { width: 191; height: parent.height; onMenuRequested: item => bar.openBelow(presetMenu, item) }
            Divider {}
            ABSwitch { width: 59; height: parent.height }
            Divider {}
        }
    }
}
