#pragma once
// Resizing a picture as its rows arrive, top row first, into a destination of any size:
// only rows of the destination's width are ever held, whatever the picture's size. Two
// filters: nearest-neighbour sampling and a box filter (averaging).

#include <cstdint>
#include <functional>
#include <vector>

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

// Receives one destination row of RGB pixels, valid during the call.
using RowSink = std::function<void(const std::uint8_t* row)>;

// Box filter: each destination pixel is the mean of the rectangle of the picture it covers,
// picture pixels cut by its edges counted by the part inside, rounded to nearest (halves
// up). Destination pixels smaller than a picture pixel (enlarging) take its value, or mix
// the two or four they straddle. The arithmetic is exact in integers: measured in units of
// 1 / (destination side), a picture pixel is `destination side` long and a destination pixel
// `crop side` long, so every overlap is a whole number. A few rows of sums, of the
// destination's width, are all it holds.
class BoxFilter {
 public:
  BoxFilter() = default;
  BoxFilter(PictureRect crop, PictureSize destination);

  // Takes picture row `y` (rows in order, each once; rows outside the crop are ignored) and
  // gives `sink` each destination row it completes.
  void AddRow(int y, const std::uint8_t* row, const RowSink& sink);

 private:
  // The picture pixels destination column j covers: the first and last, cut, with their
  // overlaps as weights, and whole ones between them, each of weight dstWidth_.
  struct Column {
    std::uint32_t firstOffset;  // byte offset in the picture row
    std::uint32_t lastOffset;
    std::uint32_t firstWeight;
    std::uint32_t lastWeight;  // 0 when the column lies in one picture pixel
    std::uint32_t wholePixels;
  };
  // Sums `row` into rowSums_.
  void SumRow(const std::uint8_t* row);
  // Adds the rows summed in wholeRowSums_ to totals_.
  void AddWholeRows();
  // Gives `sink` the destination row whose totals are complete, and starts the next.
  void EmitRow(const RowSink& sink);

  PictureRect crop_;
  int dstWidth_ = 0;
  int dstHeight_ = 0;
  int nextRow_ = 0;  // the destination row being summed
  std::uint64_t area_ = 0;  // of a destination pixel, in units squared: crop width * height
  int maxWholeRows_ = 0;    // picture rows wholeRowSums_ can take without overflowing
  int wholeRows_ = 0;       // picture rows in wholeRowSums_
  bool manyPerColumn_ = false;  // a column can cover too many pixels to sum at once
  std::vector<Column> columns_;
  std::vector<std::uint32_t> rowSums_;       // one picture row's, per destination value
  std::vector<std::uint32_t> wholeRowSums_;  // picture rows' lying inside the destination row
  std::vector<std::uint64_t> totals_;        // the destination row's so far
  std::vector<std::uint8_t> out_;
};

// A rectangle of a picture streamed into a destination of any size, sampled or smooth.
class RowResampler {
 public:
  RowResampler() = default;
  // `crop`, a rectangle of the picture's pixels, into `destination`; all sides from 1 up.
  RowResampler(PictureRect crop, PictureSize destination, bool smooth);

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
