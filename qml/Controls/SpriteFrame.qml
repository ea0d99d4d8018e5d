import QtQuick
import "qrc:/KVQuick/AnimatedSprite"
import "Scene.js" as Scene

// The frame of a sprite sheet that stands for a position from 0 to 1, at the resolution that the view size needs.
// Decoding sheets is most of the time that the editor takes to open. So a sheet is loaded when it first shows, and the
// sharper variant of a big one is loaded in the background and takes over when it is ready.
KVAnimatedSprite {
    id: sprite

    property string picture
    property real position

    property bool hasShown: false
    readonly property string sharpest: Scene.sharpest(picture, ui.viewScaleFactor)
    readonly property bool loadsInBackground: width * height * frameCount > 1e6 && Screen.devicePixelRatio === 1

    source: !hasShown ? "" : loadsInBackground && preload.status !== Image.Ready ? picture : sharpest
    currentFrame: position * (frameCount - 1)

    // Until the scene is complete, `visible` does not know yet what the ancestors say.
    Component.onCompleted: {
        const notice = () => { hasShown = hasShown || visible }
        visibleChanged.connect(notice)
        notice()
    }

    Image {
        id: preload

        visible: false
        asynchronous: true
        source: sprite.hasShown && sprite.loadsInBackground && sprite.sharpest !== sprite.picture ? sprite.sharpest : ""
    }
}
