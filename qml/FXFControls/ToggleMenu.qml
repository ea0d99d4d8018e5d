import QtQuick
import "qrc:///Controls"
import "qrc:///Controls/Scene.js" as Scene

// An entry on a page of the display's menu.
ToggleBase {
    id: entry

    property QtObject displayMenu: Scene.inherited(entry, "displayMenu")
    property real iconWidth: 76
    property real iconHeight: 30
    property real textVerticalOffset: 0

    width: 90
    height: 47
    param: parent.param
    isOn: value === index
    valueAfterClick: index
    cornerRadius: 0
    // The entries that are off are the ones to choose from, so they stay legible; border and fill mark the state.
    textColorOff: Qt.alpha(textColorOn, 0.8)
    iconColorOff: Qt.alpha(iconColorOn, 0.7)

    onClicked: {
        if (!displayMenu.isPagePinned())
            displayMenu.closePage()
    }

    ToggleBorder { color: entry.isOn ? entry.style.fillColorOn : entry.style.fillColorOff }

    ColorIcon {
        id: icon

        anchors.horizontalCenter: parent.horizontalCenter
        visible: entry.iconOn !== ""
        iconUrl: entry.isOn ? entry.iconOn : entry.iconOff
        iconWidth: entry.iconWidth
        iconHeight: entry.iconHeight
        color: entry.iconColor
    }

    LabelText {
        y: icon.height + entry.textVerticalOffset
        width: entry.width
        text: entry.isOn ? entry.textOn : entry.textOff
        color: entry.textColor
    }
}
