// For the light plate of the delay times.
ControlStyle {
    foregroundColorMain: "#E6202020"
    foregroundColorAlt: foregroundColorMain
    backgroundColorMain: "transparent"
    backgroundColorAlt: backgroundColorMain
}
