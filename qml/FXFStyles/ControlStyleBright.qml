// For the dark side plates.
ControlStyle {
    foregroundColorMain: "#B3FFFFFF"
    foregroundColorAlt: "#FF606060"
    backgroundColorMain: "transparent"
    backgroundColorAlt: "#4DFFFFFF"
    hoverColor: "#D9FFFFFF"
}
