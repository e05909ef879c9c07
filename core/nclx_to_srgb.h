#pragma once
// RGB values described by primaries and a transfer curve, as a HEIF file's "nclx" colour
// box gives them (a phone's Display P3), converted to sRGB: what every browser and viewer
// takes a JPEG without a profile to hold. Colours outside sRGB are clipped to it.

#include <array>
#include <cstdint>
#include <vector>

namespace lumora {

// The chromaticities (CIE x, y) of the red, green and blue primaries and of the white point,
// and the transfer curve as ITU-T H.273 numbers it (the "transfer_characteristics" of nclx).
struct RgbSpace {
  std::array<double, 2> red, green, blue, white;
  int transfer = 13;  // 13: sRGB's own curve
};

// sRGB's primaries and D65 white, with sRGB's curve.
inline constexpr RgbSpace kSrgbSpace{
    {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, {0.3127, 0.3290}, 13};

// Whether values in `space` differ from sRGB enough to need converting: primaries or white
// more than 0.001 away, or a curve other than sRGB's (13), BT.709's family (1, 6, 14, 15:
// the curves of a camera's video path, which displays show as sRGB) or unspecified (2).
bool NeedsConversionToSrgb(const RgbSpace& space);

// Converts rows of 8-bit RGB in one space to sRGB: each value through the source curve to
// linear light, the primaries by one 3x3 matrix (with a Bradford adaptation when the white
// points differ), and back through sRGB's curve, rounded to the nearest of 16384 steps.
class NclxToSrgb {
 public:
  explicit NclxToSrgb(const RgbSpace& source);
  // Converts `pixels` RGB pixels in place.
  void Convert(std::uint8_t* rgb, int pixels) const;

 private:
  std::array<float, 256> toLinear_{};
  std::array<float, 9> matrix_{};
  std::vector<std::uint8_t> toSrgb_;
};

}  // namespace lumora
