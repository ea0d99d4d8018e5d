import QtQuick

// Animates the changes of a number, once the scene's first values are in place.
Behavior {
    id: glide

    property int duration: 200
    property int curve: Easing.Linear

    enabled: ui.transitionsEnabled

    NumberAnimation {
        duration: glide.duration
        easing.type: glide.curve
    }
}
