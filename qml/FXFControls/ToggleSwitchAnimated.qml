import QtQuick
import "qrc:///Controls"

// A slide switch between two texts.
ToggleBase {
    id: toggle

    property string offText: "Off"
    property string onText: "On"

    component Side: LabelTextHighlighted {
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -1
        anchors.margins: 10
        color: parent.isMouseOver ? parent.hoverColor : highlighted ? parent.textColorOn : parent.textColorOff
    }

    Picture {
        id: base

        anchors.centerIn: parent
        width: 26
        height: 14
        picture: "qrc:///FXFControlImages/Horizontal_Switch_Base.webp"

        Picture {
            x: toggle.isOn ? base.width - width : 0
            width: 14
            height: 14
            picture: "qrc:///FXFControlImages/Metal_Switch_Handle.webp"

            Glide on x {
                duration: toggle.style.transitionSwitchTime
                curve: Easing.InOutExpo
            }
        }
    }

    Side {
        anchors.right: base.left
        text: toggle.offText
        highlighted: !toggle.isOn
    }

    Side {
        anchors.left: base.right
        text: toggle.onText
        highlighted: toggle.isOn
    }
}
