import QtQuick

// Text of the header and the dialogs.
Text {
    font.family: "Roboto"
    font.weight: Font.Medium
    font.pixelSize: 12
    color: "#80FFFFFF"
    textFormat: Text.PlainText
}
