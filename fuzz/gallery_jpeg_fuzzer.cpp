// Fuzz target: the JPEG path of a gallery run. The input is written to a file and transcoded
// by one Transcoder, reused from input to input as a worker reuses it, into a full-size copy
// and a thumbnail whose box comes from the input's last two bytes and its shape and filter
// from the byte before, keeping the source's orientation and colour profile as the run does
// by default. Either both outputs are complete JPEGs with the same metadata, the thumbnail
// stored so that it shows at the box's size (or, fitted, inside the box touching two of its
// sides), or the source is found unreadable, with an error that names it, and nothing was left in
// the folder, not even a temporary file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "date_taken.h"
#include "errors.h"
#include "fuzz_check.h"
#include "jpeg_codec.h"
#include "jpeg_header.h"
#include "picture_metadata.h"
#include "transcode.h"

namespace {

using lumora::fuzz::DeclaredSize;
using lumora::fuzz::ReadDeclaredSize;

// Inputs declaring more pixels, up to the size guard, are skipped, so that one input takes
// milliseconds: the time of a run grows with the declared size, not with the input's length.
// Inputs above the guard are refused at once and are kept.
constexpr std::uint64_t kMaxFuzzPixels = std::uint64_t{1} << 20;
constexpr int kMaxThumbnailSide = 128;

// The size of a complete JPEG: its header gives one and it ends with the end marker.
lumora::PictureSize CompleteJpegSize(const std::string& path) {
  const std::string bytes = lumora::fuzz::ReadFile(path);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  DeclaredSize size;
  FUZZ_CHECK(ReadDeclaredSize(data, bytes.size(), size));
  FUZZ_CHECK(bytes.size() >= 4 && data[bytes.size() - 2] == 0xFF && data[bytes.size() - 1] == 0xD9);
  return {static_cast<int>(size.width), static_cast<int>(size.height)};
}

// The metadata an output carries, as the program's decoder reads it back.
lumora::PictureMetadata MetadataOf(const std::string& path) {
  static lumora::JpegDecoder decoder;
  decoder.Open(path);
  lumora::PictureMetadata metadata = decoder.metadata();
  decoder.Close();
  return metadata;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumora::fuzz::ScratchFolder folder;
  static lumora::Transcoder transcoder;

  DeclaredSize declared;
  if (ReadDeclaredSize(data, size, declared)) {
    const std::uint64_t pixels = declared.pixels();
    if (pixels > kMaxFuzzPixels && pixels <= lumora::kMaxSourcePixels)
      return -1;  // too slow to be worth keeping in the corpus
  }

  const std::string source = folder / "input.jpg";
  const std::string fullSize = folder / "full.jpg";
  const std::string thumbnail = folder / "thumb.jpg";
  std::remove(fullSize.c_str());
  std::remove(thumbnail.c_str());
  lumora::fuzz::WriteFile(source, data, size);
  // Sorting by date reads any file's markers without failing: a time, the EXIF's or the file's.
  const std::optional<lumora::PictureTime> taken = lumora::DateTaken(source);
  FUZZ_CHECK(taken && taken->nanoseconds >= 0 && taken->nanoseconds < 1'000'000'000);
  const int width = size >= 2 ? 1 + data[size - 2] % kMaxThumbnailSide : 1;
  const int height = size >= 2 ? 1 + data[size - 1] % kMaxThumbnailSide : 1;
  const int styleByte = size >= 3 ? data[size - 3] : 0;
  const lumora::ThumbnailStyle style{static_cast<lumora::ThumbnailShape>(styleByte % 3),
                                     styleByte / 3 % 2 == 1};

  try {
    lumora::TranscodedPicture picture =
        transcoder.Run(source, {fullSize, thumbnail, width, height, true, style});
    picture.Commit();
    FUZZ_CHECK(CompleteJpegSize(fullSize) == (lumora::PictureSize{picture.width, picture.height}));
    const lumora::PictureMetadata kept = MetadataOf(thumbnail);
    FUZZ_CHECK(MetadataOf(fullSize) == kept);
    const lumora::PictureSize shown =
        lumora::ShownSize(CompleteJpegSize(thumbnail), kept.orientation);
    if (style.shape == lumora::ThumbnailShape::Fit) {
      FUZZ_CHECK(shown.width >= 1 && shown.width <= width);
      FUZZ_CHECK(shown.height >= 1 && shown.height <= height);
      FUZZ_CHECK(shown.width == width || shown.height == height);
    } else {
      FUZZ_CHECK(shown == (lumora::PictureSize{width, height}));
    }
    FUZZ_CHECK(folder.Names() == (std::vector<std::string>{"full.jpg", "input.jpg", "thumb.jpg"}));
  } catch (const lumora::UnreadableSource& unreadable) {
    // Only the source may fail: the folder of the outputs takes them.
    try {
      std::rethrow_exception(unreadable.cause);
    } catch (const lumora::LumoraError& error) {
      FUZZ_CHECK(error.path() == source);
      FUZZ_CHECK(std::string(error.what()).size() > 0);
    }
    FUZZ_CHECK(folder.Names() == std::vector<std::string>{"input.jpg"});
  }
  return 0;
}
