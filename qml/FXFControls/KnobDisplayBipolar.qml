KnobDisplayUnipolar {
    source: "qrc:///FXFControlImages/DisplayKnobBipolar.webp"
}
