import QtQuick
import KVQuick.Shapes 0.1

// A button of the header that shows a mesh.
Item {
    id: button

    property url icon: "qrc:///FXFCommon/resources/arrow.obj"
    property real meshScale: 12
    property real meshRotate: 20
    property real iconHOffset: 0
    property real iconVOffset: 0
    property real clickWidth: width

    signal clicked()

    height: parent.height

    FlatMesh {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: button.iconHOffset
        anchors.verticalCenterOffset: button.iconVOffset
        width: button.meshScale
        height: button.meshScale
        rotation: button.meshRotate
        source: button.icon
        color: "white"
        opacity: area.pressed ? 1 : area.containsMouse ? 0.6 : 0.45
    }

    MouseArea {
        id: area

        width: button.clickWidth
        height: button.height
        hoverEnabled: true
        propagateComposedEvents: true
        onClicked: mouse => {
            button.clicked()
            mouse.accepted = false
        }
    }
}
