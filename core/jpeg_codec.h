#pragma once
// libjpeg decoder and encoder with the program's fixed settings: floating-point DCT both
// ways, smooth chroma upsampling, RGB rows, quality 90 with baseline tables. CMYK and YCCK
// pictures, which libjpeg cannot turn into RGB, are decoded as CMYK and converted here. libjpeg's
// errors become JpegError; its warnings are silent and do not stop a decode.
//
// Of a picture's metadata the decoder reads, and the encoder writes, only what showing it
// right needs (picture_metadata.h): the EXIF Orientation and the ICC profile.
//
// Each object keeps its libjpeg state and buffers between pictures, so that a worker that
// handles many pictures does not touch fresh memory for every one.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "picture_metadata.h"
#include "picture_rows.h"

namespace lumora {

class TempFile;

// The largest width or height of a JPEG picture, libjpeg's JPEG_MAX_DIMENSION.
inline constexpr int kMaxJpegSide = 65500;
// A width or height a JPEG picture can have: 1 to kMaxJpegSide.
constexpr bool IsJpegSide(int side) { return side >= 1 && side <= kMaxJpegSide; }

// Pictures declaring more pixels than this are refused before anything is decoded:
// about 537 megapixels, above any camera or panorama a web gallery takes.
inline constexpr std::uint64_t kMaxSourcePixels = std::uint64_t{1} << 29;

// The most memory libjpeg may take for the whole-picture buffers of one decode. Progressive
// and multi-scan pictures need all their coefficients at once (3 bytes a pixel for common
// 4:2:0 colour, 6 for 4:4:4): a file of a few hundred bytes declaring 23000 x 23000 pixels
// would otherwise take 1.5 to 3 GB in each worker. 1 GiB still reads such pictures up to
// about 350 megapixels (4:2:0); larger ones are refused before anything is decoded.
// Baseline pictures are streamed and need no such buffer.
inline constexpr long kMaxDecoderMemory = 1L << 30;

// The scale of a decode at the picture's full size, in eighths.
inline constexpr int kFullScale = 8;

// The rows of a JPEG picture, decoded as a gallery run needs them, or reduced for a preview.
class JpegDecoder final : public PictureRows {
 public:
  JpegDecoder();
  ~JpegDecoder() override;
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // While `abort` is raised, Open and ReadRow stop with WorkAborted, even in the middle of
  // the long first pass over a progressive picture. Null: never.
  void SetAbortFlag(const std::atomic<bool>* abort);

  // Opens `path`, reads its header and starts decoding at full size: OpenHeader and then
  // StartDecode(kFullScale), as a gallery run decodes.
  void Open(const std::string& path);
  // Opens `path` and reads its header, without decoding anything yet: width() and height()
  // are then the picture's own and metadata() is read. Throws "Cannot open file <path>",
  // JpegError, or a LumoraError naming the declared size of a picture that is too large.
  void OpenHeader(const std::string& path);
  // Starts decoding the picture whose header was read, at `eighths` / 8 of its size (1 to
  // kFullScale), each side rounded up: width() and height() are then those of the rows.
  // libjpeg reduces a picture inside its inverse DCT, from fewer of each block's frequencies,
  // which is much less work than decoding it whole, and its pixels are averages of the
  // picture's rather than a sample of them. Throws JpegError, or a LumoraError naming the
  // declared size of a picture that needs more than kMaxDecoderMemory.
  void StartDecode(int eighths);
  int width() const override;
  int height() const override;
  // The opened picture's orientation (from its first EXIF APP1 marker) and ICC profile (from
  // its APP2 markers, when it is one for RGB like the rows). Damaged or missing metadata
  // gives the upright default and no profile, never an error. Valid until the next Open.
  const PictureMetadata& metadata() const override;
  // The next RGB row (width() * 3 bytes), top row first; valid until the next call.
  const std::uint8_t* ReadRow() override;
  // After the last row: reads the rest of the file up to its end marker, as a complete
  // decode does, so damage found there is an error too. Then closes the file.
  void Finish() override;
  // Ends the picture (all rows read or not) and closes the file.
  void Close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

class JpegEncoder {
 public:
  JpegEncoder();
  ~JpegEncoder();
  JpegEncoder(const JpegEncoder&) = delete;
  JpegEncoder& operator=(const JpegEncoder&) = delete;

  // Starts a width x height picture written to `out`, tagged with `metadata`: an EXIF
  // block holding only the orientation when it is not upright, and the ICC profile when
  // there is one. Empty metadata writes no marker beyond libjpeg's JFIF header.
  void Start(TempFile& out, int width, int height, const PictureMetadata& metadata = {});
  void WriteRow(const std::uint8_t* rgb);
  // Writes the end of the picture; throws when the output failed.
  void Finish();
  // Drops a picture that will not be finished.
  void Abort();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The libjpeg version this program runs on, for the about box ("libjpeg-turbo 2.1.5" or
// "libjpeg 62").
std::string JpegLibraryVersion();

}  // namespace lumora
