import QtQuick

DialogFXF {
    id: dialog

    function show(errorTextMessage) {
        message.text = errorTextMessage
        visible = true
    }

    title: "Error"
    compactBarHeight: 20
    focusItem: okButton

    onConfirmKeyPressed: visible = false

    buttons: ButtonControl {
        id: okButton

        text: "OK"
        compact: dialog.compact
        onClicked: dialog.visible = false
    }

    FrameText {
        id: message

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -dialog.buttonHeight / 2
        width: parent.width - 2 * dialog.margin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: dialog.compact ? 10 : 12
    }
}
