import QtQuick
import "qrc:///Controls"
import "qrc:///FXFControls"
import "qrc:///FXFStyles"

// The display: the graph over a row of option tabs, or a page of the menu in place of both.
Item {
    id: section

    readonly property QtObject displayMenu: menu
    readonly property UIParameterInt currentTab: UIParameterInt { numSteps: 8 }

    width: 418
    height: 202
    clip: true

    DisplayOptionStyle { id: optionStyle }

    DisplayGraph {
        id: graph

        width: section.width
        height: 175
        style: DisplayGraphStyle {}
        scaleTickStyle: DisplayGraphScaleTickStyle {}
        opacity: menu.shown ? 0 : 1

        Glide on opacity { duration: graph.style.transitionSwitchTime }
    }

    OptionMenu {
        y: section.currentTab.value === 0 ? selector.y : selector.y - height
        width: section.width
        height: 40
        style: optionStyle
        currentTab: section.currentTab
        visible: !menu.shown

        Glide on y {
            duration: 100
            curve: Easing.InOutSine
        }
    }

    DisplayMenu {
        id: menu
        anchors.fill: parent
        style: DisplayMenuStyle {}
    }

    OptionSelector {
        id: selector

        y: graph.height
        width: section.width
        height: 27
        style: optionStyle
        param: section.currentTab
        visible: !menu.shown
    }
}
