SwitchVerticalClick_5State {
    id: control

    SwitchVerticalDrag_5State {
        x: control.labelColumn.width + 7
        y: control.labelColumn.y + 2
        choice: control.param
    }
}
