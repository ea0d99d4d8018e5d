import QtQuick

// What every two-state button does: a click writes `valueAfterClick`, and the colours follow `isOn` and the pointer.
ParameterControl {
    id: toggle

    property int index: 1
    readonly property int value: Number(param.value)
    property bool isOn: value !== 0
    property int valueAfterClick: value > 0 ? 0 : 1

    property string textOn: param.valueStr ?? ""
    property string textOff: textOn
    property string iconOn
    property string iconOff: iconOn
    property real cornerRadius: 3
    property int borderWidth: 1

    property bool offColorIsOnColor: false
    property color hoverColor: style.hoverColor
    property color borderColorOn: style.foregroundColorMain
    property color textColorOn: style.textColorMain
    property color iconColorOn: style.foregroundColorMain
    property color borderColorOff: offColorIsOnColor ? borderColorOn : style.foregroundColorAlt
    property color textColorOff: offColorIsOnColor ? textColorOn : style.textColorAlt
    property color iconColorOff: offColorIsOnColor ? iconColorOn : style.foregroundColorAlt

    readonly property alias isMouseOver: area.containsMouse
    readonly property alias isPressed: area.pressed
    readonly property color borderColor: isMouseOver ? hoverColor : isOn ? borderColorOn : borderColorOff
    readonly property color textColor: isMouseOver ? hoverColor : isOn ? textColorOn : textColorOff
    readonly property color iconColor: isMouseOver ? hoverColor : isOn ? iconColorOn : iconColorOff

    signal clicked()

    param: QIntParameterUI {}

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            toggle.param.value = toggle.valueAfterClick
            toggle.clicked()
        }
    }
}
