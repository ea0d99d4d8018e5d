/*
 * Fills three window tables once, on the first call of shared(), each rising from 0 to 1 at the
 * middle and falling back to 0.
 */
#include <dsp/effects/GrainWindow.h>

#include <cmath>
#include <numbers>

namespace KV::DSP {

const GrainWindow& GrainWindow::shared()
{
    static const GrainWindow window;
    return window;
}

GrainWindow::GrainWindow()
{
    // Includes lastIndex, so the last entry is exactly the window's end.
    for (int i = 0; i <= lastIndex; ++i) {
        const float x = static_cast<float>(i) * (1.0f / lastIndex);
        triangle[i] = x < 0.5f ? 2.0f * x : 2.0f * (1.0f - x);
        sine[i] = static_cast<float>(std::sin(std::numbers::pi * x));
        hann[i] = static_cast<float>((std::cos(2.0 * std::numbers::pi * (x + 0.5f)) + 1.0) * 0.5);
    }
}

} // namespace KV::DSP
