#pragma once

#include "Ink.h"

/// Every colour of the artwork. The three signal colours go with those that the display draws its taps in.
namespace art::palette {

constexpr Ink black = Ink::rgb(0x000000);
constexpr Ink white = Ink::rgb(0xffffff);

constexpr Ink chassis = Ink::rgb(0x121316);
constexpr Ink slate = Ink::rgb(0x24272d);
constexpr Ink well = Ink::rgb(0x0e0f12);
constexpr Ink ivory = Ink::rgb(0xe2ddd3);
constexpr Ink glass = Ink::rgb(0x0d0505);

constexpr Ink rubber = Ink::rgb(0x25272b);
constexpr Ink gunmetal = Ink::rgb(0x474c55);
constexpr Ink aluminium = Ink::rgb(0xc9cacb);

constexpr Ink legend = Ink::rgb(0x8a919c);
constexpr Ink print = Ink::rgb(0x2a2826);

constexpr Ink lineA = Ink::rgb(0xd63a36);
constexpr Ink lineB = Ink::rgb(0x3b7be0);
constexpr Ink amber = Ink::rgb(0xf2a124);

} // namespace art::palette
