#pragma once
// The preview area of the preview targets, chosen by the input's last two bytes: one byte a
// side, so that the fuzzer can steer the fit as well as the picture.

#include <cstddef>
#include <cstdint>

namespace lumora::fuzz {

struct PreviewArea {
  int width = 1;
  int height = 1;
};

// A side from one byte: 1 to 128 pixel by pixel, where the rounding of small pictures in
// small areas is most at stake, then every third size up to 510, as large as a preview gets.
inline int PreviewAreaSide(std::uint8_t byte) {
  return byte < 128 ? 1 + byte : 129 + 3 * (byte - 128);
}

inline PreviewArea PreviewAreaOf(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return {};
  return {PreviewAreaSide(data[size - 2]), PreviewAreaSide(data[size - 1])};
}

}  // namespace lumora::fuzz
