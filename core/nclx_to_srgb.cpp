/*
 * Converts rows of 8-bit RGB in place from a source colour space to sRGB. The constructor does the
 * costly work once: a table from byte to linear light, one matrix combining source to XYZ, white
 * adaptation and XYZ to sRGB, and a table from linear light back to bytes. Convert then needs only
 * lookups and one matrix product per pixel, and changes no member. NeedsConversionToSrgb tells
 * from the same description whether the pixels differ enough to need this.
 */
#include "nclx_to_srgb.h"

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

using Matrix = std::array<double, 9>;  // row by row
using Vector = std::array<double, 3>;

// Near black, where the sRGB curve is steepest, one step moves the result by 12.92 * 255 / 16384,
// about 0.2 of a byte level, so no output level is skipped.
constexpr int kEncodeSteps = 16384;

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) m[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
  return m;
}

Vector Apply(const Matrix& m, const Vector& v) {
  return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
          m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}

Matrix Inverse(const Matrix& m) {
  const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                     m[2] * (m[3] * m[7] - m[4] * m[6]);
  // A singular matrix, as from three primaries on one line, gives all zeros instead of dividing by
  // zero.
  const double d = det == 0 ? 0 : 1 / det;
  return {(m[4] * m[8] - m[5] * m[7]) * d, (m[2] * m[7] - m[1] * m[8]) * d,
          (m[1] * m[5] - m[2] * m[4]) * d, (m[5] * m[6] - m[3] * m[8]) * d,
          (m[0] * m[8] - m[2] * m[6]) * d, (m[2] * m[3] - m[0] * m[5]) * d,
          (m[3] * m[7] - m[4] * m[6]) * d, (m[1] * m[6] - m[0] * m[7]) * d,
          (m[0] * m[4] - m[1] * m[3]) * d};
}

// XYZ at luminance Y = 1, so y must not be zero: 0.3127, 0.3290 gives about 0.950, 1, 1.089.
Vector WhiteXyz(const std::array<double, 2>& white) {
  return {white[0] / white[1], 1.0, (1 - white[0] - white[1]) / white[1]};
}

// The matrix from linear RGB in `space` to CIE XYZ: each primary's XYZ, scaled so that
// RGB 1, 1, 1 is the white point.
Matrix RgbToXyz(const RgbSpace& space) {
  const auto column = [](const std::array<double, 2>& xy) {
    return Vector{xy[0] / xy[1], 1.0, (1 - xy[0] - xy[1]) / xy[1]};
  };
  const Vector r = column(space.red), g = column(space.green), b = column(space.blue);
  const Matrix primaries{r[0], g[0], b[0], r[1], g[1], b[1], r[2], g[2], b[2]};
  // Solves for the amount of each primary that together add up to the white point.
  const Vector scale = Apply(Inverse(primaries), WhiteXyz(space.white));
  return Multiply(primaries, {scale[0], 0, 0, 0, scale[1], 0, 0, 0, scale[2]});
}

// Bradford's chromatic adaptation from one white point to another.
Matrix Adaptation(const std::array<double, 2>& from, const std::array<double, 2>& to) {
  static constexpr Matrix kBradford{0.8951, 0.2664, -0.1614, -0.7502, 1.7135,
                                    0.0367, 0.0389, -0.0685, 1.0296};
  const Vector a = Apply(kBradford, WhiteXyz(from));
  const Vector b = Apply(kBradford, WhiteXyz(to));
  const Matrix gain{b[0] / a[0], 0, 0, 0, b[1] / a[1], 0, 0, 0, b[2] / a[2]};
  return Multiply(Inverse(kBradford), Multiply(gain, kBradford));
}

double SrgbToLinear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double v) {
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// The source curve, value 0 to 1 to linear light. Curves without a plain decoding here (the
// HDR ones among them) are taken as sRGB's, as a viewer without HDR shows them.
double ToLinear(int transfer, double v) {
  switch (transfer) {
    case 4:
      return std::pow(v, 2.2);
    case 5:
      return std::pow(v, 2.8);
    case 8:
      return v;
    default:
      return SrgbToLinear(v);
  }
}

// The tolerance absorbs coordinates rounded to about three decimals.
bool Near(const std::array<double, 2>& a, const std::array<double, 2>& b) {
  return std::abs(a[0] - b[0]) <= 0.001 && std::abs(a[1] - b[1]) <= 0.001;
}

}  // namespace

bool NeedsConversionToSrgb(const RgbSpace& space) {
  // These codes all take ToLinear's default branch, the sRGB curve, so only primaries or white can
  // then call for a conversion.
  const bool srgbCurve = space.transfer == 1 || space.transfer == 2 || space.transfer == 6 ||
                         space.transfer == 13 || space.transfer == 14 || space.transfer == 15;
  return !srgbCurve || !Near(space.red, kSrgbSpace.red) || !Near(space.green, kSrgbSpace.green) ||
         !Near(space.blue, kSrgbSpace.blue) || !Near(space.white, kSrgbSpace.white);
}

NclxToSrgb::NclxToSrgb(const RgbSpace& source) : toSrgb_(kEncodeSteps + 1) {
  for (int v = 0; v < 256; ++v)
    toLinear_[v] = static_cast<float>(ToLinear(source.transfer, v / 255.0));
  Matrix toXyz = RgbToXyz(source);
  // Maps the source's white onto sRGB's, so equal R, G and B stay neutral.
  if (!Near(source.white, kSrgbSpace.white))
    toXyz = Multiply(Adaptation(source.white, kSrgbSpace.white), toXyz);
  const Matrix m = Multiply(Inverse(RgbToXyz(kSrgbSpace)), toXyz);
  std::transform(m.begin(), m.end(), matrix_.begin(), [](double x) { return float(x); });
  // Entry 8192 is linear 0.5, which encodes to 0.7354 and is stored as 188.
  for (int i = 0; i <= kEncodeSteps; ++i)
    toSrgb_[i] = static_cast<std::uint8_t>(
        std::lround(LinearToSrgb(static_cast<double>(i) / kEncodeSteps) * 255));
}

void NclxToSrgb::Convert(std::uint8_t* rgb, int pixels) const {
  const float* m = matrix_.data();
  const auto encode = [this](float v) {
    // Colours outside sRGB give values below 0 or above 1; clamping keeps the index within 0 to
    // kEncodeSteps.
    const float clipped = std::clamp(v, 0.0F, 1.0F);
    return toSrgb_[static_cast<std::size_t>(clipped * kEncodeSteps + 0.5F)];
  };
  for (int i = 0; i < pixels; ++i, rgb += 3) {
    // All three are read before any is written, because the result overwrites the source.
    const float r = toLinear_[rgb[0]], g = toLinear_[rgb[1]], b = toLinear_[rgb[2]];
    rgb[0] = encode(m[0] * r + m[1] * g + m[2] * b);
    rgb[1] = encode(m[3] * r + m[4] * g + m[5] * b);
    rgb[2] = encode(m[6] * r + m[7] * g + m[8] * b);
  }
}

}  // namespace lumora
