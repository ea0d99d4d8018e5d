// The ducker's gain reduction.
KnobDisplayBase {
    width: 12
    height: 30
    source: "qrc:///FXFControlImages/reduction_meter.webp"
    frameCount: 128
    textoffset: 5
    enabled: false
}
