import QtQuick

// A framed icon that changes with the state.
ToggleBase {
    id: toggle

    property real iconWidth: 100
    property real iconHeight: 100
    property bool mirrorIcon: false

    ToggleBorder {}

    Repeater {
        model: toggle.iconOn === toggle.iconOff ? [toggle.iconOn] : [toggle.iconOff, toggle.iconOn]

        ColorIcon {
            required property string modelData

            anchors.centerIn: toggle
            iconUrl: modelData
            iconWidth: toggle.iconWidth
            iconHeight: toggle.iconHeight
            mirrorIcon: toggle.mirrorIcon
            color: toggle.iconColor
            opacity: modelData === (toggle.isOn ? toggle.iconOn : toggle.iconOff) ? 1 : 0

            Glide on opacity { duration: toggle.style.transitionSwitchTime }
        }
    }
}
