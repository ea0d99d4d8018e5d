import QtQuick
import "qrc:///Controls"
import "qrc:///Controls/Scene.js" as Scene

// A choice that has a page in the display's menu. Its name opens the page; its arrows step through the choices and show
// the page for as long as the pointer stays on them.
ParameterControl {
    id: selector

    property int stateCount: param.numSteps
    property string text: param.valueStr
    property QtObject displayMenu: Scene.inherited(selector, "displayMenu")
    property int selectorID: -1
    readonly property bool pageIsOpen: displayMenu?.getCurrentDisplayPageID() === selectorID

    function step(direction) {
        param.value = (param.value + direction + stateCount) % stateCount
        displayMenu.showTemporaryPage(selectorID)
    }

    function togglePage() {
        if (pageIsOpen)
            displayMenu.closePage()
        else
            displayMenu.showPage(selectorID)
    }

    param: QIntParameterUI {}
}
