// The page on which a delay time gets its unit.
DisplayMenuPage {
    DisplayMenuRow {
        ToggleMenu { index: 0; textOn: "STRAIGHT"; iconOn: "qrc:///FXFTimingIcons/icon_straight.webp" }
        ToggleMenu { index: 1; textOn: "DOTTED"; iconOn: "qrc:///FXFTimingIcons/icon_dotted.webp" }
        ToggleMenu { index: 2; textOn: "TRIPLETS"; iconOn: "qrc:///FXFTimingIcons/icon_triplet.webp" }
        ToggleMenu { index: 3; textOn: "ms"; iconOn: "qrc:///FXFTimingIcons/icon_ms.webp" }
    }
}
