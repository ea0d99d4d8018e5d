import QtQuick
import "qrc:///Controls"

// The pages that take the graph's place while a style, an effect or a time unit is being chosen. A page is open either
// for good or temporarily; after a temporary one, the one before it comes back.
FadingGroup {
    id: menu

    readonly property QtObject displayMenu: menu
    readonly property UIParameterInt currentPage: UIParameterInt { numSteps: 6 }
    readonly property UIParameterInt previousPage: UIParameterInt { numSteps: 6 }
    property bool pagesPinned: false
    property bool showButtons: true

    function showPage(pageID) {
        previousPage.value = pageID
        showButtons = true
        currentPage.value = pageID
    }

    function showTemporaryPage(pageID) {
        showButtons = pageID === previousPage.value
        currentPage.value = pageID
    }

    function closeTemporaryPage() { showPage(previousPage.value) }

    function closePage() {
        currentPage.value = 0
        previousPage.value = 0
    }

    function isPagePinned() { return pagesPinned }
    function getCurrentDisplayPageID() { return currentPage.value }

    component PageButton: ToggleIcon {
        // -1 or 1
        property int side

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: side * (0.5 + width / 2 + 4)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        width: 25
        height: 25
        visible: parent.shown && parent.showButtons
    }

    shown: currentPage.value !== 0
    fadeTime: style.transitionSwitchTime

    DisplayMenuPage {
        pageID: 1
        pageTitle: "Style"
        param: ui.paramStyle

        DisplayMenuRow {
            ToggleMenu { index: 0; width: 100; textOn: "MODERN"; iconOn: "qrc:///FXFMenuIcons/icon_modern.webp" }
            ToggleMenu { index: 1; width: 100; textOn: "ANALOGUE"; iconOn: "qrc:///FXFMenuIcons/icon_analogue.webp" }
            ToggleMenu { index: 2; width: 100; textOn: "TAPE"; iconOn: "qrc:///FXFMenuIcons/icon_tape.webp" }
        }
        DisplayMenuRow {
            ToggleMenu {
                index: 3; width: 100; textOn: "VINTAGE DIGITAL"; iconOn: "qrc:///FXFMenuIcons/icon_vintagedigital.webp"
            }
            ToggleMenu { index: 4; width: 100; textOn: "DIFFUSION"; iconOn: "qrc:///FXFMenuIcons/icon_diffusion.webp" }
        }
    }

    DisplayMenuPage {
        pageID: 2
        pageTitle: "Modulation"
        param: ui.paramModulationMode

        DisplayMenuRow {
            ToggleMenu { index: 0; textOn: "NO FX"; iconWidth: 0; iconHeight: 0; textVerticalOffset: 16 }
            ToggleMenu { index: 1; textOn: "PHASER"; iconOn: "qrc:///FXFMenuIcons/icon_phaser.webp" }
            ToggleMenu { index: 2; textOn: "FLANGER"; iconOn: "qrc:///FXFMenuIcons/icon_flanger.webp" }
            ToggleMenu { index: 3; textOn: "CHORUS"; iconOn: "qrc:///FXFMenuIcons/icon_chorus.webp" }
        }
        DisplayMenuRow {
            ToggleMenu { index: 4; textOn: "FREQ SHIFTER"; iconOn: "qrc:///FXFMenuIcons/icon_freqshift.webp" }
            ToggleMenu { index: 5; textOn: "FILTER"; iconOn: "qrc:///FXFMenuIcons/icon_filter.webp" }
            ToggleMenu { index: 6; textOn: "PITCH SHIFTER"; iconOn: "qrc:///FXFMenuIcons/icon_pitchshift.webp" }
            ToggleMenu { index: 7; textOn: "MICRO PITCHER"; iconOn: "qrc:///FXFMenuIcons/icon_microshift.webp" }
        }
    }

    DisplayMenuTimePage { pageID: 3; pageTitle: "Time Single"; param: ui.paramTimeModeSingle }
    DisplayMenuTimePage { pageID: 4; pageTitle: "Time Dual A"; param: ui.paramTimeModeDualA }
    DisplayMenuTimePage { pageID: 5; pageTitle: "Time Dual B"; param: ui.paramTimeModeDualB }

    PageButton {
        objectName: "pinButton"
        side: -1
        iconOn: "qrc:///FXFControlImages/display_pin_active.webp"
        iconWidth: 10
        iconHeight: 10
        isOn: menu.pagesPinned
        onClicked: menu.pagesPinned = !menu.pagesPinned
    }

    PageButton {
        objectName: "closeButton"
        side: 1
        iconOn: "qrc:///FXFControlImages/display_close_active.webp"
        iconWidth: 7
        iconHeight: 7
        isOn: true
        onClicked: menu.closePage()
    }
}
