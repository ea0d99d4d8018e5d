import QtQuick

// Controls that fade in and out together.
StyledItem {
    id: group

    property bool shown: false
    property int fadeTime: 200

    opacity: shown ? 1 : 0
    visible: opacity > 0

    Glide on opacity { duration: group.fadeTime }
}
