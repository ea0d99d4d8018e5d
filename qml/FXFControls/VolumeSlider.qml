import QtQuick
import "qrc:///Controls"

// The handle of a fader, with its name or value to the left. The track is part of the background.
KnobSprite {
    id: slider

    width: 74
    height: 31
    source: "qrc:///ControlImages/Handle.webp"
    frameCount: 111
    numCoarseSteps: 200
    factorFineAdjust: 5
    numPixelPerStep: 2
    textvisible: false

    LabelText {
        anchors.right: parent.left
        anchors.rightMargin: slider.showValue ? -4 : -2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 15
        text: slider.text
        font: Qt.font({family: slider.style.textFont.family, pixelSize: 9, letterSpacing: slider.showValue ? 0 : 0.5})
    }
}
