import "qrc:///Controls"

// The name of a PageSelectorBase.
ToggleSwitch {
    required property var selector

    automationParameter: selector.automationParameter
    isOn: !selector.pageIsOpen
    textOn: selector.text
    borderWidth: 0

    onClicked: selector.togglePage()
}
