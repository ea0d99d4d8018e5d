#pragma once

#include <uia/IDragDropDelegate.h>

#include <cstdint>
#include <memory>
#include <string>

namespace KV::UIA {

namespace PlugInFormat {
enum Code : std::int32_t { Undefined = 0, Standalone = 1, Vst = 2, Vst3 = 3, AudioUnit = 5, Aax = 8 };
}

/// What kind of program this process is running us as. Written on the GUI thread when the application is constructed.
struct PlugInFormatInfo {
    std::int32_t format = PlugInFormat::Undefined;
    std::unique_ptr<IDragDropDelegate> dragDropDelegate; ///< Never null

    static PlugInFormatInfo& instance();

    std::string getFormatName() const;
};

} // namespace KV::UIA
