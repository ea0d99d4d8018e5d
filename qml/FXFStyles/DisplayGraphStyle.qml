import QtQuick

DisplayStyle {
    property real fineGridWidth: 1
    property real mainGridWidth: 1
    property real lineWidth: 1
    property color gridColor: "#33FFFFFF"
    property color fineColor: "#0DFFFFFF"
    // The single line or line A, line B, B at half strength, and the dry signal.
    property color lineColorA: Qt.lighter(foregroundColorMain, 1.2)
    property color lineColorB: "#E06EA5ff"
    property color lineColorX: "#806EA5ff"
    property color lineColorC: "#A0f2A124"
}
