/*
 * Runs an editor that paints one colour inside a host's window on a virtual display, and checks
 * the screen, the window sizes and the editor's own records. open() leads to makeEditor, which
 * creates the PaintedEditor and leaves a pointer to it in the fixture. That editor is deleted with
 * its view, so the pointer must not be used afterwards; what has to outlast it goes into the
 * fixture's list of calls. Painting and input arrive through the message loop, so the tests run
 * messages until the effect shows.
 */
#include "TestPlugIn.h"

#include <ab/EditorController.h>
#include <ab/NativeEditor.h>
#include <ab/aax/EffectGUI.h>
#include <ab/aax/Parameter.h>

#include <host/Error.h>
#include <host/View.h>
#include <support/Desktop.h>
#include <support/VirtualDisplay.h>
#include <uia/Initialize.h>
#include <windows/Dpi.h>
#include <windows/Input.h>
#include <windows/Placement.h>
#include <windows/SimulatedMonitors.h>

namespace KV::AAX {
namespace {

using namespace testing;
using Highlight = AB::Editor::Highlight;

constexpr POINT corner{300, 200};
constexpr std::uint32_t orange = 0xFF8000;
constexpr std::uint32_t teal = 0x008080;

/// One colour all over. Its left half is the control of slot 2.
struct PaintedEditor : AB::NativeEditor {
    using NativeEditor::NativeEditor;
    // The list belongs to the fixture and has to outlive the editor.
    ~PaintedEditor() override { calls->emplace_back("deleted"); }

    void open() override { calls->emplace_back("open"); }
    void show() override { calls->emplace_back("show"); }
    void close() override { calls->emplace_back("close"); }
    void hide() override { calls->emplace_back("hide"); }
    void setSize(const GP::Size&) override { calls->emplace_back("setSize"); }

    GP::Size getSize() const override { return size; }
    bool tracksWindowSize() const override { return scales; }
    void setScale(float newScale) override { scale = newScale; }
    void windowSizeChanged(const GP::Size& now) override { windowSizes.push_back(now); }
    // With a width of 200, x from 0 to 99 is slot 2, and from 100 on there is no control.
    int controlIndexAt(const GP::Point& point) const override { return point.x < size.width / 2 ? 2 : noControl; }
    void setControlHighlight(int slot, Highlight shown) override { highlights.emplace_back(slot, shown); }

    // Reading the region also empties it, so one assignment to dirty asks for one redraw.
    UIA::Region takeDirtyRegion() override { return {{}, std::exchange(dirty, {})}; }

    void draw(UIA::Picture& picture, const UIA::Region&) override
    {
        std::ranges::fill(picture.pixels(), 0xFF000000 | colour);
        pictureSize = {picture.width(), picture.height()};
    }

    bool onEvent(int type, void* data) override
    {
        if (type == UIA::Event::MouseButton)
            clicks.push_back(*static_cast<UIA::MouseEventData*>(data));
        // The handler is moved out of the member before it runs, because it may delete this
        // editor. Nothing after the call touches a member.
        if (type == UIA::Event::KeyDown && onKeyDown)
            std::exchange(onKeyDown, nullptr)();
        return false;
    }

    std::vector<std::string>* calls = nullptr;
    GP::Size size{200, 100};
    bool scales = false;
    std::uint32_t colour = orange;
    GP::Rect dirty;
    std::function<void()> onKeyDown;

    float scale = 0;
    GP::Size pictureSize;
    std::vector<GP::Size> windowSizes;
    std::vector<UIA::MouseEventData> clicks;
    std::vector<std::pair<int, Highlight>> highlights;
};

struct NativeEditorView : PlugInTest {
    NativeEditorView()
    {
        UIA::initialize();
        insert();
        makeEditor = [this](AB::IInstrument* owner) {
            editor = new PaintedEditor(owner);
            editor->calls = &calls;
            // Read when an editor is created, so a test must set it before open().
            editor->scales = scales;
            return editor;
        };
    }

    ~NativeEditorView() override
    {
        // The editor closes along with the view, so this has to happen while UIA is still
        // initialised and the instance of the base class still exists.
        view.reset();
        UIA::shutdown();
    }

    // If a view is still open, emplace() destroys it before it builds the new one.
    void open() { view.emplace(describe(), *instance, host::ViewOptions{corner}); }
    HWND child() const { return editor->getController()->getWindow()->getNativeHandle(); }

    static GP::Size clientSizeOf(HWND window)
    {
        RECT rect{};
        GetClientRect(window, &rect);
        return {rect.right, rect.bottom};
    }

