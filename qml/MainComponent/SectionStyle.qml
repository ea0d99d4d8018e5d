import QtQuick
import "qrc:///Controls"
import "qrc:///FXFControls"

// The delay style and its three knobs.
StyledItem {
    id: section

    component Group: FadingGroup {
        property string name

        x: 8
        y: 67
        shown: parent.state === name
    }

    component Switch: TogglePlate { x: 136; y: -43; width: 50 }
    component StereoSwitch: Switch { textOn: "Stereo"; textOff: "Mono" }
    component RateLED: IndicatorLED { x: 177; y: 44 }

    width: 100
    height: 100
    state: ["Modern", "Analogue", "Tape", "Vintage Digital", "Diffusion"][ui.paramStyle.value]

    DisplayPageSelector {
        x: 3
        y: 24
        width: 120
        height: 15
        selectorID: 1
        param: ui.paramStyle
        text: section.state
    }

    Group {
        name: "Modern"

        KnobFXF { x: 0; name: "Saturation"; param: ui.paramStyleModernSaturation }
        KnobFXF { x: 69; name: "Depth"; param: ui.paramStyleModernDepth }
        KnobFXF { x: 138; name: "Rate"; param: ui.paramStyleModernRate }
        RateLED { param: ui.paramStyleModernRateLED }
        StereoSwitch { param: ui.paramStyleModernStereoMod }
    }

    Group {
        name: "Analogue"

        KnobStepped { x: 0; name: "BBD Type"; param: ui.paramStyleAnalogQuality }
        KnobFXF { x: 69; name: "Depth"; param: ui.paramStyleAnalogDepth }
        KnobFXF { x: 138; name: "Rate"; param: ui.paramStyleAnalogRate }
        RateLED { param: ui.paramStyleAnalogRateLED }
        StereoSwitch { param: ui.paramStyleAnalogStereoMod }
    }

    Group {
        name: "Tape"

        KnobFXF { x: 0; name: "Saturation"; param: ui.paramStyleTapeSaturation }
        KnobFXF { x: 69; name: "Tape Age"; param: ui.paramStyleTapeAge }
        KnobFXF {
            x: 138
            name: "Wow & Flutter"
            param: ui.paramStyleTapeWowFlutter
            // Set tighter, to stay on the plate.
            textFont: Qt.font({family: style.textFont.family, pixelSize: style.textFont.pixelSize, letterSpacing: -0.2})
        }
        Switch { x: 126; width: 60; textOn: "Noise On"; textOff: "Noise Off"; param: ui.paramStyleTapeNoise }
    }

    Group {
        name: "Vintage Digital"

        KnobStepped { x: 0; name: "Quality"; param: ui.paramStyleVintageDigitalQuality }
        KnobFXF { x: 69; name: "Depth"; param: ui.paramStyleVintageDigitalDepth }
        KnobFXF { x: 138; name: "Rate"; param: ui.paramStyleVintageDigitalRate }
        RateLED { param: ui.paramStyleVintageDigitalRateLED }
        StereoSwitch { param: ui.paramStyleVintageDigitalStereoMod }
    }

    Group {
        name: "Diffusion"

        KnobFXF { x: 0; name: "Amount"; param: ui.paramStyleDiffusionAmount }
        KnobFXF { x: 69; name: "Size"; param: ui.paramStyleDiffusionSize }
        KnobFXF { x: 138; name: "Movement"; param: ui.paramStyleDiffusionModulation }
        Switch { textOn: "Dense"; textOff: "Sparse"; param: ui.paramStyleDiffusionDenseMode }
    }
}
