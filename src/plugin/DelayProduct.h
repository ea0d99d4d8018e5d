#pragma once

#include <fxf/app/Product.h>

namespace KV::FXFDELAYZR {

/// Tessaro ZR, as the effect framework is to run it.
FXF::APP::Product delayProduct();

} // namespace KV::FXFDELAYZR
