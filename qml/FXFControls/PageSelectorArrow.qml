import "qrc:///Controls"

// An arrow of a PageSelectorBase.
ToggleIcon {
    required property var selector
    // -1 or 1
    required property int direction
    property bool showsPage: false

    automationParameter: selector.automationParameter
    mirrorIcon: direction < 0
    borderWidth: 0

    onClicked: {
        selector.step(direction)
        showsPage = true
    }
    onIsMouseOverChanged: {
        if (showsPage && !isMouseOver) {
            showsPage = false
            selector.displayMenu.closeTemporaryPage()
        }
    }
}
