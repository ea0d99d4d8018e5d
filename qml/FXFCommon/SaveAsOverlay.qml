import QtQuick

// Asks for the name of a new user preset. Only the button replaces an existing one, never the Enter key.
DialogFXF {
    id: dialog

    // The answers of `header.validatePresetName`.
    readonly property int newName: 0
    readonly property int existingName: 1
    readonly property int invalidName: 2
    readonly property int nameState: header.validatePresetName(field.text)

    function show() {
        visible = true
        field.text = header.currentPresetName
        field.selectAll()
    }

    function accept() {
        visible = false
        header.savePresetAs(field.text)
        field.clear()
    }

    function abort() {
        visible = false
        field.clear()
    }

    title: "Save New Preset"
    focusItem: field

    onConfirmKeyPressed: {
        if (nameState === newName)
            accept()
    }
    onCancelKeyPressed: abort()

    buttons: [
        ButtonControl { text: "Cancel"; compact: dialog.compact; onClicked: dialog.abort() },
        ButtonControl {
            text: dialog.nameState === dialog.existingName ? "Replace" : "OK"
            compact: dialog.compact
            enabled: dialog.nameState !== dialog.invalidName
            onClicked: dialog.accept()
        }
    ]

    Column {
        x: dialog.margin
        y: dialog.compact ? 4 : 10
        width: parent.width - 2 * dialog.margin
        spacing: dialog.compact ? 2 : 7

        FrameText { text: "New Preset Name"; font.pixelSize: dialog.compact ? 11 : 14; color: "#d6d6d6" }

        Rectangle {
            width: parent.width
            height: 19
            radius: 2
            color: "#1e1e1e"
            border.color: "black"

            Rectangle {
                anchors.fill: parent
                anchors.margins: -1
                z: -1
                radius: 3
                color: "#0dffffff"
            }

            TextInput {
                id: field

                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                verticalAlignment: TextInput.AlignVCenter
                font.family: "Roboto"
                font.weight: Font.Medium
                font.pixelSize: dialog.compact ? 10 : 12
                color: "#80FFFFFF"
                selectedTextColor: "#1e1e1e"
                selectionColor: "#d6d6d6"
                selectByMouse: true
                clip: true
            }
        }

        FrameText {
            visible: dialog.nameState === dialog.existingName
            text: "Preset name already exists!"
            font.pixelSize: dialog.compact ? 11 : 14
            color: "#dd4545"
        }
    }
}
