KnobSmallDark {
    source: "qrc:///ControlImages/PotiLight127.webp"
    shadow: "qrc:///ControlImages/KnobShadowLight.webp"
}
