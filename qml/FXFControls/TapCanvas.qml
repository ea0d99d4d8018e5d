import QtQuick
import "qrc:///Controls"

// Paints the generator's taps as glowing lines.
StyledItem {
    id: taps

    property var generator
    property bool showLineB
    property real centreY
    property real channelSplit
    property real dryX
    property real dryLeft
    property real dryRight

    function requestPaint() { canvas.requestPaint() }

    Canvas {
        id: canvas

        // It is stretched over the item, and so can have as many pixels as the view size gives that.
        readonly property real zoom: ui.viewScaleFactor
        readonly property int upwards: -1
        readonly property int downwards: 1

        function addLine(context, x, length, direction) {
            const start = taps.centreY + direction * taps.channelSplit / 2
            context.moveTo(x, start)
            context.lineTo(x, start + direction * length)
        }

        function strokeTaps(context, list, direction) {
            context.beginPath()
            for (let index = 0, count = list.count(); index < count; ++index) {
                const tap = list.get(index)
                if (tap.height > 0)
                    addLine(context, tap.x, tap.height, direction)
            }
            context.stroke()
        }

        function strokeTapsOfB(context, list, direction) {
            context.globalAlpha = list.lineCapActive ? 1 : 0.8
            strokeTaps(context, list, direction)
        }

        width: Math.round(taps.width * zoom)
        height: Math.round(taps.height * zoom)

        onPaint: {
            const context = getContext("2d")
            context.reset()
            context.scale(zoom, zoom)
            // A tap then covers the same pixel as the scale's line at the same time.
            context.translate(0.5, 0)
            context.lineWidth = taps.style.lineWidth

            context.strokeStyle = taps.style.lineColorC
            context.beginPath()
            addLine(context, taps.dryX, taps.dryLeft, upwards)
            addLine(context, taps.dryX, taps.dryRight, downwards)
            context.stroke()

            context.strokeStyle = taps.style.lineColorA
            strokeTaps(context, taps.generator.TapListRedLeft, upwards)
            strokeTaps(context, taps.generator.TapListRedRight, downwards)

            if (taps.showLineB) {
                context.strokeStyle = taps.style.lineColorB
                strokeTapsOfB(context, taps.generator.TapListBlueLeft, upwards)
                strokeTapsOfB(context, taps.generator.TapListBlueRight, downwards)
            }
        }
    }

    // The glow: the lines smeared sideways, then brightened.
    DirectionalBlur {
        id: blur

        input: canvas
        zoom: canvas.zoom
        length: 2
        angle: 90
        samples: 32
        transparentBorder: true
    }

    ShaderEffect {
        readonly property var source: ShaderEffectSource { sourceItem: blur; hideSource: true }
        readonly property var prevSource: source
        readonly property real brightnessBoost: 1.75
        readonly property real feedbackGain: 0.75

        // The smeared picture with its border, back at the item's size.
        x: blur.x / canvas.zoom
        y: blur.y / canvas.zoom
        width: blur.width / canvas.zoom
        height: blur.height / canvas.zoom
        fragmentShader: "qrc:///displayShader.frag.qsb"
    }
}
