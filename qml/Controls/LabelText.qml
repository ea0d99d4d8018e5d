import QtQuick
import "Scene.js" as Scene

// One line of text in the style of the control that it is part of.
Text {
    id: label

    // Text has a `style` of its own.
    property QtObject controlStyle: Scene.inherited(label, "style")
    property bool isMouseOver: false

    font: controlStyle.textFont
    fontSizeMode: Text.FixedSize
    color: isMouseOver ? controlStyle.hoverColor : controlStyle.textColorMain
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    textFormat: Text.PlainText
    antialiasing: false
}
