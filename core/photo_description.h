#pragma once
// What a photo says of itself that a gallery may show: the caption a person gave it in
// their photo manager and the moment it was taken. Captions are published on purpose; no
// other metadata of a photo ever reaches a page.

#include <optional>
#include <string>

#include "date_taken.h"
#include "metadata_blocks.h"

namespace lumora {

struct PhotoDescription {
  // The caption, UTF-8, trimmed; empty when the photo has none (or only a camera's
  // boilerplate).
  std::string caption;
  // When the photo says it was taken; none when it does not.
  std::optional<ExifDateTime> taken;
};

// The description of the picture file `path`, read from its metadata blocks only (of a
// JPEG, the markers at its start; of a HEIF file, its EXIF and XMP items: metadata_blocks.h);
// other formats describe nothing. The caption is the first of XMP dc:description, IPTC
// Caption-Abstract, EXIF ImageDescription and a UserComment that is text, by the rules of
// caption_text.h; the date is DateTakenOf's. A file that cannot be read, or whose metadata
// is broken, describes nothing: this never fails.
PhotoDescription ReadPhotoDescription(const std::string& path);

// The description the blocks cut out of a file give.
PhotoDescription DescriptionOfBlocks(const MetadataBlocks& blocks);

}  // namespace lumora
