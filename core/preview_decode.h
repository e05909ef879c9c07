#pragma once
// The JPEG side of the picture preview: the picture is decoded, reduced by libjpeg when it is
// drawn at half its size or less, and streamed through the thumbnails' resampler into a
// rectangle of any size, so that previewing a very large photo never holds its whole raster.
// It is drawn as stored; turning it upright and converting its colours is the window's part.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "jpeg_codec.h"
#include "picture_metadata.h"
#include "row_resampler.h"

namespace lumora {

// The scale, in eighths (1 to kFullScale), at which a width x height picture is decoded to be
// drawn at drawnWidth x drawnHeight (its size as stored). Drawn at half its size or less on
// both sides, the picture is decoded at the smallest scale whose rows, each side rounded up
// as libjpeg rounds it, are still at least the drawn size both ways, so that sampling only
// ever drops decoded pixels and never repeats them. Drawn larger than half, it is decoded at
// full size: reducing it by less would save little.
int PreviewDecodeScale(int width, int height, int drawnWidth, int drawnHeight);

class JpegPreviewReader {
 public:
  // While `abort` is raised, Draw stops with WorkAborted within a row, even in the long
  // first pass over a progressive picture, as a gallery worker's decode does. Null: never.
  void SetAbortFlag(const std::atomic<bool>* abort) { decoder_.SetAbortFlag(abort); }

  // Draw brings the decoded rows to the drawn size with the box filter of smooth thumbnails
  // (RowResampler); off, as by default, by nearest neighbour.
  void SetSmooth(bool smooth) { smooth_ = smooth; }

  // Reads the picture's header, and nothing of its pixels yet. Throws as a gallery run
  // does: "Cannot open file <path>", "JPEG error #N", or the size guard's error.
  void Open(const std::string& path);
  // As stored: the picture shows turned by its metadata's orientation.
  int width() const { return width_; }
  int height() const { return height_; }
  // The opened picture's orientation and colour profile, valid until the next Open.
  const PictureMetadata& metadata() const { return decoder_.metadata(); }

  // Decodes the opened picture at PreviewDecodeScale and calls `row(y, rgb)` for every row
  // y of a width x height drawing of it (sampled or smooth), top to bottom; rgb holds
  // width * 3 bytes and is valid during the call. A size of 0 or less draws nothing. Closes
  // the picture; decode errors are thrown, and so is the memory guard's error, which a
  // progressive picture meets only here.
  void Draw(int width, int height,
            const std::function<void(int y, const std::uint8_t* rgb)>& row);

 private:
  JpegDecoder decoder_;
  int width_ = 0;
  int height_ = 0;
  bool smooth_ = false;
  RowResampler resampler_;
};

}  // namespace lumora
