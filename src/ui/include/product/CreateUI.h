#pragma once

// How the plug-in gets at the product's UI object. GUI thread only.

namespace KV::FXF::COMP {
class IQmlEditor;
}

namespace KV::FXFDELAYZR::COMP {

class FXFDelayZR;
class FXFDelayZRUI;

/// "FXFDelayZRUI" of the module FXFDelayZR 0.1, then the framework's types. Later calls do nothing.
void registerQmlTypes();

/// What the component's UI factory does: builds the UI object as a child of the editor, has the editor open the scene
/// on it, and hands it to the component. Null for an editor without a plug-in instance.
FXFDelayZRUI* createUI(FXFDelayZR& component, FXF::COMP::IQmlEditor& editor);

} // namespace KV::FXFDELAYZR::COMP
