import "qrc:///Controls"

KnobSprite {
    width: 48
    height: 48
    source: "qrc:///ControlImages/PotiDark127.webp"
    shadow: "qrc:///ControlImages/KnobShadow.webp"
    frameCount: 127
    rowCount: 64
    columnCount: 2
    rowMajorOrder: false
    textoffset: 1
}
