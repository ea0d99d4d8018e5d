import QtQuick

// The frame around a product's panel: the header, the dialogs, the About screen, and the scaling to the view size.
Item {
    id: frame

    property string pluginLogoSource
    property color pluginLogoColor
    property int pluginLogoAboutScreenSize
    property int pluginLogoDemoScreenSize
    property string additionalPluginLogoSource
    property real pluginLogoAspectRatio
    property color paRColor: "#2A2C2E"
    property real componentWidth
    property real componentHeight
    property bool useCompactOverlays: false
    readonly property real fxfHeaderHeight: ui.isKPICompactView ? 0 : headerBar.height
    readonly property bool useStaticHierarchy: true

    readonly property size naturalSize: Qt.size(componentWidth, fxfHeaderHeight + componentHeight)
    readonly property bool dialogVisible: saveAs.visible || confirmDelete.visible || error.visible

    // The editor fits this item to its window of whole pixels; that rounding must not carry over to the next size.
    function takeNaturalSize() {
        width = naturalSize.width
        height = naturalSize.height
    }

    // The editor releases the keys whenever the focus leaves a text field, so a dialog asks for them after that.
    function updateKeyboardGrab() { editor.keyboardGrabEnabled = dialogVisible }

    scale: ui.viewScaleFactor
    transformOrigin: Item.TopLeft

    onNaturalSizeChanged: takeNaturalSize()
    onScaleChanged: takeNaturalSize()
    onDialogVisibleChanged: Qt.callLater(updateKeyboardGrab)
    Window.onActiveFocusItemChanged: {
        if (dialogVisible && Window.activeFocusItem)
            Qt.callLater(updateKeyboardGrab)
    }

    Connections {
        target: header

        function onSaveAsClicked() { saveAs.show() }
        function onDeleteClicked() { confirmDelete.visible = true }
        function onPresetError(errorMessage) { error.show(errorMessage) }
    }

    Item {
        id: staticLayer

        readonly property real density: ui.viewScaleFactor * Screen.devicePixelRatio

        anchors.fill: parent
        layer.enabled: frame.useStaticHierarchy
        layer.smooth: true
        layer.samples: 4
        layer.textureSize: Qt.size(width * density, height * density)
    }

    FXFHeader {
        id: headerBar

        z: 1
        width: frame.width
        visible: !ui.isKPICompactView
        staticItemParent: staticLayer
        onLogoClicked: about.show()
    }

    SaveAsOverlay { id: saveAs; z: 1; compact: frame.useCompactOverlays }
    ConfirmDeleteOverlay { id: confirmDelete; z: 1; compact: frame.useCompactOverlays }
    ErrorOverlay { id: error; z: 1; compact: frame.useCompactOverlays }

    // Built when it is first asked for, which spares every opening of the editor the loading of Qt Quick Controls.
    Loader {
        id: about

        function show() {
            const screen = Qt.resolvedUrl(frame.useCompactOverlays ? "AboutScreenCompact.qml" : "AboutScreen.qml")
            if (String(source) !== String(screen))
                setSource(screen, {frame: frame})
            item.visible = true
        }

        anchors.fill: parent
        z: 3
    }
}
