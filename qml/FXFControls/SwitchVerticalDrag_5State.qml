SwitchVerticalDrag {
    height: 70
    stateCount: 5
    base: "qrc:///FXFControlImages/vertical_switch_base_5.webp"
    source: "qrc:///FXFControlImages/vertical_switch_five_steps.webp"
    rowCount: 32
    columnCount: 4
}
