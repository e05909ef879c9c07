#include "metadata_blocks.h"

#include <unistd.h>

#include <cstring>
#include <string_view>
#include <utility>

#include "exif_orientation.h"
#include "heif_reader.h"
#include "picture_format.h"

namespace lumora {
namespace {

// Reads the start of a file in one go, and past it only what is asked for.
class FileStart {
 public:
  explicit FileStart(int fd) : fd_(fd), start_(kFirstRead) {
    const ssize_t got = ::pread(fd_, start_.data(), start_.size(), 0);
    start_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  }
  const std::vector<std::uint8_t>& Start() const { return start_; }
  // The `size` bytes at `offset`; fewer at the end of the file.
  std::vector<std::uint8_t> Read(std::size_t offset, std::size_t size) const {
    if (offset + size <= start_.size())
      return {start_.begin() + static_cast<std::ptrdiff_t>(offset),
              start_.begin() + static_cast<std::ptrdiff_t>(offset + size)};
    std::vector<std::uint8_t> bytes(size);
    const ssize_t got = ::pread(fd_, bytes.data(), size, static_cast<off_t>(offset));
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
  }

 private:
  // Enough for the markers before the picture's data of most photos: the EXIF block with
  // its small preview, which a camera writes first.
  static constexpr std::size_t kFirstRead = 64 * 1024;
  int fd_;
  std::vector<std::uint8_t> start_;
};

constexpr std::string_view kXmpSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view kPhotoshopSignature{"Photoshop 3.0\0", 14};

bool StartsWith(const std::vector<std::uint8_t>& data, std::string_view signature) {
  return data.size() >= signature.size() &&
         std::memcmp(data.data(), signature.data(), signature.size()) == 0;
}

// The blocks among a JPEG's markers before its picture data (its first scan): the first
// EXIF and XMP APP1, and every Photoshop APP13.
MetadataBlocks JpegBlocks(const FileStart& file, BlocksWanted wanted) {
  MetadataBlocks blocks;
  std::size_t at = 2;
  bool xmpFound = false;
  // A bound on the markers looked at, for a file that is all markers.
  for (int markers = 0; markers < 256; ++markers) {
    const std::vector<std::uint8_t> header = file.Read(at, 4);
    if (header.size() < 4 || header[0] != 0xFF) break;
    const int code = header[1];
    if (code == 0xFF) {  // a fill byte before the marker
      ++at;
      continue;
    }
    if (code == 0xDA || code == 0xD9) break;  // the picture's data, or its end
    const std::size_t length = (std::size_t{header[2]} << 8) | header[3];
    if (length < 2) break;
    const bool all = wanted == BlocksWanted::All;
    if ((code == 0xE1 && (blocks.exif.empty() || (all && !xmpFound))) || (code == 0xED && all)) {
      std::vector<std::uint8_t> data = file.Read(at + 4, length - 2);
      if (data.size() < length - 2) break;  // cut short
      if (code == 0xE1 && blocks.exif.empty() &&
          StartsWithExifSignature(data.data(), data.size())) {
        blocks.exif.assign(data.begin() + sizeof kExifSignature, data.end());
        if (wanted == BlocksWanted::Exif) break;
      } else if (code == 0xE1 && all && !xmpFound && StartsWith(data, kXmpSignature)) {
        blocks.xmp.assign(data.begin() + kXmpSignature.size(), data.end());
        xmpFound = true;
      } else if (code == 0xED && StartsWith(data, kPhotoshopSignature)) {
        blocks.photoshopResources.insert(blocks.photoshopResources.end(),
                                         data.begin() + kPhotoshopSignature.size(), data.end());
      }
    }
    at += 2 + length;
  }
  return blocks;
}

}  // namespace

MetadataBlocks ReadMetadataBlocks(int fd, BlocksWanted wanted) {
  const FileStart file(fd);
  const std::vector<std::uint8_t>& start = file.Start();
  switch (SniffPictureFormat(start.data(), start.size())) {
    case PictureFormat::Jpeg:
      return JpegBlocks(file, wanted);
    case PictureFormat::Heif: {
      HeifMetadata heif = ReadHeifMetadata(fd);
      MetadataBlocks blocks;
      blocks.exif = std::move(heif.exif);
      if (wanted == BlocksWanted::All) blocks.xmp = std::move(heif.xmp);
      return blocks;
    }
    default:
      return {};
  }
}

}  // namespace lumora
