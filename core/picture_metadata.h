#pragma once
// What showing a picture right needs beyond its pixels: which way to turn it (the EXIF
// Orientation) and what its colour values mean (the ICC profile). Nothing else of a source's
// metadata is ever kept: a gallery is published, and its pictures must not carry the owner's
// location, the camera's serial number, maker notes, comments or an embedded thumbnail.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumora {

// EXIF Orientation: how the stored rows are turned to be shown. 1 is stored as shown;
// 2 to 4 mirror or turn by 180 degrees; 5 to 8 turn by 90 degrees (with or without a
// mirror), so the shown picture is as wide as the stored one is high.
inline constexpr int kUpright = 1;
constexpr bool IsOrientation(int orientation) { return orientation >= 1 && orientation <= 8; }
constexpr bool SwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

// A JPEG file holds a profile in at most 255 APP2 markers of 65519 bytes of it each.
inline constexpr std::size_t kMaxIccProfileSize = 255 * 65519;

struct PictureMetadata {
  int orientation = kUpright;            // 1 to 8
  std::vector<std::uint8_t> iccProfile;  // the whole profile, for RGB; empty: none
  // Nothing to write: the picture shows right with no metadata at all.
  bool empty() const { return orientation == kUpright && iccProfile.empty(); }
  bool operator==(const PictureMetadata&) const = default;
};

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The size a picture stored as `stored` shows at with `orientation`.
PictureSize ShownSize(PictureSize stored, int orientation);
// The size to store a picture at so that it shows as `shown` with `orientation`: a
// thumbnail wanted as 120 x 90 on screen is stored as 90 x 120 when it is turned by 90
// degrees.
PictureSize StoredSize(PictureSize shown, int orientation);

// True when `profile` has the header of an ICC profile for RGB values: at least the 128
// header bytes, a declared size that fits in what was read, the "acsp" signature and the
// colour space "RGB ". libjpeg checks the chunks a profile came in; this keeps what they
// joined into from being carried on blind. The decoder gives RGB rows, so a CMYK or gray
// profile would not describe them, nor the outputs made from them.
bool IsRgbIccProfile(const std::uint8_t* profile, std::size_t size);

}  // namespace lumora
