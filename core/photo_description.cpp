/*
 * Opens the photo once, has its metadata blocks cut out through that descriptor, and turns them
 * into a date and a caption. The second step touches no file, so blocks obtained elsewhere follow
 * the same rules.
 */
#include "photo_description.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "caption_text.h"
#include "file_system.h"
#include "metadata_blocks.h"
#include "metadata_reader.h"

namespace lumora {

PhotoDescription DescriptionOfBlocks(const MetadataBlocks& blocks) {
  const ExifFields exif = ReadExifFields(blocks.exif.data(), blocks.exif.size());
  PhotoDescription description;
  description.taken = DateTakenOf(exif);
  // The first that is a caption: what a photo manager writes first, a camera's last.
  description.caption = CaptionFrom(ReadXmpDescription(blocks.xmp));
  // A source whose text CaptionFrom reduces to nothing counts as missing, so the next one gets its
  // turn.
  if (description.caption.empty()) {
    const IptcCaption iptc =
        ReadIptcCaption(blocks.photoshopResources.data(), blocks.photoshopResources.size());
    description.caption = CaptionFrom(iptc.utf8 ? iptc.text : TextOfUnstatedCharset(iptc.text));
  }
  if (description.caption.empty())
    description.caption = CaptionFrom(TextOfUnstatedCharset(exif.imageDescription));
  if (description.caption.empty())
    description.caption = CaptionFrom(UserCommentText(exif.userComment, exif.bigEndian));
  return description;
}

PhotoDescription ReadPhotoDescription(const std::string& path) {
  // Not blocking: a pipe in the list is no photo.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat status {};
  // Left to right: st_mode is read only after fstat has filled it. Asking the descriptor, not the
  // path, ensures the file tested is the one read.
  if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  return DescriptionOfBlocks(ReadMetadataBlocks(fd.get(), BlocksWanted::All));
}

}  // namespace lumora
