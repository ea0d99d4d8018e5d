#pragma once

// What the delay says about itself in the editor's header. GUI thread only.

namespace KV::FXF::COMP {
class QPluginHeader;
}

namespace KV::FXFDELAYZR::COMP {

/// Also gives a new instance its first view size. The credits come in another order each time.
void makeHeaderInfo(FXF::COMP::QPluginHeader& header);

} // namespace KV::FXFDELAYZR::COMP
