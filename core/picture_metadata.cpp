/*
 * Swaps width and height for quarter-turn orientations, and accepts or rejects a colour profile by
 * its header bytes alone.
 */
#include "picture_metadata.h"

#include <cstring>
#include <utility>

namespace lumora {

PictureSize ShownSize(PictureSize stored, int orientation) {
  if (SwapsSides(orientation)) std::swap(stored.width, stored.height);
  return stored;
}

// Turning by 90 degrees one way or the other swaps the same two sides.
PictureSize StoredSize(PictureSize shown, int orientation) { return ShownSize(shown, orientation); }

bool IsRgbIccProfile(const std::uint8_t* profile, std::size_t size) {
  constexpr std::size_t kHeaderSize = 128;
  constexpr std::size_t kColourSpaceOffset = 16;
  constexpr std::size_t kSignatureOffset = 36;
  if (profile == nullptr || size < kHeaderSize) return false;
  // Big-endian: bytes 00 00 02 0C give 524. Widening first keeps a high top byte from overflowing
  // a signed int.
  const std::uint32_t declared = std::uint32_t{profile[0]} << 24 | std::uint32_t{profile[1]} << 16 |
                                 std::uint32_t{profile[2]} << 8 | profile[3];
  // Bytes beyond the declared size are tolerated; both signatures lie within the 128 bytes checked
  // above.
  return declared >= kHeaderSize && declared <= size &&
         std::memcmp(profile + kSignatureOffset, "acsp", 4) == 0 &&
         std::memcmp(profile + kColourSpaceOffset, "RGB ", 4) == 0;
}

}  // namespace lumora
