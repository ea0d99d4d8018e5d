SwitchVerticalClick {
    property string label1
    property string label2
    property string label3

    labels: [label1, label2, label3]
}
