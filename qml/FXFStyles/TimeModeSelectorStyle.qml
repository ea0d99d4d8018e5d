ControlStyle {
    foregroundColorMain: "#CC000000"
    foregroundColorAlt: "#33000000"
    hoverColor: "black"
}
