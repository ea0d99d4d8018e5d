#pragma once

// The events with which the binding asks the application for an instance and for an editor, and their payloads. They
// are sent on the main thread.

#include <ab/InterfaceAAX.h>

namespace KV::AB {
class Editor;
}

namespace KV::AAX {

struct PlugInRequest {
    static constexpr int event = 110001;

    /// The answer, activated.
    std::unique_ptr<AB::InterfaceAAX> instance;
    const PlugInTypeInfo* type = nullptr;
};

struct EditorRequest {
    static constexpr int event = 101001;

    AB::IInstrument* instrument = nullptr;
    /// The answer, which the sender owns from then on; null when there is no editor.
    AB::Editor* editor = nullptr;
};

} // namespace KV::AAX
