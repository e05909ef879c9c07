#include "exif_orientation.h"

#include <cstring>

#include "metadata_reader.h"
#include "picture_metadata.h"

namespace lumora {

bool StartsWithExifSignature(const std::uint8_t* data, std::size_t size) {
  return data != nullptr && size >= sizeof kExifSignature &&
         std::memcmp(data, kExifSignature, sizeof kExifSignature) == 0;
}

int ReadExifOrientation(const std::uint8_t* data, std::size_t size) {
  if (!StartsWithExifSignature(data, size)) return kUpright;
  return ReadExifFields(data + sizeof kExifSignature, size - sizeof kExifSignature).orientation;
}

std::vector<std::uint8_t> OrientationExif(int orientation) {
  const auto value = static_cast<std::uint8_t>(orientation);
  return {
      'E', 'x', 'i', 'f', 0, 0,  // kExifSignature
      'M', 'M', 0x00, 0x2A,      // big-endian TIFF
      0x00, 0x00, 0x00, 0x08,    // IFD0 right after this header
      0x00, 0x01,                // one entry:
      0x01, 0x12,                //   Orientation
      0x00, 0x03,                //   SHORT
      0x00, 0x00, 0x00, 0x01,    //   one value,
      0x00, value, 0x00, 0x00,   //   held in the entry, left-aligned
      0x00, 0x00, 0x00, 0x00,    // no IFD1: no thumbnail
  };
}

}  // namespace lumora
