#pragma once
// Resizing a picture as its rows arrive, top row first, into a destination of any size:
// only rows of the destination's width are ever held, whatever the picture's size. Two
// filters: nearest-neighbour sampling and a box filter (averaging).

#include <cstdint>
#include <vector>

#include "box_filter.h"
#include "picture_metadata.h"
#include "thumbnail_geometry.h"

namespace lumora {

// Nearest-neighbour resampling of a rectangle of a picture: destination row ty takes
// picture row crop.y + ty * crop.height / dstHeight and column x takes picture column
// crop.x + x * crop.width / dstWidth. Rows and columns are dropped or repeated; nothing is
// averaged.
class RowSampler {
 public:
  RowSampler() = default;
  // The whole picture.
  RowSampler(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
  RowSampler(PictureRect crop, PictureSize destination);

  // How many destination rows picture row `y` gives (0 when it is skipped). Picture rows
  // must be given in order, each once.
  int RowsFrom(int y) const;
  // Samples one picture RGB row into one destination RGB row (dstWidth * 3 bytes).
  void SampleRow(const std::uint8_t* srcRow, std::uint8_t* dstRow) const;

  int dstWidth() const { return dstWidth_; }
  int dstHeight() const { return dstHeight_; }

 private:
  int cropTop_ = 0;
  int cropHeight_ = 0;
  int dstWidth_ = 0;
  int dstHeight_ = 0;
  std::vector<std::uint32_t> columnOffsets_;  // byte offset of each sampled picture pixel
};

// A rectangle of a picture streamed into a destination of any size, sampled or smooth.
class RowResampler {
 public:
  RowResampler() = default;
  // `crop`, a rectangle of the picture's pixels, into `destination`; all sides from 1 up.
  RowResampler(PictureRect crop, PictureSize destination, bool smooth) {
    Start(crop, destination, smooth);
  }
  // Starts again for another picture, in the memory the last one took when it is enough.
  void Start(PictureRect crop, PictureSize destination, bool smooth);

  // Takes the picture's next row (its width * 3 bytes), top row first, each once, and
  // gives `sink` each destination row (destination width * 3 bytes) it completes, in order.
  // Once the picture's last row is given, so is every destination row.
  void AddRow(const std::uint8_t* row, const RowSink& sink);

 private:
  bool smooth_ = false;
  int nextRow_ = 0;
  RowSampler sampler_;
  BoxFilter box_;
  std::vector<std::uint8_t> sampled_;
};

}  // namespace lumora
