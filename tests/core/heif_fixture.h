#pragma once
// HEIF pictures made by the tests with libheif's encoder (HEVC, as phones write them).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumora::test {

// The colour of the quadrant of a w x h picture that (x, y) lies in, far enough apart that a
// lossy encoding keeps them apart: red top left, green top right, blue bottom left, light
// gray bottom right.
void QuadrantColour(int x, int y, int w, int h, std::uint8_t rgb[3]);

struct HeifFixture {
  int width = 64;
  int height = 48;
  // The stored pixel (x, y): red, green, blue, alpha. By default QuadrantColour, opaque.
  std::function<void(int x, int y, std::uint8_t rgba[4])> pixel;
  bool alpha = false;
  // EXIF-numbered (1 to 8): written as the irot and imir boxes that show the stored picture
  // turned and mirrored so.
  int orientation = 1;
  std::vector<std::uint8_t> iccProfile;  // written as the file's ICC profile when not empty
  int nclxPrimaries = 0;  // H.273 colour primaries written in an nclx box (12: Display P3)
  // Metadata items of the picture when not empty: an EXIF block as a JPEG's APP1 holds it
  // ("Exif\0\0" and the TIFF structure; libheif puts the offset of the TIFF header before
  // it) and an XMP packet.
  std::string exif;
  std::string xmp;
};

// Writes `fixture` to `path` as a HEIC file, at a high quality.
void WriteHeif(const std::string& path, const HeifFixture& fixture);

}  // namespace lumora::test
