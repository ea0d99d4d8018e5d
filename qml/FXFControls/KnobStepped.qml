import "qrc:///Controls"

// A knob of the side plates with one frame for each of its few positions.
KnobSprite {
    width: 48
    height: 48
    source: "qrc:///ControlImages/PotiDark4.webp"
    shadow: "qrc:///ControlImages/KnobShadow.webp"
    frameCount: 4
    numCoarseSteps: 200
    factorFineAdjust: 1
    numPixelPerStep: 2
    textoffset: 1
}
