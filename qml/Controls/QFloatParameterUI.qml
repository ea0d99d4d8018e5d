import QtQuick

// Stands in for the parameter of a continuous control that is not bound to one.
QtObject {
    property string name
    property real value: 0
    property string valueStr
    property bool touched: false
    property real valueDefault: 0
    property real valuePreset: 0
    property int numSteps: 0
    property int automationID: -1
}
