#include "EditorFixture.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

using support::xdotool;
using Labels = std::vector<std::string>;

using Match = std::function<bool(const QQuickItem&)>;

/// Adds the visible items from this one down for which `matches` holds, in drawing order.
void collect(QQuickItem& item, const Match& matches, std::vector<QQuickItem*>& found)
{
    if (!item.isVisible())
        return;
    if (matches(item))
        found.push_back(&item);
    for (QQuickItem* child : item.childItems())
        collect(*child, matches, found);
}

Match with(const char* property)
{
    return [property](const QQuickItem& item) { return item.property(property).isValid(); };
}

/// The display above the delay time: its menu's pages with their selectors, and the option tabs below the graph.
struct Display : EditorOnScreen {
    enum Page { stylePage = 1, timeSinglePage = 3 };

    void SetUp() override
    {
        EditorOnScreen::SetUp();
        // Both are found while they show; either hides while a page of the menu is open.
        optionMenu = &only([](const QQuickItem& item) {
            return item.property("currentTab").isValid() && item.property("dual").isValid();
        });
        tabs = &only(with("tabWidth"));
    }

    std::vector<QQuickItem*> visible(const Match& matches, QQuickItem* below = nullptr) const
    {
        std::vector<QQuickItem*> found;
        collect(below == nullptr ? editor->root() : *below, matches, found);
        return found;
    }

    QQuickItem& only(const Match& matches, QQuickItem* below = nullptr) const
    {
        const std::vector<QQuickItem*> found = visible(matches, below);
        if (found.size() != 1)
            throw std::runtime_error(std::to_string(found.size()) + " items where one was sought");
        return *found.front();
    }

    bool shows(const char* text) const { return editor->findVisible("text", text) != nullptr; }
    bool pageButtonsShow() const
    {
        return editor->findVisible("objectName", "pinButton") != nullptr &&
               editor->findVisible("objectName", "closeButton") != nullptr;
    }

    /// The name of the selector that opens this page, or the arrow that steps it in this direction.
    QQuickItem& selectorPart(Page page, int direction = 0) const
    {
        QQuickItem& selector =
            only([page](const QQuickItem& item) { return item.property("selectorID") == static_cast<int>(page); });
        return only(
            [direction](const QQuickItem& item) {
                const QVariant arrow = item.property("direction");
                return item.property("selector").isValid() && (direction == 0 ? !arrow.isValid() : arrow == direction);
            },
            &selector);
    }

    /// The pointer goes out of the editor's window, off the item that it was on.
    void leave(const QQuickItem& item) const
    {
        xdotool("mousemove 0 0");
        ASSERT_TRUE(eventually([&] { return !item.property("isMouseOver").toBool(); }));
    }

    /// The single line's time unit, as the host sees it: 0 straight to 3 milliseconds.
    long timeUnit() const { return std::lround(valueOf("Time Mode") * 3); }

    /// The labels of the controls in the option row that shows: a knob's name, a button's text.
    Labels optionLabels(QQuickItem* below = nullptr) const
    {
        Labels labels;
        for (const QQuickItem* control : visible(with("param"), below == nullptr ? optionMenu : below)) {
            const QVariant name = control->property("name");
            labels.push_back((name.isValid() ? name : control->property("textOn")).toString().toStdString());
        }
        return labels;
    }

    /// Waits for the row to end its slide, up from behind the tabs or down again, with these controls.
    bool optionRowSettles(bool open, const Labels& labels) const
    {
        return eventually([&] {
            const qreal top = open ? tabs->y() - optionMenu->height() : tabs->y();
            return optionMenu->y() == top && optionLabels() == labels;
        });
    }

    void switchDualMode(bool dual) const
    {
        click("offText", "Single");
        ASSERT_TRUE(eventually([&] { return valueOf("Single/Dual Mode") == (dual ? 1.0 : 0.0); }));
    }

