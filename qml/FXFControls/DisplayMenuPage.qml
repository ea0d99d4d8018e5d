import QtQuick
import "qrc:///Controls"

// A page of the display's menu: a title over rows of entries that choose a value of `param`.
FadingGroup {
    id: page

    property var param
    property int pageID
    property string pageTitle
    property bool useUpperCaseTitle: true
    default property alias rows: column.data

    anchors.fill: parent
    shown: parent.getCurrentDisplayPageID() === pageID
    fadeTime: style.transitionSwitchTime

    LabelText {
        anchors.bottom: column.top
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        text: page.useUpperCaseTitle ? page.pageTitle.toUpperCase() : page.pageTitle
        font: Qt.font({family: page.style.textFont.family, pixelSize: page.style.textFont.pixelSize,
                       letterSpacing: page.style.textFont.letterSpacing, bold: true})
    }

    Column {
        id: column

        readonly property var param: page.param

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -6
        spacing: page.style.controlSpacing
    }
}
