import QtQuick

// An overlay with a title bar, a body and buttons. While it shows it has the keys: see FXFMain.
OverlayFXF {
    id: dialog

    property bool compact: false
    property alias title: title.text
    property int compactTitleSize: 12
    property int compactBarHeight: 18
    property Item focusItem: dialog
    property alias buttons: buttonRow.data
    default property alias content: body.data

    readonly property int margin: compact ? 6 : 10
    readonly property real buttonHeight: buttonRow.height

    // Enter or Return, and Escape.
    signal confirmKeyPressed()
    signal cancelKeyPressed()

    width: 300
    height: compact ? 110 : 170
    color: "black"

    onEnabledChanged: {
        if (enabled)
            focusItem.forceActiveFocus()
    }

    Keys.onPressed: event => {
        const commandPeriod = Qt.platform.os === "osx" && event.key === Qt.Key_Period
                              && (event.modifiers & Qt.ControlModifier)
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
            confirmKeyPressed()
        else if (event.key === Qt.Key_Escape || commandPeriod)
            cancelKeyPressed()
        else
            return
        event.accepted = true
    }

    Rectangle {
        id: bar

        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 2 }
        height: dialog.compact ? dialog.compactBarHeight : 34
        color: "#4b4b4b"

        Bevel {}

        FrameText {
            id: title

            x: dialog.margin
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: dialog.compact ? dialog.compactTitleSize : 18
            color: "#d6d6d6"
        }
    }

    Rectangle {
        id: body

        anchors { top: bar.bottom; bottom: parent.bottom; left: parent.left; right: parent.right; margins: 2 }
        color: "#4b4b4b"

        Bevel {}

        Row {
            id: buttonRow

            anchors { right: parent.right; bottom: parent.bottom; margins: dialog.margin }
            spacing: dialog.margin
        }
    }
}
