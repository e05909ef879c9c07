#pragma once
// The JPEG side of the picture preview: the picture is decoded as for a gallery and streamed
// through the thumbnail sampler into a rectangle of any size, so that previewing a very
// large photo never holds its whole raster. It is drawn as stored; turning it upright and
// converting its colours is the window's part.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "jpeg_codec.h"
#include "picture_metadata.h"
#include "transcode.h"

namespace lumora {

class JpegPreviewReader {
 public:
  // While `abort` is raised, Open and Draw stop with WorkAborted within a row, even in the
  // long first pass over a progressive picture, as a gallery worker's decode does. Null:
  // never.
  void SetAbortFlag(const std::atomic<bool>* abort) { decoder_.SetAbortFlag(abort); }

  // Reads the picture's header. Throws as a gallery run does: "Cannot open file <path>",
  // "JPEG error #N", or the size guard's error.
  void Open(const std::string& path);
  // As stored: the picture shows turned by its metadata's orientation.
  int width() const { return width_; }
  int height() const { return height_; }
  // The opened picture's orientation and colour profile, valid until the next Open.
  const PictureMetadata& metadata() const { return decoder_.metadata(); }

  // Decodes the opened picture and calls `row(y, rgb)` for every row y of a
  // width x height drawing of it (nearest neighbour), top to bottom; rgb holds width * 3
  // bytes and is valid during the call. A size of 0 or less draws nothing. Closes the
  // picture; decode errors are thrown.
  void Draw(int width, int height,
            const std::function<void(int y, const std::uint8_t* rgb)>& row);

 private:
  JpegDecoder decoder_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rowBuffer_;
};

}  // namespace lumora
