// The usual knob of the side plates.
KnobSmallDark {
    numCoarseSteps: 200
    factorFineAdjust: 5
    numPixelPerStep: 2
    opacity: parent.opacity
    visible: opacity > 0
}
