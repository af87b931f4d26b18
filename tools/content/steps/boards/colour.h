#pragma once

#include <cstdint>

namespace content {

/// A colour as the eye measures it: lightness from 0 (black) to 100 (white), and two opponent axes, green to red and
/// blue to yellow. Equal distances look about equally different anywhere in the space.
struct Lab {
  float l = 0, a = 0, b = 0;
};

/// From 8-bit sRGB, in the daylight white that screens use.
Lab ToLab(const std::uint8_t* rgb);
/// To 8-bit sRGB, clipped to what a screen can show.
void FromLab(Lab colour, std::uint8_t* rgb);

/// How different two colours look: about 2 is the least that a careful eye notices.
float Difference(Lab one, Lab other);

}  // namespace content
