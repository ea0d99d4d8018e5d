/*
 * Drives drags with simulated mouse and keyboard input and checks what the source, the target and
 * the readers of the dropped data see. Starting a drag blocks until it ends, so drag() first
 * presses the button in the source window, queues the rest of the input and only then starts.
 * During the loop the target's DragOver handler chooses the effect, and Drop hands the event to
 * take(), which reads text, files and object into the fixture. The source collects the outcome of
 * each drag in results, in order, so tests with several drags compare the whole list.
 */
#include "OnScreen.h"

#include <uia/DragData.h>
#include <uia/FileListClipBoardFormat.h>
#include <uia/StartDrag.h>
#include <uia/TextClipBoardFormat.h>

#include <QDropEvent>
#include <QTimer>
#include <QWindow>

using namespace KV::UIA;
using namespace support;
using testing::ElementsAre;

namespace {

const std::string toSource = "mousemove 150 150 ";
const std::string toTarget = "mousemove 430 140 ";
const std::string toNowhere = "mousemove 900 900 ";
const std::string release = "mouseup 1";

struct Dragged {
    void* firstWord;
    std::uint64_t typeKey;
};

struct DragAndDrop : OnScreen {
    DragAndDrop()
    {
        window.data.features = target->data.features = Window::CreateData::DropTarget;
        window.open({100, 100, 300, 300});
        target->open({400, 100, 600, 300});
        window.collect(Event::DragEnded, results);
        accept(window);
        accept(*target);
        text.setText("Grüße");
        files.files = {u"/a b", u"/ö"};
    }

    void accept(TestWindow& receiver)
    {
        receiver.on<DragEventData>(Event::DragOver, [&receiver](DragEventData& event) {
            // The modifiers are read anew at each DragOver, so pressing Shift in the middle of a
            // drag turns Copy into Move.
            event.acceptedEffect = event.modifiers & Modifier::Shift ? DropEffect::Move : DropEffect::Copy;
            event.acceptingTarget = &receiver;
        });
        receiver.on<DragEventData>(Event::Drop, [this](DragEventData& event) { take(event); });
    }

    void take(const DragEventData& event)
    {
        // Positions are relative to the receiving window: a release at screen 430,140 over the
        // target at 400,100 gives 30,40.
        droppedAt = {event.x, event.y};
        droppedText = delegate.getText(event);
        droppedFiles = delegate.getFileList(event);
        droppedObject = delegate.getInternalObject(event, object->typeKey);
        // A neighbouring key must not match, which shows that the object is found by its type key
        // and not merely by being there.
        EXPECT_FALSE(delegate.hasInternalObject(event, object->typeKey + 1));
    }

    /// Presses the button in the source window, starts the drag and plays the user's part inside its loop.
    void drag(const std::function<void()>& start, const std::string& input)
    {
        // The count is taken before the press because a test may drag several times; waiting for
        // one more event cannot be satisfied by an earlier click.
        const int before = window.count(Event::MouseButton);
        xdotool(toSource + "mousedown 1");
        ASSERT_TRUE(window.receives(Event::MouseButton, before + 1));
        // This must be queued before start(), which does not return until the drag is over. The
        // captured reference stays valid because the task runs inside that call.
        layer.app().executeAsync([&] { xdotool(input); });
        start();
    }

    void drag(const ClipBoardFormat& format, const std::string& input, const DragImage* image = nullptr)
    {
        drag([&] { startDrag(&window, format, DropEffect::Copy | DropEffect::Move, image, [this] { ++ends; }); },
             input);
    }

    IDragDropDelegate& delegate = IDragDropDelegate::instance();
    std::unique_ptr<TestWindow> target = std::make_unique<TestWindow>();
    TextClipBoardFormat text;
    FileListClipBoardFormat files;
    std::shared_ptr<Dragged> object =
        std::make_shared<Dragged>(Dragged{nullptr, delegate.makeInternalTypeKey("Dragged")});

