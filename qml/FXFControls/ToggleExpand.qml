import QtQuick
import "qrc:///Controls"

// A tab that opens a row of options, or closes it again.
ToggleBase {
    id: tab

    property string labelText

    width: parent.tabWidth
    height: parent.height
    param: parent.param
    automationParameter: -1
    isOn: value === index
    valueAfterClick: isOn ? 0 : index
    cornerRadius: 0
    clip: true

    LabelText {
        id: label
        text: tab.labelText
        color: tab.textColor
    }

    ColorIcon {
        x: label.width + 3.5
        anchors.verticalCenter: label.verticalCenter
        iconUrl: tab.isOn ? "qrc:///FXFControlImages/ArrowDown.webp" : "qrc:///FXFControlImages/ArrowUp.webp"
        iconWidth: 6
        iconHeight: 6
        color: tab.textColor
    }
}
