SwitchVerticalClick_3State {
    property string label4
    property string label5

    labels: [label1, label2, label3, label4, label5]
    labelsTop: 3
}
