#include "exif_orientation.h"

#include <cstring>
#include <limits>
#include <memory>

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include "picture_metadata.h"

namespace lumora {
namespace {

struct ExifDataUnref {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};

}  // namespace

bool StartsWithExifSignature(const std::uint8_t* data, std::size_t size) {
  return data != nullptr && size >= sizeof kExifSignature &&
         std::memcmp(data, kExifSignature, sizeof kExifSignature) == 0;
}

int ReadExifOrientation(const std::uint8_t* data, std::size_t size) {
  // Without the signature libexif would go looking for JPEG markers in the data.
  if (!StartsWithExifSignature(data, size) || size > std::numeric_limits<unsigned>::max())
    return kUpright;
  const std::unique_ptr<ExifData, ExifDataUnref> exif(exif_data_new());
  if (!exif) return kUpright;
  // Read what the file holds: libexif would otherwise add the tags the standard asks for.
  exif_data_unset_option(exif.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(exif.get(), data, static_cast<unsigned>(size));
  const ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 ||
      entry->data == nullptr || entry->size < 2)
    return kUpright;
  const int orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
  return IsOrientation(orientation) ? orientation : kUpright;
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
