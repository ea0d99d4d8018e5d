// A control that shows or edits one parameter.
StyledItem {
    property var param
    // The editor reads this to tell the host which of its parameters lies under the pointer.
    property int automationParameter: param.automationID
}
