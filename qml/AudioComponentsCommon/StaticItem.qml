import QtQuick

// Moves content that never changes into a layer, which draws it once. The item that it is declared in names the layer
// as its `staticItemParent`, directly or through other items that do; the content keeps that item's coordinates.
Item {
    id: staticItem

    property Item owner

    // The layer at the end of the owner's chain, if there is one, and the owner's place in it.
    readonly property var placement: {
        let x = 0
        let y = 0
        for (let item = owner; item?.staticItemParent; item = item.staticItemParent) {
            x += item.x
            y += item.y
            if (item.staticItemParent.layer.enabled)
                return {host: item.staticItemParent, x: x, y: y}
        }
        return {host: owner, x: 0, y: 0}
    }

    x: placement.x
    y: placement.y
    width: owner?.width ?? 0
    height: owner?.height ?? 0
    visible: owner?.visible ?? true

    Component.onCompleted: {
        owner = parent
        parent = Qt.binding(() => placement.host)
    }
}
