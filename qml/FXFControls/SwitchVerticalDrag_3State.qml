SwitchVerticalDrag {
    height: 40
    stateCount: 3
    base: "qrc:///FXFControlImages/vertical_switch_base_3.webp"
    source: "qrc:///FXFControlImages/vertical_switch_three_steps.webp"
    rowCount: 64
    columnCount: 2
}
