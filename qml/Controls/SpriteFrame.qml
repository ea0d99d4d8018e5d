import QtQuick
import "qrc:/KVQuick/AnimatedSprite"
import "Scene.js" as Scene

// The frame of a sprite sheet that stands for a position from 0 to 1, at the resolution that the view size needs.
// Decoding sheets is most of the time that the editor takes to open. So a sheet is loaded when it first shows, and the
// sharper variant of a big one is loaded in the background, once that has been drawn, and takes over when ready.
KVAnimatedSprite {
    id: sprite

    property string picture
    property real position

    property bool isComplete: false
    property bool hasShown: false
    property bool hasBeenDrawn: false
    readonly property string sharpest: Scene.sharpest(picture, ui.viewScaleFactor)
    readonly property bool loadsInBackground: width * height * frameCount > 2e5 && Screen.devicePixelRatio === 1

    source: !hasShown ? "" : loadsInBackground && preload.status !== Image.Ready ? picture : sharpest
    currentFrame: position * (frameCount - 1)

    // Until the scene is complete, `visible` does not know yet what the ancestors say.
    Component.onCompleted: {
        isComplete = true
        hasShown = visible
    }
    onVisibleChanged: hasShown = hasShown || (isComplete && visible)

    Connections {
        target: sprite.loadsInBackground && sprite.hasShown && !sprite.hasBeenDrawn ? sprite.Window.window : null
        function onFrameSwapped() { sprite.hasBeenDrawn = true }
    }

    Image {
        id: preload

        visible: false
        asynchronous: true
        source: sprite.hasBeenDrawn && sprite.sharpest !== sprite.picture ? sprite.sharpest : ""
    }
}
