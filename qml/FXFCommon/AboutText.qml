import QtQuick

// Text of the About screens.
Text {
    font.family: "Roboto"
    font.pixelSize: 10
    color: "#222222"
}
