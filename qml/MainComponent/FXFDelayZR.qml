import QtQuick
import "qrc:///Controls"
import "qrc:///FXFControls"
import "qrc:///FXFStyles"

// The instrument's front. The plates, the tracks and the display's glass are drawn in art/src/Panels.cpp.
Rectangle {
    id: panel

    readonly property QtObject displayMenu: display.displayMenu
    readonly property QtObject style: ControlStyleBright {}

    component RoutingSwitch: ToggleSwitchAnimated {
        property bool shown

        x: 680
        y: 303
        width: 150
        height: 26
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Glide on opacity {}
    }

    width: 872
    height: 352
    color: "black"

    Picture {
        width: 872
        height: 353
        fillMode: Image.PreserveAspectCrop
        picture: "qrc:///FXFImages/BG.webp"
    }

    VolumeIndicator { x: 694; y: 20; param: ui.paramInputLevelMono }
    VolumeIndicator { x: 795; y: 20; param: ui.paramOutputLevelMono }
    VolumeSlider { x: 682; y: 12; name: "In"; param: ui.paramInput }
    VolumeSlider { x: 784; y: 12; name: "Out"; param: ui.paramOutput }

    ToggleSwitchAnimated {
        x: 47
        y: 303
        width: 140
        height: 25
        offText: "Single"
        onText: "Dual"
        param: ui.paramDualMode
    }

    RoutingSwitch {
        shown: !ui.paramDualMode.value
        offText: "Standard"
        onText: "Ping Pong"
        param: ui.paramSinglePingPongMode
    }

    RoutingSwitch {
        shown: ui.paramDualMode.value
        offText: "Serial"
        onText: "Parallel"
        param: ui.paramDualParallelMode
    }

    SectionDisplay { id: display; x: 227; y: 7 }
    SectionStyle { x: 17; y: 37 }
    KnobFXF { x: 56; y: 199; name: "LoCut"; param: ui.paramLowcut }
    KnobFXF { x: 130; y: 199; name: "HiCut"; param: ui.paramHighcut }
    SectionModulation { x: 645; y: 37 }
    SectionDelayTime { x: 226; y: 212; style: ControlStyleDark {} }
}
