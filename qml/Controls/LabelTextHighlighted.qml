// The label of one choice among several.
LabelText {
    id: label

    property bool highlighted: false

    color: isMouseOver ? controlStyle.hoverColor : highlighted ? controlStyle.textColorMain : controlStyle.textColorAlt

    Flash on color { duration: label.controlStyle.transitionSwitchTime }
}
