import "qrc:///Controls"

// A switch of the side plates between two settings of equal rank.
ToggleSwitch {
    height: 15
    textOffset: -0.5
    offColorIsOnColor: true
    borderColorOn: style.backgroundColorAlt
}
