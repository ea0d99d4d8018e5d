import QtQuick

// The credits, broken into lines only between two names, and the legal notice.
AboutText {
    readonly property string names: header.creditsString()
                                          .replace(/, +/g, ",").replace(/ +/g, "&nbsp;").replace(/,/g, ", ")

    text: names + "<br><br>&copy; " + header.copyrightString()
    textFormat: Text.RichText
    wrapMode: Text.WordWrap
}
