import QtQuick

// Animates the changes of a colour, with a little overshoot.
Behavior {
    id: flash

    property int duration

    enabled: ui.transitionsEnabled

    ColorAnimation {
        duration: flash.duration
        easing.type: Easing.OutBack
        easing.overshoot: 1.5
    }
}
