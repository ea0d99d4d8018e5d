#pragma once

#include "Canvas.h"

namespace art {

/// The shadow of a delay-time knob, which reaches beyond the knob's frames and so is part of the panel.
void drawBigKnobShadow(Canvas& canvas, QPointF centre);

} // namespace art
