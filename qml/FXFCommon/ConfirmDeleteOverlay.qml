import QtQuick

DialogFXF {
    id: dialog

    function accept() {
        visible = false
        header.deleteCurrentPreset()
    }

    title: "Delete Preset"
    height: compact ? 106 : 170
    compactTitleSize: 14
    compactBarHeight: 20

    onConfirmKeyPressed: accept()
    onCancelKeyPressed: visible = false

    buttons: [
        ButtonControl { text: "Cancel"; compact: dialog.compact; onClicked: dialog.visible = false },
        ButtonControl { text: "Delete"; compact: dialog.compact; onClicked: dialog.accept() }
    ]

    FrameText {
        anchors.fill: parent
        anchors.margins: dialog.margin
        anchors.bottomMargin: dialog.buttonHeight + 2 * dialog.margin
        text: "Delete '" + header.currentPresetName + "' from disk?"
        font.pixelSize: dialog.compact ? 12 : 14
        color: "#d6d6d6"
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
}
