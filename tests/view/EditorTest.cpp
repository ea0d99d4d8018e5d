/*
 * Works the editor from outside, with pointer and keys sent through xdotool, and checks what
 * arrives at the host: window sizes, parameter reports, offered clicks and keys. What comes of an
 * input is awaited through `eventually`, which serves the message loop until its condition holds.
 * Tests that replace or close the editor rely on the track outliving it. Where something must not
 * happen, a test lingers for a few timer ticks or sends a last key that marks the end.
 */
#include "EditorFixture.h"

#include <windows/Input.h>
#include <windows/Placement.h>

#include <QQmlEngine>

namespace {

using namespace testing;
using Kind = host::Report::Kind;
using support::xdotool;

// A client area starts at 0, 0, so right and bottom are its width and height.
QSize sizeOf(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return {rect.right, rect.bottom};
}

struct Editor : EditorOnScreen {
    HWND nativeWindow() const { return reinterpret_cast<HWND>(editor->window().winId()); }

    // Holds only once the host's window and the editor's child window agree on the size.
    bool takesSize(QSize size)
    {
        return eventually([&] { return sizeOf(editor->view().window()) == size && sizeOf(nativeWindow()) == size; });
    }

    /// Waits for a report of this kind, and answers all that have come since the start.
    const std::vector<host::Report>& reportsUpTo(Kind kind)
    {
        // What the journal yields on each try is added to `reports`, so a kind that an earlier
        // call has already seen ends the wait at once. The reference is to the member: a later
        // call may move its elements.
        EXPECT_TRUE(eventually([&] {
            std::ranges::copy(track.instance.journal().take(), std::back_inserter(reports));
            return std::ranges::count(reports, kind, &host::Report::kind) > 0;
        }));
        return reports;
    }

    std::vector<host::Report> reports;
};

TEST_F(Editor, IsAChildOfTheHostsWindowAndTakesItThroughEverySize)
{
    EXPECT_EQ(GetParent(nativeWindow()), editor->view().window());
    EXPECT_TRUE(takesSize({1090, 473}));
    // The point lies halfway across the width of 1090 and 13 pixels above the lower edge of 473.
    EXPECT_TRUE(eventually([] { return support::screenPixel(corner.x + 545, corner.y + 460) > 0x808080; }));

    std::vector<QSize> asked;
    std::vector<QSize> expected;
    // Set once the first size has settled, so that `asked` holds only what the menu brings about:
    // one request for each choice, ten in all.
    editor->view().onResize = [&asked](AAX_Point size) { asked.emplace_back(size.horizontal, size.vertical); };
    const std::pair<const char*, QSize> sizes[] = {{"100%", {872, 379}},
                                                   {"125%", {1090, 473}},
                                                   {"150%", {1308, 568}},
                                                   {"175%", {1526, 663}},
                                                   {"200%", {1744, 758}}};
    // The second round starts with the widest step down, from 200% to 100%.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [entry, size] : sizes) {
            choose("fileMenu", entry);
            ASSERT_TRUE(takesSize(size)) << entry;
            expected.push_back(size);
        }
    }
    EXPECT_EQ(asked, expected);

    // The old editor is destroyed before the new one is built, which opens at the size chosen
    // last.
    editor.emplace(module.effect(), track.instance, corner);
    EXPECT_TRUE(takesSize({1744, 758}));
}

TEST_F(Editor, ADragIsOneGestureAtTheHost)
{
    // The button stays down across the following calls, until the mouseup.
    xdotool(editor->moveTo("name", "Feedback") + " mousedown 1");
    reportsUpTo(Kind::Touch);
    // Each step up must raise the value before the next one is sent, so that the moves can't merge
    // into one change.
    for (const char* step : {"-10", "-20", "-30"}) {
        const double last = valueOf("Feedback");
        xdotool(std::string("mousemove_relative -- 0 ") + step);
        ASSERT_TRUE(eventually([&] { return valueOf("Feedback") > last; }));
    }
    xdotool("mouseup 1");

    const std::span gesture = reportsUpTo(Kind::Release);
    // Touch, Release and at least two values between them. It has to stop the test, as `size() -
    // 2` below would wrap around for fewer than two reports.
    ASSERT_GE(gesture.size(), 4U);
    EXPECT_THAT(reports, Each(Field(&host::Report::id, idOf("Feedback"))));
    EXPECT_EQ(gesture.front().kind, Kind::Touch);
    EXPECT_EQ(gesture.back().kind, Kind::Release);
    for (const host::Report& report : gesture.subspan(1, gesture.size() - 2))
        EXPECT_THAT(report.kind, AnyOf(Kind::SetValue, Kind::CurrentValue));
}

TEST_F(Editor, ShowsMetersAndAutomationWithoutTakingThemForEdits)
{
    const Playing playing(track);
    EXPECT_TRUE(becomesTrue("ui.paramInputLevelMono.value > 0 && ui.paramOutputLevelMono.value > 0"));
    linger();
    EXPECT_FALSE(editor->evaluate("header.currentPresetIsModified").toBool());

    track.instance.setParameter("Feedback", 0.75);
    EXPECT_TRUE(becomesTrue("ui.paramFeedback.value === 0.75"));
    linger();
    // Neither meters nor automation may leave a Touch, SetValue or Release behind.
    EXPECT_THAT(track.instance.journal().take(), Each(Field(&host::Report::kind, Kind::CurrentValue)));
}

