import QtQuick
import "qrc:///Controls"

// A lamp whose brightness is its parameter's value.
ParameterControl {
    id: lamp

    width: 26
    height: 26
    param: QFloatParameterUI {}

    Picture {
        anchors.centerIn: parent
        width: 24
        height: 24
        picture: "qrc:///ControlImages/LedOff.webp"

        Picture {
            anchors.fill: parent
            picture: "qrc:///ControlImages/LedOn.webp"
            opacity: lamp.param.value
        }
    }
}
