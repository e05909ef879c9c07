// Fuzz target: the metadata a JPEG decoder reads and its encoder writes. The input becomes the
// metadata markers of a small valid picture, so that every input reaches the EXIF and ICC
// readers (a mutated whole file mostly breaks the picture before its markers matter):
// - first byte even: one APP1 marker, "Exif\0\0" and the rest of the input;
// - first byte odd: an ICC profile in 1 to 4 APP2 chunks, each "ICC_PROFILE\0", a sequence
//   number and a chunk count from the input's third to tenth bytes (the second byte gives
//   the number of chunks), and a share of the rest.
// The picture decodes completely with metadata in range (orientation 1 to 8, a profile with
// the header of an RGB profile or none), and a picture written with that metadata reads
// back with the same metadata. Any exception is a failure: the picture itself is valid.
// The date taken read from the file for sorting (DateTaken) is always a time: the EXIF's,
// or the file's when the EXIF holds no date.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "date_taken.h"
#include "file_system.h"
#include "fuzz_check.h"
#include "jpeg_codec.h"
#include "picture_metadata.h"

namespace {

constexpr int kSide = 8;
constexpr int kExifMarker = 0xE1, kIccMarker = 0xE2;  // APP1, APP2
constexpr std::size_t kMaxMarkerData = 65533;         // a marker's length field counts itself
constexpr std::size_t kIccChunkHeader = 14;           // "ICC_PROFILE\0", sequence number, count
constexpr int kMaxIccChunks = 4;

// A row of kSide pixels of different colours, the same for every row.
std::vector<std::uint8_t> Row() {
  std::vector<std::uint8_t> row(kSide * 3);
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(i * 9);
  return row;
}

// Writes a kSide x kSide picture with `metadata` to `path` and commits it.
void WritePicture(lumora::JpegEncoder& encoder, const std::string& path,
                  const lumora::PictureMetadata& metadata) {
  static const std::vector<std::uint8_t> row = Row();
  lumora::TempFile out(path);
  encoder.Start(out, kSide, kSide, metadata);
  for (int y = 0; y < kSide; ++y) encoder.WriteRow(row.data());
  encoder.Finish();
  out.Commit();
}

void AppendMarker(std::string& file, int marker, const std::string& data) {
  const std::size_t length = data.size() + 2;
  file += {'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
           static_cast<char>(length & 0xFF)};
  file += data;
}

// The markers the input stands for, as they follow the start-of-image marker.
std::string MetadataMarkers(const std::uint8_t* data, std::size_t size) {
  std::string markers;
  if (data[0] % 2 == 0) {
    std::string exif("Exif\0\0", 6);
    exif.append(reinterpret_cast<const char*>(data + 1), std::min(size - 1, kMaxMarkerData - 6));
    AppendMarker(markers, kExifMarker, exif);
    return markers;
  }
  const int chunks = size >= 2 ? 1 + data[1] % kMaxIccChunks : 1;
  const std::size_t headerBytes = 2 + 2 * static_cast<std::size_t>(kMaxIccChunks);
  const std::uint8_t* profile = data + std::min(size, headerBytes);
  const std::size_t profileSize = size - std::min(size, headerBytes);
  const std::size_t share = (profileSize + chunks - 1) / chunks;
  for (int i = 0; i < chunks; ++i) {
    const std::size_t from = std::min(profileSize, i * share);
    const std::size_t length =
        std::min({share, profileSize - from, kMaxMarkerData - kIccChunkHeader});
    const std::size_t numbers = 2 + 2 * static_cast<std::size_t>(i);
    std::string chunk("ICC_PROFILE\0", 12);
    chunk += static_cast<char>(numbers < size ? data[numbers] : i + 1);
    chunk += static_cast<char>(numbers + 1 < size ? data[numbers + 1] : chunks);
    chunk.append(reinterpret_cast<const char*>(profile + from), length);
    AppendMarker(markers, kIccMarker, chunk);
  }
  return markers;
}

// Opens `path`, checks its metadata and reads every row.
lumora::PictureMetadata DecodeCompletely(lumora::JpegDecoder& decoder, const std::string& path) {
  decoder.Open(path);
  FUZZ_CHECK(decoder.width() == kSide && decoder.height() == kSide);
  const lumora::PictureMetadata metadata = decoder.metadata();
  FUZZ_CHECK(lumora::IsOrientation(metadata.orientation));
  FUZZ_CHECK(metadata.iccProfile.empty() ||
             lumora::IsRgbIccProfile(metadata.iccProfile.data(), metadata.iccProfile.size()));
  for (int y = 0; y < kSide; ++y) decoder.ReadRow();
  decoder.Finish();
  return metadata;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumora::fuzz::ScratchFolder folder;
  static lumora::JpegDecoder decoder;
  static lumora::JpegEncoder encoder;
  static const std::string source = folder / "source.jpg";
  static const std::string copy = folder / "copy.jpg";
  // The plain picture, made once: its start-of-image marker, then everything after it.
  static const std::string plain = [] {
    WritePicture(encoder, source, {});
    return lumora::fuzz::ReadFile(source);
  }();
  if (size == 0) return 0;

  const std::string file = plain.substr(0, 2) + MetadataMarkers(data, size) + plain.substr(2);
  lumora::fuzz::WriteFile(source, file.data(), file.size());
  const std::optional<lumora::PictureTime> taken = lumora::DateTaken(source);
  FUZZ_CHECK(taken && taken->nanoseconds >= 0 && taken->nanoseconds < 1'000'000'000);
  // The markers are well formed and the picture is valid: nothing in them may fail it.
  const lumora::PictureMetadata metadata = DecodeCompletely(decoder, source);

  WritePicture(encoder, copy, metadata);
  FUZZ_CHECK(DecodeCompletely(decoder, copy) == metadata);
  return 0;
}
