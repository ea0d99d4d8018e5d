import QtQuick
import "qrc:///FXFStyles"
import "Scene.js" as Scene

// An item with a ControlStyle, which it takes from its ancestors unless it is given one.
Item {
    id: item

    property QtObject style: Scene.inherited(item, "style") ?? defaultStyle.createObject(item)

    Component {
        id: defaultStyle
        ControlStyle {}
    }
}
