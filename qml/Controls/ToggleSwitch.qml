import QtQuick

// A framed text that changes with the state.
ToggleBase {
    id: toggle

    property bool textHorizontalAlignCentered: true
    property real textOffset: -borderWidth
    property font font: style.textFont
    // For one state alone, in place of `font`.
    property var onFont
    property var offFont

    ToggleBorder {}

    Repeater {
        model: 2

        LabelText {
            id: label

            required property int index
            readonly property bool standsForOn: index === 1

            y: toggle.textOffset
            width: toggle.width
            height: toggle.height
            controlStyle: toggle.style
            horizontalAlignment: toggle.textHorizontalAlignCentered ? Text.AlignHCenter : Text.AlignLeft
            text: standsForOn ? toggle.textOn : toggle.textOff
            font: (standsForOn ? toggle.onFont : toggle.offFont) ?? toggle.font
            color: toggle.textColor
            opacity: standsForOn === toggle.isOn ? 1 : 0

            Glide on opacity { duration: toggle.style.transitionSwitchTime }
            Flash on color { duration: toggle.style.transitionSwitchTime }
        }
    }
}