    std::vector<std::int32_t> results;
    int ends = 0;
    KV::GP::Point droppedAt;
    std::optional<std::string> droppedText;
    std::optional<std::vector<std::u16string>> droppedFiles;
    void* droppedObject = nullptr;
};

TEST_F(DragAndDrop, CarriesTextAndFilesToAnotherWindow)
{
    drag(text, toTarget + release);
    EXPECT_EQ(droppedText, "Grüße");
    EXPECT_EQ(droppedFiles, std::nullopt);
    EXPECT_EQ(droppedAt, (KV::GP::Point{30, 40}));
    // The drag begins over the source, so the source is left once; the target is left too,
    // although it took the drop.
    EXPECT_EQ(window.count(Event::DragLeft), 1);
    EXPECT_EQ(target->count(Event::DragLeft), 1);
    EXPECT_EQ(window.count(Event::CaptureLost), 1);

    // Shift goes down after the pointer has reached the target and before the release, so this
    // drag ends as Move where the first ended as Copy.
    drag(files, toTarget + "keydown shift " + release + " keyup shift");
    EXPECT_EQ(droppedFiles, files.files);
    EXPECT_THAT(results, ElementsAre(DropEffect::Copy, DropEffect::Move));
    EXPECT_EQ(ends, 2);
}

TEST_F(DragAndDrop, ReportsEscapeAndAMissingTarget)
{
    drag(text, toNowhere + release);
    drag(text, toTarget + "key Escape " + release);
    // The release over no target yields 0x80 and Escape yields 0x40. The release after Escape only
    // frees the button and must not cause a Drop.
    EXPECT_THAT(results, ElementsAre(0x80, 0x40));
    EXPECT_EQ(target->count(Event::Drop), 0);
    EXPECT_EQ(target->count(Event::DragLeft), 1);
}

TEST_F(DragAndDrop, AnObjectDropsOnlyOnItsOwnWindowAndIsHeldMeanwhile)
{
    const auto start = [&] {
        // The end callback counts only if someone besides the test still shares the object at that
        // moment. Afterwards the use count must be back at 1, so the drag has let go of it.
        delegate.startInternalDragFrom(&window, object, DropEffect::Copy, &window, nullptr,
                                       [&] { ends += int(object.use_count() > 1); });
    };
    drag(start, toTarget + release);
    // The object is restricted to the source window, so the other window is not even asked and the
    // drag ends with 0x80.
    EXPECT_EQ(target->count(Event::DragOver), 0);
    drag(start, "mousemove 200 200 " + release);
    EXPECT_EQ(droppedObject, object.get());
    EXPECT_THAT(results, ElementsAre(0x80, DropEffect::Copy));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(object.use_count(), 1);
}

TEST_F(DragAndDrop, ATargetThatOnlyScrollsIsLeftWithoutADrop)
{
    Recording<EventTarget> scroller;
    target->on<DragEventData>(Event::DragOver, [&](DragEventData& event) {
        // Scroll alone does not permit a drop, so the release ends the drag with 0x80 and the
        // further target is told that it was left.
        event.acceptedEffect = DropEffect::Scroll;
        event.furtherTargets = {&scroller};
    });
    drag(text, toTarget + release);
    EXPECT_THAT(scroller.events, ElementsAre(Event::DragLeft));
    EXPECT_THAT(scroller.notifications, ElementsAre(Event::DragOver, Event::DragLeft));
    EXPECT_THAT(results, ElementsAre(0x80));
}

TEST_F(DragAndDrop, ATargetMayBeDeletedByItsOwnHandler)
{
    for (const int type : {Event::Drop, Event::DragOver}) {
        // Deleting in Drop still reports Copy, since DragOver had accepted before. Deleting in
        // DragOver leaves no accepted effect, hence 0x80.
        target->handlers[type] = [&](void*) { return target.reset(), true; };
        drag(text, toTarget + release);
        ASSERT_EQ(target, nullptr);
        target = std::make_unique<TestWindow>();
        // The source's data carries the DropTarget feature over to the new window, without which
        // the second round would reach no handler.
        target->data = window.data;
        target->open({400, 100, 600, 300});
    }
    EXPECT_THAT(results, ElementsAre(DropEffect::Copy, 0x80));
}

TEST_F(DragAndDrop, TheImageHangsAtItsHotSpotAndDoesNotHideTheTarget)
{
    paintHalves({40, 20}, 0xFF00FF00, 0xFFFF0000);
    // With the pointer at 430,140 the hot spot puts the picture's corner at 405,130. Its colours
    // meet at x 425 and its last row is 149, so the two pixels read below lie on either side of
    // that edge.
    const DragImage image{&picture, 25, 10};
    for (const bool alpha : {false, true}) {
        picture.setHasAlpha(alpha);
        std::vector<std::uint32_t> seen;
        target->on<DragEventData>(Event::DragOver, [&](DragEventData&) {
            // The pixels are read after the handler has returned. DragOver may come repeatedly, so
            // only the first task reads them and releases the button, which is why the input
            // passed to drag() has no release.
            layer.app().executeAsync([&] {
                if (seen.empty()) {
                    seen = {screenPixel(424, 130), screenPixel(425, 149)};
                    xdotool(release);
                }
            });
        });
        drag(text, toTarget, &image);
        // Tasks still queued refer to this round's local variables and have to run before those go
        // out of scope.
        runPendingMessages();
        EXPECT_THAT(seen, ElementsAre(0x00FF00, 0xFF0000)) << alpha;
    }
}

/// Takes whatever is dropped on it.
struct QtTarget : QWindow {
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop)
            return QWindow::event(event);
        auto& drag = static_cast<QDropEvent&>(*event);
        drag.acceptProposedAction();
        // Qt's drag loop also blocks, so the release is sent from within it, once per drag, after
        // the first move has been answered.
        if (event->type() == QEvent::DragMove && !std::exchange(released, true))
            QTimer::singleShot(0, [] { xdotool(release); });
        if (event->type() == QEvent::Drop)
            onDrop(DragData(drag.mimeData()));
        return true;
    }

    // dragInView() waits for this mark before it starts a drag.
    void mousePressEvent(QMouseEvent*) override { InputRoute::markDeliveredToQt(); }

    bool released = false;
    std::function<void(const DragData&)> onDrop;
};

