.pragma library

// The object that the nearest ancestor of `item` holds under `name`, or null.
function inherited(item, name) {
    for (let ancestor = item.parent; ancestor; ancestor = ancestor.parent) {
        const value = ancestor[name]
        if (value && typeof value === "object")
            return value
    }
    return null
}

// Qt picks a picture's "@2x" variant by the screen alone, but an enlarged view needs it just as much.
function sharpest(picture, viewScale) {
    return viewScale > 1 ? picture.replace(/\.webp$/, "@2x.webp") : picture
}
