// Fuzz target: the JPEG path of a gallery run. The input is written to a file and transcoded
// by one Transcoder, reused from input to input as a worker reuses it, into a full-size copy
// and a thumbnail whose size comes from the input's last two bytes, keeping the source's
// orientation and colour profile as the run does by default. Either both outputs are
// complete JPEGs with the same metadata, the thumbnail stored so that it shows at its size,
// or the source is found unreadable, with an error that names it, and nothing was left in
// the folder, not even a temporary file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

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

// A complete JPEG of the given size: its header says so and it ends with the end marker.
void CheckOutput(const std::string& path, int width, int height) {
  const std::string bytes = lumora::fuzz::ReadFile(path);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  DeclaredSize size;
  FUZZ_CHECK(ReadDeclaredSize(data, bytes.size(), size));
  FUZZ_CHECK(size.width == static_cast<std::uint32_t>(width));
  FUZZ_CHECK(size.height == static_cast<std::uint32_t>(height));
  FUZZ_CHECK(bytes.size() >= 4 && data[bytes.size() - 2] == 0xFF && data[bytes.size() - 1] == 0xD9);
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
  const int width = size >= 2 ? 1 + data[size - 2] % kMaxThumbnailSide : 1;
  const int height = size >= 2 ? 1 + data[size - 1] % kMaxThumbnailSide : 1;

  try {
    lumora::TranscodedPicture picture =
        transcoder.Run(source, {fullSize, thumbnail, width, height, true});
    picture.Commit();
    CheckOutput(fullSize, picture.width, picture.height);
    const lumora::PictureMetadata kept = MetadataOf(thumbnail);
    FUZZ_CHECK(MetadataOf(fullSize) == kept);
    const lumora::PictureSize stored = lumora::StoredSize({width, height}, kept.orientation);
    CheckOutput(thumbnail, stored.width, stored.height);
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
