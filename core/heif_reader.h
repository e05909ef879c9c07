#pragma once
// HEIF pictures (HEIC from phones, AVIF) read with libheif: the primary image, decoded whole
// with its transformations (rotation, mirror, crop) applied, so that its rows are upright and
// the outputs need no orientation tag; an EXIF orientation inside the file is not applied
// again. Its colour: an ICC profile in the file is the rows' metadata, as a JPEG's is; an
// nclx colour description other than sRGB (a phone's Display P3) is converted to sRGB in the
// rows (nclx_to_srgb.h). Transparency is laid over white.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "picture_rows.h"

namespace lumora {

// The most pixels a HEIF picture may have, before and after its crop: 64 megapixels, as for the
// pictures Qt reads; a 48-megapixel phone photo passes. Decoded whole, such a picture takes
// 192 MB as RGB (256 MB with transparency), and libheif's planes as much again while it
// decodes.
inline constexpr std::int64_t kMaxHeifPixels = std::int64_t{1} << 26;
// The largest HEIF file read: it is held in memory while it is decoded.
inline constexpr std::size_t kMaxHeifFileBytes = std::size_t{256} << 20;

// The metadata blocks of a HEIF file's primary image, as the file holds them, read without
// decoding its picture (libheif still reads the picture's coded data as it parses the file): the first EXIF block's TIFF structure (after the 4-byte offset that
// starts a HEIF EXIF block) and the first XMP packet ("mime" of application/rdf+xml).
struct HeifMetadata {
  std::vector<std::uint8_t> exif;
  std::string xmp;
};
// The largest metadata block read; a larger one is left out.
inline constexpr std::size_t kMaxHeifMetadataBytes = std::size_t{16} << 20;

// The metadata of the HEIF file open as `fd` (a regular file), read from where its boxes
// say. A file that is no HEIF, or broken, gives no blocks: this never fails.
HeifMetadata ReadHeifMetadata(int fd);

// Reads the HEIF file `path`. Throws LumoraError naming the file when it cannot be opened or
// is not a regular file, is larger than kMaxHeifFileBytes, declares more than
// kMaxHeifPixels (before or after its crop), is a grid or an overlay whose canvas is larger
// than it declares, or libheif cannot decode it (libheif's message as the reason).
std::unique_ptr<PictureRows> OpenHeifRows(const std::string& path);

// The same for a file already read into `bytes`; `path` names it in the errors.
std::unique_ptr<PictureRows> DecodeHeif(const std::vector<std::uint8_t>& bytes,
                                        const std::string& path);

}  // namespace lumora
