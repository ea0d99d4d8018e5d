/*
 * Checks that an editor created through a host request stays linked to its instance's preset
 * handler exactly as long as it lives, and that repeating a view mode sends no second signal.
 */
#include "RunningModule.h"

#include <fxf/app/EditorQt.h>

#include <ab/aax/Requests.h>
#include <uia/Application.h>

namespace KV::FXF::APP {
namespace {

using ProductEditor = RunningModule;

TEST_F(ProductEditor, IsLinkedToItsInstanceForItsLifetimeAndAnnouncesANewViewModeOnce)
{
    ASSERT_TRUE(start());
    insert();
    AAX::EditorRequest request{.instrument = &audioClass()};
    UIA::Application::getInstance()->sendEvent(AAX::EditorRequest::event, &request);
    // The request hands back a raw pointer, and the test takes ownership so that it can end the
    // editor's life itself.
    std::unique_ptr<AB::Editor> editor(request.editor);
    EditorQt* linked = audioClass().getPresetHandler().getEditor();
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked, editor.get());

    int changes = 0;
    QObject::connect(linked, &EditorQt::KPIViewModeChanged, [&changes] { ++changes; });
    editor->setKPIViewMode(AB::Editor::CompactView);
    editor->setKPIViewMode(AB::Editor::CompactView);
    EXPECT_EQ(changes, 1);

    editor.reset();
    // `linked` dangles from here on, so the handler is asked again instead.
    EXPECT_EQ(audioClass().getPresetHandler().getEditor(), nullptr);
}

} // namespace
} // namespace KV::FXF::APP
