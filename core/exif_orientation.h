#pragma once
// The EXIF Orientation of a JPEG's APP1 marker (metadata_reader.h), and the one small EXIF
// block this program writes: the orientation and nothing else.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumora {

// What an EXIF APP1 marker's data starts with.
inline constexpr std::uint8_t kExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};
bool StartsWithExifSignature(const std::uint8_t* data, std::size_t size);

// The Orientation in IFD0 of an APP1 marker's data ("Exif\0\0", then the TIFF structure).
// No byte outside `size` is read. Anything else gives kUpright: data that is not EXIF,
// broken, truncated or looping structures, a missing tag, a value of the wrong type or out
// of 1 to 8. Reading EXIF never fails a picture.
int ReadExifOrientation(const std::uint8_t* data, std::size_t size);

// The APP1 marker's data that says `orientation` (IsOrientation) and nothing else: the
// signature, a big-endian TIFF header and an IFD0 with the one entry. The EXIF standard also
// asks for the resolution and YCbCrPositioning tags; a validator notes their absence, but
// viewers and browsers need only the orientation, and the JFIF header gives the resolution.
std::vector<std::uint8_t> OrientationExif(int orientation);

}  // namespace lumora
