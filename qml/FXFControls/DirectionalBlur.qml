import QtQuick

// Smears an item along a line, in its place: the item itself is hidden. The smear spreads each pixel's light over
// `length` of the editor's pixels, of which `zoom` pixels of the item make one, in equal shares of `samples` points
// (held to 1 to 64, as many as the shader takes). `angle` counts degrees from the vertical, so that at 90 the item
// smears sideways. With `transparentBorder` the result is larger than the item by what smears over its edges; without,
// the edge pixels stand in for what lies beyond.
ShaderEffect {
    id: blur

    required property Item input
    property real length: 0
    property real angle: 0
    property int samples: 1
    property bool transparentBorder: false
    property real zoom: 1
    // The shader takes the count as a float, and a property of another type would not reach it.
    readonly property real sampleCount: Math.max(1, Math.min(samples, 64))
    readonly property int border: transparentBorder ? Math.ceil(length / 2 * zoom) : 0

    readonly property var source: ShaderEffectSource {
        sourceItem: blur.input
        hideSource: true
        sourceRect: Qt.rect(-blur.border, -blur.border, blur.input.width + 2 * blur.border,
                            blur.input.height + 2 * blur.border)
    }
    // From one point to the next, in texture coordinates.
    readonly property point spacing: {
        const radians = angle * Math.PI / 180
        const pixels = sampleCount > 1 ? length * zoom / (sampleCount - 1) : 0
        return Qt.point(Math.sin(radians) * pixels / width, Math.cos(radians) * pixels / height)
    }

    x: input.x - border
    y: input.y - border
    width: input.width + 2 * border
    height: input.height + 2 * border
    fragmentShader: "qrc:///directionalBlur.frag.qsb"
}
