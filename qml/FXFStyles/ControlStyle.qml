import QtQuick

// The colours, font, measures and timings of a family of controls. The loud defaults show up a control without a style.
QtObject {
    property color foregroundColorMain: "blue"
    property color foregroundColorAlt: "yellow"
    property color backgroundColorMain: "green"
    property color backgroundColorAlt: "blue"
    property color hoverColor: "white"
    property color glowColor: "black"
    property color textColorMain: foregroundColorMain
    property color textColorAlt: foregroundColorAlt

    property font textFont: Qt.font({family: "Open Sans", pixelSize: 10, letterSpacing: 0.5})

    property int controlWidth: 62
    property int controlHeight: 14
    property int controlSpacing: 4
    property int controlMargins: 2
    property real glowRadius: 0

    // In milliseconds.
    property int transitionGlowTime: 100
    property int transitionHoverTime: 100
    property int transitionSwitchTime: 100
}
