// Fuzz target: the description of a photo (caption and date), read from its EXIF, XMP and
// IPTC blocks. After a first byte and two split bytes, the input is three blocks in a row:
// an EXIF block's TIFF structure, an XMP packet and Photoshop image resources (IPTC), their
// sizes shares of the rest by the split bytes. An even first byte hands the blocks to the
// reader as they are (DescriptionOfBlocks); an odd one writes them into a small JPEG as its
// APP1 EXIF, APP1 XMP and APP13 markers, and reads the file (ReadPhotoDescription), which
// must describe the photo as its blocks do. The caption is UTF-8, trimmed, at most
// kMaxCaptionCharacters long and no boilerplate; a date has its nanoseconds in range. Any
// exception is a failure: reading a description never fails.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "caption_text.h"
#include "file_system.h"
#include "fuzz_check.h"
#include "jpeg_codec.h"
#include "photo_description.h"

namespace {

constexpr std::size_t kMaxMarkerData = 65533;  // a marker's length field counts itself

void CheckDescription(const lumora::PhotoDescription& description) {
  const std::string& caption = description.caption;
  FUZZ_CHECK(lumora::IsValidUtf8(caption));
  FUZZ_CHECK(caption.find('\0') == std::string::npos);
  FUZZ_CHECK(lumora::CaptionFrom(caption) == caption);  // trimmed, not boilerplate, short
  std::size_t characters = 0;
  for (const char c : caption) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  FUZZ_CHECK(characters <= lumora::kMaxCaptionCharacters);
  if (description.taken) {
    FUZZ_CHECK(description.taken->nanoseconds >= 0 &&
               description.taken->nanoseconds < 1'000'000'000);
  }
}

// An 8 x 8 picture written by the program's encoder, without metadata.
std::string PlainJpeg(const std::string& path) {
  const std::vector<std::uint8_t> row(8 * 3, 0x80);
  lumora::JpegEncoder encoder;
  lumora::TempFile out(path);
  encoder.Start(out, 8, 8, {});
  for (int y = 0; y < 8; ++y) encoder.WriteRow(row.data());
  encoder.Finish();
  out.Commit();
  return lumora::fuzz::ReadFile(path);
}

std::string Marker(int code, const std::string& signature, const std::vector<std::uint8_t>& data) {
  const std::size_t length = signature.size() + data.size() + 2;
  return std::string{'\xFF', static_cast<char>(code), static_cast<char>(length >> 8),
                     static_cast<char>(length & 0xFF)} +
         signature + std::string(data.begin(), data.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumora::fuzz::ScratchFolder folder;
  static const std::string path = folder / "photo.jpg";
  static const std::string plain = PlainJpeg(path);
  if (size < 3) return 0;
  const bool throughFile = data[0] % 2 == 1;
  const std::uint8_t* rest = data + 3;
  const std::size_t restSize = size - 3;
  const std::size_t exifSize = restSize * data[1] / 255;
  const std::size_t xmpSize = (restSize - exifSize) * data[2] / 255;
  // In a file each block is one marker, so no longer than a marker holds.
  const std::size_t limit = throughFile ? kMaxMarkerData - 32 : restSize;
  lumora::MetadataBlocks blocks;
  blocks.exif.assign(rest, rest + std::min(exifSize, limit));
  blocks.xmp.assign(rest + exifSize, rest + exifSize + std::min(xmpSize, limit));
  blocks.photoshopResources.assign(
      rest + exifSize + xmpSize,
      rest + exifSize + xmpSize + std::min(restSize - exifSize - xmpSize, limit));
  const lumora::PhotoDescription fromBlocks = lumora::DescriptionOfBlocks(blocks);
  CheckDescription(fromBlocks);
  if (!throughFile) return 0;

  std::string file = plain.substr(0, 2);
  if (!blocks.exif.empty()) file += Marker(0xE1, std::string("Exif\0\0", 6), blocks.exif);
  if (!blocks.xmp.empty())
    file += Marker(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0", 29),
                   std::vector<std::uint8_t>(blocks.xmp.begin(), blocks.xmp.end()));
  if (!blocks.photoshopResources.empty())
    file += Marker(0xED, std::string("Photoshop 3.0\0", 14), blocks.photoshopResources);
  file += plain.substr(2);
  lumora::fuzz::WriteFile(path, file.data(), file.size());
  const lumora::PhotoDescription fromFile = lumora::ReadPhotoDescription(path);
  FUZZ_CHECK(fromFile.caption == fromBlocks.caption);
  FUZZ_CHECK(fromFile.taken == fromBlocks.taken);
  return 0;
}
