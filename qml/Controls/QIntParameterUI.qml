import QtQuick

// Stands in for the parameter of a switch that is not bound to one.
QtObject {
    property string name
    property int value: 0
    property string valueStr
    property bool touched: false
    property int valueDefault: 0
    property int valuePreset: 0
    property int numSteps: 2
    property int automationID: -1
}
