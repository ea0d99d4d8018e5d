import QtQuick
import "qrc:///Controls"

// A level meter that fills from the left.
ParameterControl {
    id: meter

    width: 54
    height: 4
    param: QFloatParameterUI {}

    Item {
        width: meter.param.value * meter.width
        height: meter.height
        clip: true

        Picture {
            width: meter.width
            height: meter.height
            picture: "qrc:///ControlImages/Fader.webp"
        }
    }
}
