#pragma once
// Photos with the dates a camera writes, made by the tests: an EXIF block built byte by byte
// (apart from exiv2, which the code under test reads it with) and put into a JPEG file
// right after its start. Header-only, so the window and lumora-make tests use it too.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lumora::test {

inline constexpr std::uint16_t kDateTimeOriginalTag = 0x9003;
inline constexpr std::uint16_t kOffsetTimeOriginalTag = 0x9011;
inline constexpr std::uint16_t kSubSecTimeOriginalTag = 0x9291;

// An APP1 marker's data: "Exif\0\0", a little-endian TIFF header, an IFD0 that points to
// an EXIF IFD holding the ASCII `fields` (tag, text without its NUL), in the order given.
inline std::string ExifWithFields(
    const std::vector<std::pair<std::uint16_t, std::string>>& fields) {
  std::string tiff;
  const auto u16 = [&](std::uint32_t v) { tiff += char(v & 0xFF), tiff += char(v >> 8 & 0xFF); };
  const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  tiff += "II";
  u16(42);
  u32(8);  // IFD0
  u16(1);  // one entry: the EXIF IFD's place
  u16(0x8769), u16(4), u32(1), u32(26);
  u32(0);                            // no next IFD
  const std::uint32_t exifIfd = 26;  // 8 + 2 + 12 + 4
  std::uint32_t data = exifIfd + 2 + 12 * std::uint32_t(fields.size()) + 4;
  std::string values;
  u16(std::uint32_t(fields.size()));
  for (const auto& [tag, text] : fields) {
    const std::string value = text + '\0';
    u16(tag), u16(2), u32(std::uint32_t(value.size()));
    if (value.size() <= 4) {
      tiff += value + std::string(4 - value.size(), '\0');
    } else {
      u32(data + std::uint32_t(values.size()));
      values += value;
    }
  }
  u32(0);
  return std::string("Exif\0\0", 6) + tiff + values;
}

// The camera's fields: DateTimeOriginal, and SubSecTimeOriginal and OffsetTimeOriginal
// when not empty.
inline std::string ExifWithDate(const std::string& dateTime, const std::string& subSeconds = {},
                                const std::string& offset = {}) {
  std::vector<std::pair<std::uint16_t, std::string>> fields = {{kDateTimeOriginalTag, dateTime}};
  if (!offset.empty()) fields.emplace_back(kOffsetTimeOriginalTag, offset);
  if (!subSeconds.empty()) fields.emplace_back(kSubSecTimeOriginalTag, subSeconds);
  return ExifWithFields(fields);
}

// `jpeg` (a whole file's bytes) with an APP1 marker of `app1Data` right after its start.
inline std::string JpegWithApp1(const std::string& jpeg, const std::string& app1Data) {
  const std::size_t length = app1Data.size() + 2;
  return jpeg.substr(0, 2) + "\xFF\xE1" + char(length >> 8) + char(length & 0xFF) + app1Data +
         jpeg.substr(2);
}

}  // namespace lumora::test
