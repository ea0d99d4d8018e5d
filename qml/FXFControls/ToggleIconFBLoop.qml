import "qrc:///Controls"

// Whether an effect lies inside the feedback loop.
ToggleIcon {
    width: 24
    height: 15
    iconOn: "qrc:///FXFControlImages/FBL_active.webp"
    iconOff: "qrc:///FXFControlImages/FBL_inactive.webp"
    iconWidth: 10
    iconHeight: 5
    offColorIsOnColor: true
    borderColorOn: style.backgroundColorAlt
}
