#pragma once
// The raw metadata blocks at the start of a photo file, cut out for the metadata reader
// (metadata_reader.h): of a JPEG, the markers before its picture data (APP1 EXIF, APP1 XMP,
// APP13 Photoshop resources); of a HEIF file, its primary image's EXIF and XMP blocks
// (heif_reader.h). Other formats hold none that the program reads. Neither the picture's
// data nor the rest of the file is read.

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

struct MetadataBlocks {
  std::vector<std::uint8_t> exif;                // the TIFF structure, without "Exif\0\0"
  std::string xmp;                               // the packet
  std::vector<std::uint8_t> photoshopResources;  // JPEG only: APP13's, joined
};

enum class BlocksWanted {
  Exif,  // the EXIF block alone: reading stops once it is found
  All,
};

// The blocks of the file open as `fd`, by its first bytes' format. Never fails: a file that
// cannot be read, or is broken, gives what was found before the fault.
MetadataBlocks ReadMetadataBlocks(int fd, BlocksWanted wanted);

}  // namespace lumora
