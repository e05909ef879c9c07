// Fuzz target: the HEIF path of a gallery run, our code around libheif. The input is decoded
// by DecodeHeif as a HEIF file's bytes and every row is read. Either the rows are a picture
// within the pixel cap, whose every row is a whole row, or the error names the file. The
// input is also read as a photo's file for its description (its EXIF and XMP items, through
// ReadHeifMetadata), which never fails and gives a UTF-8 caption.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "caption_text.h"
#include "errors.h"
#include "fuzz_check.h"
#include "heif_reader.h"
#include "photo_description.h"
#include "picture_metadata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string kPath = "/fuzz/input.heic";
  static const lumora::fuzz::ScratchFolder folder;
  static const std::string file = folder / "input.heic";
  lumora::fuzz::WriteFile(file, data, size);
  FUZZ_CHECK(lumora::IsValidUtf8(lumora::ReadPhotoDescription(file).caption));

  const std::vector<std::uint8_t> bytes(data, data + size);
  try {
    const auto rows = lumora::DecodeHeif(bytes, kPath);
    FUZZ_CHECK(rows->width() > 0 && rows->height() > 0);
    FUZZ_CHECK(std::int64_t{rows->width()} * rows->height() <= lumora::kMaxHeifPixels);
    FUZZ_CHECK(rows->metadata().orientation == lumora::kUpright);
    const std::vector<std::uint8_t>& profile = rows->metadata().iccProfile;
    FUZZ_CHECK(profile.empty() || lumora::IsRgbIccProfile(profile.data(), profile.size()));
    unsigned sum = 0;  // every byte of every row is read, so that a short row shows
    for (int y = 0; y < rows->height(); ++y) {
      const std::uint8_t* row = rows->ReadRow();
      FUZZ_CHECK(row != nullptr);
      for (int x = 0; x < rows->width() * 3; ++x) sum += row[x];
    }
    rows->Finish();
    // The sum goes somewhere the compiler cannot see through, so the reads stay.
    asm volatile("" : : "r"(sum));
  } catch (const lumora::LumoraError& error) {
    FUZZ_CHECK(error.path() == kPath);
    FUZZ_CHECK(std::string(error.what()).find(kPath) != std::string::npos);
  } catch (const std::bad_alloc&) {
    // libheif could not allocate a picture within the cap: a refusal, not a fault.
  }
  return 0;
}
