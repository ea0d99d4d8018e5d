/*
 * Creates, shows and drops the editor as the host opens and closes its view. `CreateViewContents`
 * gets an editor from the application and parks it in `waitingEditor`; `CreateViewContainer` moves
 * it into a window, and `DeleteViewContainer` destroys whichever of the two exists. `getEditor`
 * hides that handover, so size and highlight calls work before and after the window opens.
 */
#include <ab/aax/EffectGUI.h>

#include "EditorInterface.h"

#include <ab/aax/Parameter.h>
#include <ab/aax/Parameters.h>
#include <ab/aax/Requests.h>

#include <uia/Application.h>

namespace KV::AAX {

namespace {

using Highlight = AB::Editor::Highlight;

// The host's number is an index into the table: a highlighted 1 gives blue, while -1, 4 or a
// control that is not highlighted gives none.
Highlight highlightOf(bool highlighted, std::int32_t hostColour)
{
    constexpr Highlight byHostColour[] = {Highlight::Red, Highlight::Blue, Highlight::Green, Highlight::Yellow};
    const bool known = hostColour >= 0 && hostColour < std::ssize(byHostColour);
    return highlighted && known ? byHostColour[hostColour] : Highlight::None;
}

} // namespace

// Defined here because the header only declares the editor types, and destroying the owning
// pointers needs them complete.
EffectGUI::EffectGUI() = default;
EffectGUI::~EffectGUI() = default;

Parameters* EffectGUI::getParameters() const
{
    return dynamic_cast<Parameters*>(GetEffectParameters());
}

AB::Editor* EffectGUI::getEditor() const
{
    return editorWindow ? editorWindow->getEditor() : waitingEditor.get();
}

void EffectGUI::CreateViewContents()
{
    const Parameters* parameters = getParameters();
    UIA::Application* application = UIA::Application::getInstance();
    // An editor that exists already is kept, so a repeated call does not ask for a second one.
    if (getEditor() != nullptr || parameters == nullptr || application == nullptr)
        return;
    EditorRequest request{.instrument = parameters->getInstrument()};
    application->sendEvent(EditorRequest::event, &request);
    // Takes ownership of the answer. Without one the pointer stays null, and no window is made
    // later.
    waitingEditor.reset(request.editor);
}

void EffectGUI::CreateViewContainer()
{
    if (waitingEditor)
        editorWindow = std::make_unique<EditorInterface>(*this, std::move(waitingEditor));
}

void EffectGUI::DeleteViewContainer()
{
    editorWindow.reset();
    waitingEditor.reset();
}

AAX_Result EffectGUI::GetViewSize(AAX_Point& size) const
{
    const AB::Editor* editor = getEditor();
    if (editor == nullptr)
        return AAX_Result::NullObject;

    GP::Size found = editor->getSize();
    // For an open editor that tracks its window, the window's size wins over the editor's own
    // unless it is empty. Only in this case is an empty size refused.
    if (editorWindow && editor->tracksWindowSize()) {
        if (const GP::Size windowSize = editorWindow->getWindowSize(); windowSize != GP::Size{})
            found = windowSize;
        if (found == GP::Size{})
            return AAX_Result::NullObject;
    }
    size = toHostSize(found);
    return AAX_Result::Success;
}

AAX_Result EffectGUI::SetControlHighlightInfo(std::string_view id, bool highlighted, std::int32_t colour)
{
    AB::Editor* editor = getEditor();
    const Parameters* parameters = getParameters();
    if (editor == nullptr || parameters == nullptr)
        return AAX_Result::NullObject;

    // Position 0 is the bypass, so position 3 is slot 2. The bypass and an unknown identifier both
    // end up as slot -1, which has no parameter and is skipped with success.
    const int slot = static_cast<int>(parameters->GetParameterManager().GetPosition(id).value_or(0)) - 1;
    if (Parameter* parameter = parameters->getSlotParameter(slot)) {
        parameter->setHighlightColour(colour);
        editor->setControlHighlight(slot, highlightOf(highlighted, colour));
    }
    return AAX_Result::Success;
}

std::unique_ptr<AAX_Interface> createEffectGUI()
{
    return std::make_unique<EffectGUI>();
}

} // namespace KV::AAX
