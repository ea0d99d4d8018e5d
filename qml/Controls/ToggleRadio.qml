// One of several buttons that each stand for one value of a parameter.
ToggleSwitch {
    isOn: value === index
    valueAfterClick: index
    textOffset: 0
}