TEST_F(Editor, OffersAClickOnAControlToTheHostWhichMayKeepIt)
{
    choose("fileMenu", "150%");
    ASSERT_TRUE(takesSize({1308, 568}));
    std::vector<host::ParameterClick> offered;
    editor->view().onParameterClick = [&](const host::ParameterClick& click) {
        offered.push_back(click);
        // True keeps the click for the host, so Mix must not appear among the reports below.
        return click.id == idOf("Mix");
    };

    xdotool(editor->moveTo("name", "Mix") + " keydown alt click 1");
    // Press and release are both expected with Alt, so it goes up only after both were offered.
    ASSERT_TRUE(eventually([&] { return offered.size() >= 2; }));
    xdotool("keyup alt mousemove " + std::to_string(corner.x + 200) + ' ' + std::to_string(corner.y + 20) +
            " click 1 " + editor->moveTo("name", "Feedback") + " click 1");

    EXPECT_THAT(reportsUpTo(Kind::Release), Each(Field(&host::Report::id, idOf("Feedback"))));
    EXPECT_THAT(offered, ElementsAre(FieldsAre(idOf("Mix"), true, AAX_ModifierAlt),
                                     FieldsAre(idOf("Mix"), false, AAX_ModifierAlt),
                                     FieldsAre(idOf("Feedback"), true, 0), FieldsAre(idOf("Feedback"), false, 0)));
}

TEST_F(Editor, LeavesKeysToTheHostUnlessADialogHasThem)
{
    std::vector<int> pressed;
    std::vector<int> released;
    editor->view().onKey = [&](int key, bool down) { (down ? pressed : released).push_back(key); };
    const auto hostGets = [&](const std::string& keys, int last) {
        xdotool("key " + keys);
        return eventually([&] { return !released.empty() && released.back() == last; });
    };

    // The click gives the editor's window the focus.
    click("name", "Mix");
    ASSERT_TRUE(eventually([this] { return editor->window().isActive(); }));
    EXPECT_TRUE(hostGets("space", VK_SPACE));

    choose("fileMenu", "Save As...");
    ASSERT_TRUE(becomesTrue("editor.keyboardGrabEnabled"));
    // The dialog keeps the letters and the space. Shift comes last and marks the end: once the
    // host has its release, the keys before it have had their turn.
    EXPECT_TRUE(hostGets("a space b shift", VK_SHIFT));
    EXPECT_NE(editor->findVisible("text", "a b"), nullptr);
    xdotool("key Escape");
    ASSERT_TRUE(becomesTrue("!editor.keyboardGrabEnabled"));

    editor->evaluate("header.loadPreset('no such file', true)");
    ASSERT_TRUE(becomesTrue("dialogVisible && editor.keyboardGrabEnabled"));
    // The error's OK button has the focus, and Return reaches the dialog through it.
    EXPECT_TRUE(eventually([this] {
        const QQuickItem* focused = editor->window().activeFocusItem();
        return focused && focused->property("text") == "OK";
    }));
    xdotool("key Return");
    ASSERT_TRUE(becomesTrue("!dialogVisible && !editor.keyboardGrabEnabled"));

    EXPECT_TRUE(hostGets("c", 'C'));
    EXPECT_THAT(pressed, ElementsAre(VK_SPACE, VK_SHIFT, 'C'));
}

TEST_F(Editor, ClosingInMidGestureEndsIt)
{
    const Playing playing(track);
    xdotool(editor->moveTo("name", "Mix") + " mousedown 1 mousemove_relative 0 10");
    reportsUpTo(Kind::Touch);
    // The button is still down here, so the Release has to come from closing. The mouseup then
    // frees the pointer.
    editor.reset();
    xdotool("mouseup 1");
    EXPECT_THAT(reportsUpTo(Kind::Release), Contains(Field(&host::Report::kind, Kind::Release)).Times(1));
}

TEST_F(Editor, SurvivesTheEndOfTheHostsWindow)
{
    const Playing playing(track);
    // Destroying the host's window takes the editor's child window with it, while the editor
    // object lives on and is asked for another frame.
    DestroyWindow(editor->view().window());
    editor->window().update();
    linger();
    editor.emplace(module.effect(), track.instance, corner);
    EXPECT_TRUE(editor->waitForFirstFrame());
}

TEST_F(Editor, TwoInstancesOpenAndCloseWhilePlayingAndLeaveNothingBehind)
{
    Track second(module);
    const Playing playing[] = {Playing(track), Playing(second)};
    std::optional<OpenEditor> other;
    // A QPointer becomes null when its object is destroyed, so these show whether each engine has
    // gone without keeping it alive.
    std::vector<QPointer<QObject>> engines;
    for (int round = 0; round < 20; ++round) {
        // Each opens and closes beside the other. Most go before they have drawn anything.
        std::optional<OpenEditor>& reopened = round % 2 == 0 ? other : editor;
        // Even rounds reopen the second track's editor at the top, odd rounds the first track's
        // 500 pixels below. `emplace` closes the previous editor of that track first.
        reopened.emplace(module.effect(), (round % 2 == 0 ? second : track).instance, POINT{0, round % 2 * 500});
        engines.emplace_back(qmlEngine(&reopened->root()));
        // Rounds 0, 7 and 14 wait for a frame, which covers both tracks.
        if (round % 7 == 0)
            ASSERT_TRUE(reopened->waitForFirstFrame());
        else
            host::dispatchPendingMessages();
    }
    other.reset();
    editor.reset();
    EXPECT_TRUE(eventually([&] { return std::ranges::all_of(engines, &QPointer<QObject>::isNull); }));
    EXPECT_THAT(QGuiApplication::allWindows(), IsEmpty());
}

} // namespace