    static bool showsAt(int x, int y, std::uint32_t colour)
    {
        // Painting happens some time after the change that causes it, so the pixel is read again
        // and again while messages run.
        return host::runMessagesUntil([=] { return support::screenPixel(corner.x + x, corner.y + y) == colour; });
    }

    static std::string moveTo(int x, int y)
    {
        return "mousemove " + std::to_string(corner.x + x) + ' ' + std::to_string(corner.y + y);
    }

    // As a member it exists before the constructor body initialises UIA, and it goes after the
    // destructor body has shut UIA down.
    support::VirtualDisplay display;
    std::vector<std::string> calls;
    bool scales = false;
    PaintedEditor* editor = nullptr;
    std::optional<host::View> view;
};

TEST_F(NativeEditorView, IsAChildOfTheHostsWindowAndShowsItsPicture)
{
    open();
    char16_t className[64]{};
    GetClassNameW(child(), className, std::ssize(className));
    EXPECT_TRUE(WideStringView(className).starts_with(u"KVVSTChildWindow"));
    EXPECT_EQ(GetParent(child()), view->window());
    EXPECT_EQ(GetWindowLongPtrW(child(), GWL_STYLE), 0x52010000);
    EXPECT_EQ(GetWindowLongPtrW(child(), GWL_EXSTYLE), 0x10000);
    EXPECT_EQ(clientSizeOf(child()), editor->size);
    EXPECT_EQ(clientSizeOf(view->window()), editor->size);
    // 199, 99 is the last pixel of the 200 by 100 picture.
    EXPECT_TRUE(showsAt(199, 99, orange));

    editor->colour = teal;
    editor->dirty = {0, 0, 200, 100};
    EXPECT_TRUE(showsAt(0, 0, teal));

    // Kept here because child() goes through the editor, which is deleted with the view.
    HWND window = child();
    view.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_THAT(calls, ElementsAre("open", "show", "close", "hide", "deleted"));
}

TEST_F(NativeEditorView, TakesTheHostsWindowAlongWhenItGrows)
{
    open();
    editor->size = {320, 150};
    editor->getController()->resizeWindow(editor->size);
    EXPECT_EQ(clientSizeOf(view->window()), editor->size);
    EXPECT_EQ(editor->pictureSize, editor->size);
    EXPECT_TRUE(showsAt(319, 149, orange));
}

TEST_F(NativeEditorView, ScalesItsWindowAndItsClicksAt120DpiOnlyIfItAsksTo)
{
    // 120 dpi is 120 / 96 = 1.25 times the normal size, so a scaling editor of 200 by 100 gets a
    // window of 250 by 125. The monitors have to be in place before the window opens.
    const windows::SimulatedMonitors monitors({{{0, 0, 2560, 1440}, {0, 0, 2560, 1440}, 120}});
    open();
    EXPECT_EQ(clientSizeOf(child()), (GP::Size{200, 100}));

    scales = true;
    open();
    EXPECT_EQ(clientSizeOf(child()), (GP::Size{250, 125}));
    // The controller still answers in logical units, although the window itself has grown.
    EXPECT_EQ(editor->getController()->getWindowSize(), (GP::Size{200, 100}));

    // Without whole-number scaling the picture stays at its logical size, and is stretched.
    editor->getController()->dpiChanged(true);
    EXPECT_EQ(editor->scale, 1.0f);
    EXPECT_EQ(editor->pictureSize, (GP::Size{200, 100}));
    SetWindowPos(view->window(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(showsAt(249, 124, orange));

    // The click is made in screen pixels and arrives in logical ones: 200 / 1.25 = 160 and 100 /
    // 1.25 = 80.
    support::xdotool(moveTo(200, 100) + " click 1");
    ASSERT_TRUE(host::runMessagesUntil([this] { return !editor->clicks.empty(); }));
    EXPECT_THAT(editor->clicks[0], FieldsAre(160, 80, _, _, _));

    float doubled = 2.0f;
    editor->getController()->getWindow()->sendEvent(UIA::Event::PictureScaleChanged, &doubled);
    EXPECT_EQ(editor->pictureSize, (GP::Size{400, 200}));
}

TEST_F(NativeEditorView, HearsOfItsWindowsSizeOnlyFromTwoPixelsUp)
{
    scales = true;
    open();
    // 201 by 101 is one pixel off the 200 by 100 told on opening, and the editor does not hear of
    // it. 202 by 100 is one pixel off 201 by 101 as well, but it is measured against the size last
    // told, from which it differs by two.
    for (const GP::Size size : {GP::Size{201, 101}, GP::Size{202, 100}}) {
        editor->getController()->resizeWindow(size);
        editor->getController()->checkWindowSize();
        EXPECT_EQ(clientSizeOf(view->window()), size);
    }
    EXPECT_THAT(editor->windowSizes, ElementsAre(GP::Size{200, 100}, GP::Size{202, 100}));
}

TEST_F(NativeEditorView, OffersClicksOnAControlToTheHostFirst)
{
    open();
    std::vector<host::ParameterClick> offered;
    view->onParameterClick = [&offered](const host::ParameterClick& click) {
        offered.push_back(click);
        // True claims the click for the host, here when a modifier key or the secondary button is
        // down.
        return click.modifiers != 0;
    };
    // Three clicks: a right click with Shift and Ctrl at 20, on the control, which the host
    // claims; a plain one at 60, also on the control, which it is offered and declines; and one at
    // 150, beside the control, which it is not offered.
    support::xdotool(moveTo(20, 20) + " keydown shift keydown ctrl click 3 keyup ctrl keyup shift " + moveTo(60, 20) +
                     " click 1 " + moveTo(150, 20) + " click 1");
    // Press and release of the two clicks that get through.
    ASSERT_TRUE(host::runMessagesUntil([this] { return editor->clicks.size() >= 4; }));

    constexpr std::uint32_t held = AAX_ModifierShift | AAX_ModifierCommand | AAX_ModifierSecondaryButton;
    EXPECT_THAT(offered, ElementsAre(FieldsAre("0002", true, held), FieldsAre("0002", false, held),
                                     FieldsAre("0002", true, 0), FieldsAre("0002", false, 0)));
    EXPECT_THAT(editor->clicks, Each(Field(&UIA::MouseEventData::x, AnyOf(60, 150))));
}

TEST_F(NativeEditorView, MayBeClosedFromItsOwnHandlerOrLoseItsParentFirst)
{
    open();
    // Destroys the view, and the editor with it, while the editor's window is still handling the
    // key.
    editor->onKeyDown = [this] { view.reset(); };
    editor->getController()->setKeyboardFocus(true);
    support::xdotool("key a");
    EXPECT_TRUE(host::runMessagesUntil([this] { return !view; }));

    open();
    DestroyWindow(view->window());
    // The child window went with its parent, but the editor lives on until the view is reset.
    EXPECT_EQ(child(), nullptr);
    view.reset();
    EXPECT_EQ(std::ranges::count(calls, "deleted"), 2);
}

TEST_F(NativeEditorView, TranslatesTheHostsHighlights)
{
    open();
    for (const std::int32_t colour : {0, 1, 2, 3, 4})
        view->plugIn().SetControlHighlightInfo("0001", true, colour);
    // Switching off gives highlight 0 whatever the colour, as colour 4 does when switched on. The
    // parameter still keeps the 2, as checked below.
    view->plugIn().SetControlHighlightInfo("0003", false, 2);
    // Neither id belongs to a slot, so the call succeeds without the editor being told.
    for (const std::string_view id : {std::string_view(AAX_MasterBypassId), std::string_view("none")})
        EXPECT_EQ(view->plugIn().SetControlHighlightInfo(id, true, 1), AAX_Result::Success);

    EXPECT_THAT(editor->highlights, ElementsAre(Pair(1, Highlight{2}), Pair(1, Highlight{4}), Pair(1, Highlight{1}),
                                                Pair(1, Highlight{3}), Pair(1, Highlight{0}), Pair(3, Highlight{0})));
    EXPECT_EQ(dynamic_cast<Parameter&>(instance->parameter("0003")).getHighlightColour(), 2);
}

TEST_F(NativeEditorView, AnswersTheHostOnlyWhileThereIsAnEditor)
{
    EffectGUI gui;
    AAX_Point size;
    EXPECT_EQ(gui.GetViewSize(size), AAX_Result::NullObject);
    EXPECT_EQ(gui.SetControlHighlightInfo("0001", true, 0), AAX_Result::NullObject);

    gui.Initialize(instance->services(), &instance->plugIn());
    EXPECT_EQ(gui.GetViewSize(size), AAX_Result::Success);
    EXPECT_EQ(size, (AAX_Point{.vertical = 100, .horizontal = 200}));

    // This editor was asked for its size but never opened, so it is deleted without a close or
    // hide before.
    gui.SetViewContainer(nullptr);
    EXPECT_THAT(calls, ElementsAre("deleted"));
    EXPECT_EQ(gui.GetViewSize(size), AAX_Result::NullObject);

    makeEditor = [](AB::IInstrument*) { return nullptr; };
    EXPECT_THROW(open(), host::Error);
}

} // namespace
} // namespace KV::AAX
