#pragma once
// Picture transcoding: one decode of a source streamed row by row into a full-size copy and
// an exact-size thumbnail, both encoded as JPEG. No raster of a whole JPEG source is ever
// held, whatever the size of the source or of the thumbnail. A BMP source is read by the
// caller's reader, which may hold all of it.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "file_system.h"
#include "jpeg_codec.h"
#include "picture_rows.h"
#include "thumbnail_style.h"

namespace lumora {

// Nearest-neighbour resampling of rows as they arrive: destination row ty takes source row
// ty * srcHeight / dstHeight and column x takes source column x * srcWidth / dstWidth.
// Rows and columns are dropped or repeated; nothing is averaged.
class RowSampler {
 public:
  RowSampler() = default;
  RowSampler(int srcWidth, int srcHeight, int dstWidth, int dstHeight);

  // How many destination rows source row `y` gives (0 when it is skipped). Source rows
  // must be given in order, each once.
  int RowsFrom(int y) const;
  // Samples one source RGB row into one destination RGB row (dstWidth * 3 bytes).
  void SampleRow(const std::uint8_t* srcRow, std::uint8_t* dstRow) const;

  int dstWidth() const { return dstWidth_; }
  int dstHeight() const { return dstHeight_; }

 private:
  int srcHeight_ = 0;
  int dstWidth_ = 0;
  int dstHeight_ = 0;
  std::vector<std::uint32_t> columnOffsets_;  // byte offset of each sampled source pixel
};

// Where one picture goes. An empty path skips that output. The thumbnail's sides are from 1
// to kMaxJpegSide: its size as shown.
struct TranscodeTarget {
  std::string fullSizePath;
  std::string thumbnailPath;
  int thumbnailWidth = 0;
  int thumbnailHeight = 0;
  // Tag both outputs of a JPEG source with its orientation and ICC profile (PictureMetadata),
  // the full-size copy's pixels left as stored. A thumbnail of a source turned by 90 degrees
  // is then stored with its sides swapped, so that it shows at thumbnailWidth x
  // thumbnailHeight. False: plain outputs, stored as shown; a BMP source's always are.
  bool keepMetadata = false;
  // The thumbnail's shape in its box and its filter; the box is the size as shown.
  ThumbnailStyle thumbnailStyle;
};

// The outputs of one picture, complete but not yet in place: Commit() renames them.
struct TranscodedPicture {
  TempFile fullSize;
  TempFile thumbnail;
  int width = 0;  // of the source
  int height = 0;

  void Commit();
};

// Thrown by Transcoder::Run when the source cannot be read (missing, not a JPEG, damaged,
// too large), so that a run can tell it from an output that cannot be written. `cause` is
// what reading it threw, the error a person is shown.
struct UnreadableSource {
  std::exception_ptr cause;
};

// One decoder and two encoders with their row buffers, reused picture after picture.
// One Transcoder per thread.
class Transcoder {
 public:
  // A source that PictureFormatOf calls a BMP is read by `readBmp`; without it, such a
  // source is refused with an error naming it. Any other source is decoded as a JPEG.
  explicit Transcoder(PictureReader readBmp = {});

  // Reads `source` once and encodes the outputs of `target` into temporary files.
  // Throws UnreadableSource when the source cannot be read, LumoraError when an output
  // cannot be written, WorkAborted when `abort` is raised. A thumbnail side out of range is
  // refused (LumoraError) before anything is read or written.
  TranscodedPicture Run(const std::string& source, const TranscodeTarget& target,
                        const std::atomic<bool>* abort = nullptr);

 private:
  // The rows of `source`: for a BMP those of the caller's reader, which `opened` then
  // holds; else the decoder's.
  PictureRows& OpenSource(const std::string& source, const std::atomic<bool>* abort,
                          std::unique_ptr<PictureRows>& opened);

  const PictureReader readBmp_;
  JpegDecoder decoder_;
  JpegEncoder fullSizeEncoder_;
  JpegEncoder thumbnailEncoder_;
  RowSampler sampler_;
  std::vector<std::uint8_t> thumbnailRow_;
};

}  // namespace lumora