    /// The row of the open option tab, and the row of tabs.
    QQuickItem* optionMenu = nullptr;
    QQuickItem* tabs = nullptr;
};

TEST_F(Display, APageOpenedByItsNameStaysThroughArrowStepsAndClosesOnAChoiceUnlessPinned)
{
    QQuickItem& name = selectorPart(timeSinglePage);
    QQuickItem& next = selectorPart(timeSinglePage, 1);
    click(name);
    ASSERT_TRUE(eventually([&] { return shows("TIME SINGLE"); }));
    EXPECT_TRUE(pageButtonsShow());
    EXPECT_FALSE(name.property("isOn").toBool());

    const long unit = timeUnit();
    click(next);
    EXPECT_TRUE(eventually([&] { return timeUnit() == (unit + 1) % 4; }));
    leave(next);
    EXPECT_TRUE(shows("TIME SINGLE") && pageButtonsShow());

    click("textOn", "TRIPLETS");
    EXPECT_TRUE(eventually([&] { return timeUnit() == 2 && !shows("TIME SINGLE"); }));
    EXPECT_TRUE(name.property("isOn").toBool());

    // Pinned, the page outlasts a choice and goes by its close button alone.
    click(name);
    click("objectName", "pinButton");
    ASSERT_TRUE(eventually([&] { return editor->findVisible("objectName", "pinButton")->property("isOn").toBool(); }));
    click("textOn", "DOTTED");
    ASSERT_TRUE(eventually([&] { return timeUnit() == 1; }));
    EXPECT_TRUE(shows("TIME SINGLE") && pageButtonsShow());
    click("objectName", "closeButton");
    EXPECT_TRUE(eventually([&] { return !shows("TIME SINGLE"); }));

    // Closed, the page is no longer the one to come back to: an arrow shows it only while the pointer is on it.
    click(next);
    ASSERT_TRUE(eventually([&] { return shows("TIME SINGLE"); }));
    EXPECT_FALSE(pageButtonsShow());
    leave(next);
    EXPECT_TRUE(eventually([&] { return !shows("TIME SINGLE"); }));

    // The name closes its own page again, pinned or not.
    click(name);
    ASSERT_TRUE(eventually([&] { return shows("TIME SINGLE") && pageButtonsShow(); }));
    click(name);
    EXPECT_TRUE(eventually([&] { return !shows("TIME SINGLE"); }));
}

TEST_F(Display, AnArrowShowsItsPageWithoutButtonsOnlyWhileThePointerStaysOnIt)
{
    // From milliseconds, the last unit, the arrows wrap around.
    click(selectorPart(timeSinglePage));
    click("textOn", "ms");
    ASSERT_TRUE(eventually([&] { return timeUnit() == 3 && !shows("TIME SINGLE"); }));

    const struct {
        bool styleOpen;
        int direction;
        long unit;
    } cases[] = {{false, 1, 0}, {true, -1, 3}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.styleOpen ? "over the style page" : "over the graph");
        if (test.styleOpen) {
            click(selectorPart(stylePage));
            ASSERT_TRUE(eventually([&] { return shows("STYLE") && pageButtonsShow(); }));
        }
        QQuickItem& arrow = selectorPart(timeSinglePage, test.direction);
        click(arrow);
        ASSERT_TRUE(eventually([&] { return shows("TIME SINGLE"); }));
        EXPECT_FALSE(pageButtonsShow());
        EXPECT_TRUE(eventually([&] { return timeUnit() == test.unit; }));

        leave(arrow);
        EXPECT_TRUE(eventually([&] { return !shows("TIME SINGLE"); }));
        EXPECT_EQ(shows("STYLE"), test.styleOpen);
        EXPECT_EQ(pageButtonsShow(), test.styleOpen);
    }
}

