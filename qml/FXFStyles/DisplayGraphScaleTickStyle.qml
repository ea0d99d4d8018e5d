DisplayStyle {
    foregroundColorMain: "#FF6161"
    backgroundColorMain: "transparent"
}
