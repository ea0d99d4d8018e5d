// For everything behind the display's glass.
ControlStyle {
    foregroundColorMain: "#FFC93535"
    foregroundColorAlt: "#66C93535"
    backgroundColorMain: "#CC2D0E0E"
    backgroundColorAlt: "transparent"
    hoverColor: "#FFe53e3e"
    controlSpacing: 8
    controlMargins: 4
}