TEST_F(DragAndDrop, TheQtRoadCarriesTheSameData)
{
    QtTarget view;
    view.setGeometry(700, 100, 200, 200);
    view.show();
    ASSERT_TRUE(runUntil([&] { return view.isExposed(); }));
    view.onDrop = [&](const DragData& data) {
        DragEventData event;
        event.data = &data;
        take(event);
    };
    const auto dragInView = [&](const std::function<void()>& start) {
        InputRoute::reset();
        xdotool("mousemove 750 150 mousedown 1");
        ASSERT_TRUE(runUntil(InputRoute::wasDeliveredToQt));
        // Without this reset the second drag would never be released.
        view.released = false;
        QTimer::singleShot(0, [] { xdotool("mousemove 800 200"); });
        start();
    };
    paintHalves({8, 8}, 0, 0);

    dragInView([&] {
        delegate.startTextDrag("Grüße", DropEffect::Copy, std::make_shared<DragImage>(DragImage{&picture}),
                               [&] { ++ends; });
    });
    EXPECT_EQ(droppedText, "Grüße");
    dragInView([&] {
        FileListClipBoardFormat list;
        list.files = files.files;
        startDrag(&window, list, DropEffect::Copy, nullptr, nullptr);
    });
    EXPECT_EQ(droppedFiles, files.files);
    dragInView([&] { delegate.startInternalDrag(object, DropEffect::Copy, nullptr, nullptr, nullptr); });
    EXPECT_EQ(droppedObject, object.get());
    EXPECT_EQ(ends, 1);
    // No DragEnded reaches the window on this road, even where it is named as the source; only the
    // callback given to the first drag reports an end.
    EXPECT_TRUE(results.empty());
}

} // namespace
