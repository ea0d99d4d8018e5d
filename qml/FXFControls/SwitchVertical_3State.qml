SwitchVerticalClick_3State {
    id: control

    SwitchVerticalDrag_3State {
        x: control.labelColumn.width + 7
        y: control.labelColumn.y + 2
        choice: control.param
    }
}
