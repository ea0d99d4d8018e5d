import QtQuick

DisplayStyle {
    property color fillColorOn: "#1AC93535"
    property color fillColorOff: "transparent"
}
