import QtQuick
import "Scene.js" as Scene

// A picture of the artwork, at the resolution that the view size needs.
Image {
    property string picture

    source: Scene.sharpest(picture, ui.viewScaleFactor)
}
