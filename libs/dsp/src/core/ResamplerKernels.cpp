/*
 * Works out the weights of the resampler's two kinds of kernel: a sinc under a Kaiser window, and
 * piecewise polynomials chosen by quality.
 */
#include <dsp/core/ResamplerKernels.h>

#include <dsp/primitives/Polynomial.h>

#include <array>
#include <cmath>
#include <numbers>

namespace KV::DSP {
namespace {

/// The modified Bessel function of order 0 (Abramowitz and Stegun, 9.8.1 and 9.8.2).
double besselI0(double x)
{
    constexpr std::array small{1.0, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
    constexpr std::array large{0.39894228,  0.01328592, 0.00225319,  -0.00157565, 0.00916281,
                               -0.02057706, 0.02635537, -0.01647633, 0.00392377};
    const double t = x / 3.75;
    // The large series leaves out the factor e^x / sqrt(x), so it is multiplied back in.
    return t < 1.0 ? polynomial(t * t, small) : polynomial(1.0 / t, large) * std::exp(x) / std::sqrt(x);
}

/// By quality and by unit interval of |x|, in ascending powers.
constexpr std::array<float, 6> kernelPieces[3][4] = {
    {{1.0f, 0.0f, -2.5f, 1.5f}, {2.0f, -4.0f, 2.5f, -0.5f}},
    {{1.0f, 0.0f, -2.33333325f, 1.33333337f},
     {2.5f, -4.91666651f, 3.0f, -0.583333313f},
     {-1.5f, 1.75f, -0.666666687f, 0.0833333358f}},
    {{1.0f, 0.0f, -1.87302399f, -0.0835108012f, 1.57484603f, -0.618311226f},
     {0.451441675f, 3.10433793f, -8.84603691f, 7.73408079f, -2.81585836f, 0.372034907f},
     {9.00938606f, -21.7275257f, 19.6527004f, -8.48140812f, 1.76715064f, -0.14338401f},
     {-5.90981865f, 10.3496838f, -6.88088322f, 2.20463395f, -0.343589604f, 0.0209644325f}},
};

} // namespace

double windowedSinc(double x) noexcept
{
    // Whole numbers get exact values; at 0 the formula below would divide 0 by 0.
    if (x == std::round(x))
        return x == 0.0 ? 1.0 : 0.0;
    constexpr double beta = 8.0;
    // Runs from -1 to 1 across the window; beyond it the square root would be of a negative
    // number.
    const double edge = 2.0 * x / windowedSincPoints;
    const double angle = std::numbers::pi * x;
    return std::sin(angle) / angle * besselI0(beta * std::sqrt(1.0 - edge * edge)) / besselI0(beta);
}

double polynomialKernel(int quality, double x) noexcept
{
    // The kernel is symmetric, and a piece takes the whole distance, not the part past its start:
    // -1.5 in the first row uses piece 1, giving 2 - 6 + 5.625 - 1.6875 = -0.0625.
    const double distance = std::abs(x);
    const int piece = static_cast<int>(distance);
    return 2 * piece < polynomialKernelPoints(quality) ? polynomial(distance, kernelPieces[quality][piece]) : 0.0;
}

} // namespace KV::DSP