TEST_F(Display, AnOptionTabSlidesItsRowUpUntilClickedAgainOrTheDelayModeChanges)
{
    click("labelText", "PATTERN");
    EXPECT_TRUE(optionRowSettles(true, {"SHUFFLE", "FEEL", "ACCENT"}));
    click("labelText", "PATTERN");
    EXPECT_TRUE(optionRowSettles(false, {}));

    const std::pair<const char*, Labels> singleTabs[] = {
        {"PANNING", {"PAN DRY", "PAN WET", "WIDTH", "L/R OFFSET"}},
        {"DUCKING", {"SENSIVITY", "AMOUNT", "RELEASE", "REDUCTION"}},
        {"OPTIONS", {"DRY + DELAY ➝ MOD", "PING PONG R/L"}},
    };
    for (const auto& [tab, labels] : singleTabs) {
        click("labelText", tab);
        EXPECT_TRUE(optionRowSettles(true, labels)) << tab;
    }

    switchDualMode(true);
    EXPECT_TRUE(optionRowSettles(false, {}));
    EXPECT_TRUE(editor->findVisible("labelText", "BALANCE") && !editor->findVisible("labelText", "DUCKING"));

    const std::pair<const char*, Labels> dualTabs[] = {
        {"PANNING", {"PAN DRY", "PAN A", "PAN B", "WIDTH"}},
        {"BALANCE", {"LEVEL BALANCE", "FEEDBACK BALANCE"}},
        {"OPTIONS", {"DRY + DELAY ➝ MOD"}},
    };
    for (const auto& [tab, labels] : dualTabs) {
        click("labelText", tab);
        EXPECT_TRUE(optionRowSettles(true, labels)) << tab;
    }

    // A page of the menu takes the place of tabs and row, and gives it back as it was.
    click(selectorPart(stylePage));
    EXPECT_TRUE(eventually([&] { return !tabs->isVisible() && !optionMenu->isVisible(); }));
    click("objectName", "closeButton");
    EXPECT_TRUE(optionRowSettles(true, {"DRY + DELAY ➝ MOD"}));

    switchDualMode(false);
    EXPECT_TRUE(optionRowSettles(false, {}));
}

TEST_F(Display, EitherLineButtonOfALinkedPatternEndsBothLinks)
{
    const Playing playing(track);
    switchDualMode(true);
    click("labelText", "PATTERN");
    const auto labels = [](const char* prefix) {
        const std::string knob(prefix);
        return Labels{"A", "- LINK -", "B", knob + "SHUFFLE", knob + "FEEL", knob + "ACCENT"};
    };
    ASSERT_TRUE(eventually([&] { return track.instance.findParameter("Pt Link B/A") != nullptr; }));
    track.instance.setParameter("Pt Link A/B", 1.0);
    track.instance.setParameter("Pt Link B/A", 1.0);
    ASSERT_TRUE(optionRowSettles(true, labels("")));
    QQuickItem& row = only(with("linked"));

    const struct {
        const char* button;
        Labels labels;
        std::optional<double> abLink;
        std::optional<double> baLink;
    } steps[] = {
        {"A", labels("A "), 0.0, 0.0},
        {"- LINK -", labels(""), 1.0, {}},
        {"B", labels("B "), 0.0, 0.0},
        {"- LINK -", labels(""), {}, 1.0},
        {"A", labels("A "), 0.0, 0.0},
        // Unlinked, a line button only chooses the pattern that shows.
        {"B", labels("B "), 0.0, 0.0},
    };
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const auto& expected = steps[step];
        click(only([&](const QQuickItem& item) { return item.property("textOn") == expected.button; }, &row));
        EXPECT_TRUE(eventually([&] { return optionLabels(&row) == expected.labels; }));
        EXPECT_TRUE(eventually([&] {
            return expected.abLink.value_or(valueOf("Pt Link A/B")) == valueOf("Pt Link A/B") &&
                   expected.baLink.value_or(valueOf("Pt Link B/A")) == valueOf("Pt Link B/A");
        }));
    }
}

} // namespace
