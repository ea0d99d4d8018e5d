import QtQuick
import "qrc:///FXFStyles"

// The delay style or the modulation effect.
PageSelectorBase {
    id: control

    component Arrow: PageSelectorArrow {
        anchors.verticalCenter: parent.verticalCenter
        anchors.alignWhenCentered: false
        height: 25
        iconOn: "qrc:///FXFControlImages/Arrow_big_active.webp"
        iconWidth: 4
        iconHeight: 7
        isOn: !isPressed
    }

    style: DisplayPageSelectorStyle {}

    Arrow { id: previous; selector: control; direction: -1; x: 1; width: 12 }
    Arrow { id: next; selector: control; direction: 1; anchors.left: previous.right; width: 13 }

    PageSelectorName {
        selector: control
        anchors.left: next.right
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 105
        height: 26
        textHorizontalAlignCentered: false
        textOffset: Qt.platform.os === "windows" ? -1 : 0
        font: Qt.font({family: style.textFont.family, pixelSize: 12, letterSpacing: 1})
    }
}
