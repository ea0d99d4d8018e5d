KnobDisplayBase {
    width: 33
    height: 33
    source: "qrc:///FXFControlImages/DisplayKnob.webp"
    frameCount: 128
    rowCount: 64
    columnCount: 2
}
