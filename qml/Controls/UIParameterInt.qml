import QtQuick

// A choice that exists only in the scene. Controls take it in place of a parameter.
QtObject {
    property int value: 0
    property int numSteps: 2
    property int defaultValue: 0
    readonly property int automationID: -1

    function reset() { value = defaultValue }

    Component.onCompleted: reset()
}
