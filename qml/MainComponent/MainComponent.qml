import QtQuick
import "qrc:///FXFCommon"

// The editor. It reaches the plug-in through the context objects `ui`, `header`, `editor`, `fileMenu` and `presetMenu`.
FXFMain {
    id: main

    componentWidth: panel.width
    componentHeight: panel.height
    pluginLogoSource: "qrc:///MainComponent/resources/KV_TESSARO-ZR_Logo.obj"
    pluginLogoDemoScreenSize: 200
    pluginLogoAboutScreenSize: 0.75 * pluginLogoDemoScreenSize
    pluginLogoColor: "#FF000000"

    FXFDelayZR {
        id: panel
        y: main.fxfHeaderHeight
    }
}
