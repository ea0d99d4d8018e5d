import QtQuick
import "qrc:///Controls"

// The echoes that the settings give, over a time scale: the left channel upwards, the right one downwards.
StyledItem {
    id: graph

    property QtObject scaleTickStyle: style
    readonly property int channelSplit: 2
    readonly property int widthMargin: 14
    readonly property int heightMargin: 22
    readonly property int graphWidth: width - 2 * widthMargin
    readonly property int graphHeight: height - 1.5 * heightMargin

    readonly property var generator: ui.TapListGenerator
    readonly property bool dual: ui.paramDualMode.value
    readonly property real dryPan: dual ? ui.paramPanDryDual.value : ui.paramPanDrySingle.value
    readonly property var timeModes: dual ? [ui.paramTimeModeDualA, ui.paramTimeModeDualB] : [ui.paramTimeModeSingle]
    readonly property int milliseconds: 3
    readonly property bool scaleInBars: timeModes.some(mode => mode.value !== milliseconds)

    readonly property var singleInputs: [
        ui.paramDelayTimeSingle, ui.paramTimeModeSingle, ui.paramShuffleSingle, ui.paramFeelSingle,
        ui.paramAccentSingle, ui.paramPanWetSingle, ui.paramLROffsetSingle, ui.paramSinglePingPongMode,
        ui.paramSinglePingPongReversedMode]
    readonly property var dualInputs: [
        ui.paramDelayTimeDualA, ui.paramTimeModeDualA, ui.paramShuffleADual, ui.paramFeelADual, ui.paramAccentADual,
        ui.paramDelayTimeDualB, ui.paramTimeModeDualB, ui.paramShuffleBDual, ui.paramFeelBDual, ui.paramAccentBDual,
        ui.paramPanADual, ui.paramPanBDual, ui.paramDualParallelMode, ui.paramLevelBalanceDual,
        ui.paramFeedbackBalanceDual]
    // Everything that the picture depends on in the current mode.
    readonly property var inputValues: [ui.tempo, ui.paramFeedback.value, ui.paramMix.value, dryPan, opacity, visible]
                                       .concat((dual ? dualInputs : singleInputs).map(input => input.value))

    function refresh() {
        const dryLevel = generator.gainToLog(1) * Math.min(2 * (1 - ui.paramMix.value), 1)
        taps.dryLeft = generator.gainToPixelHeight(dryLevel * Math.min(1, 2 * (1 - dryPan)))
        taps.dryRight = generator.gainToPixelHeight(dryLevel * Math.min(1, 2 * dryPan))
        if (dual)
            generator.generateTapsDual()
        else
            generator.generateTapsSingle()
        generator.copyToDisplay()
        taps.requestPaint()
    }

    onInputValuesChanged: refreshTimer.start()
    onScaleInBarsChanged: generator.refreshGrid()

    Component.onCompleted: {
        generator.setGraphProperties(graphWidth, graphHeight, widthMargin, channelSplit)
        refreshTimer.start()
    }

    // Gathers a burst of changes into one refresh. Restarting it would freeze the graph during a steady drag.
    Timer {
        id: refreshTimer
        interval: 16
        onTriggered: graph.refresh()
    }

    Picture {
        x: 4
        y: 22
        width: 401
        height: 142
        picture: "qrc:///FXFImages/Display_Grid.webp"
    }

    Repeater {
        model: graph.generator.ScaleFine

        Rectangle {
            x: model.x
            y: graph.heightMargin
            width: graph.style.fineGridWidth
            height: graph.graphHeight
            color: graph.style.fineColor
        }
    }

    Repeater {
        model: graph.generator.ScaleMain

        Rectangle {
            id: tick

            x: model.x
            y: graph.heightMargin
            width: graph.style.mainGridWidth
            height: graph.graphHeight
            color: graph.style.gridColor

            LabelText {
                x: Math.min(graph.width - width - tick.x, -width / 2)
                y: 2 - tick.y
                controlStyle: graph.scaleTickStyle
                text: model.text
            }
        }
    }

    TapCanvas {
        id: taps

        anchors.fill: parent
        generator: graph.generator
        showLineB: graph.dual
        dryX: graph.widthMargin
        centreY: graph.graphHeight / 2 + graph.heightMargin
        channelSplit: graph.channelSplit
    }
}
