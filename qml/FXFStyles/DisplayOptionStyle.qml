DisplayStyle {
    foregroundColorAlt: "#8CC93535"
}
