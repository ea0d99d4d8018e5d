#pragma once

// The impulse responses of the Resampler, with x in samples from their centre. Any thread.
namespace KV::DSP {

inline constexpr int windowedSincPoints = 16;

/// The sinc under a Kaiser window with beta 8.
double windowedSinc(double x) noexcept;

/// The width of the polynomial kernel of a Resampler::Quality.
constexpr int polynomialKernelPoints(int quality) noexcept
{
    return 4 + 2 * quality;
}

double polynomialKernel(int quality, double x) noexcept;

} // namespace KV::DSP
