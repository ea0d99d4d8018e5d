import QtQuick
import "qrc:///FXFStyles"

// The unit of a delay time.
PageSelectorBase {
    id: control

    component Arrow: PageSelectorArrow {
        width: 15
        height: selector.height
        iconOn: "qrc:///FXFControlImages/Arrow_small_active.webp"
        iconWidth: 3
        iconHeight: 5
        isOn: isPressed
        offColorIsOnColor: true
    }

    width: parts.width
    height: 17
    style: TimeModeSelectorStyle {}

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: name.cornerRadius
        border.color: previous.isMouseOver || name.isMouseOver || next.isMouseOver ? name.hoverColor
                                                                                   : name.borderColorOn
    }

    Row {
        id: parts

        Arrow { id: previous; selector: control; direction: -1 }
        PageSelectorName { id: name; selector: control; width: 46; height: control.height; textOffset: -0.5 }
        Arrow { id: next; selector: control; direction: 1 }
    }
}
