#pragma once
// The smooth filter of a thumbnail: a box filter over a picture streamed row by row.

#include <cstdint>
#include <functional>
#include <vector>

#include "picture_metadata.h"
#include "thumbnail_geometry.h"

namespace lumora {

// Receives one destination row of RGB pixels, valid during the call.
using RowSink = std::function<void(const std::uint8_t* row)>;

// Each destination pixel is the mean of the rectangle of the picture it covers, picture
// pixels cut by its edges counted by the part inside, rounded to nearest (halves up).
// Destination pixels smaller than a picture pixel (enlarging) take its value, or mix the two
// or four they straddle. The arithmetic is exact, in whole numbers: measured in units of
// 1 / (destination side), a picture pixel is `destination side` long and a destination pixel
// `crop side` long, so every overlap is a whole number. It holds a few rows of sums, of the
// destination's width whatever the picture's size when shrinking four times or more (a
// thumbnail); shrinking less (a view copy), two rows of the crop's width, which let it add
// each picture row whole, then sum across once a destination row.
class BoxFilter {
 public:
  BoxFilter() = default;
  BoxFilter(PictureRect crop, PictureSize destination) { Start(crop, destination); }

  // Starts again for another picture, in the memory the last one took when it is enough:
  // a gallery run allocates nothing new picture after picture, amid libjpeg's buffers.
  void Start(PictureRect crop, PictureSize destination);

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
    std::uint32_t groups;  // of five whole pixels
    std::uint32_t rest;    // whole pixels after the groups, 0 to 4
  };
  // A column's values summed over picture rows, unweighted, in 16-bit lanes, as quick to add
  // to as can be: the whole pixels by groups of five (lane i of `groups`, byte i of each
  // group's 15 bytes, the last lane unused), the cut pixels in `edges` (red, green and blue
  // of the first in lanes 0 to 2, of the last in lanes 4 to 6). Whole pixels after the last
  // group are added to `groups` too (as the end of a group of the last five), or when fewer
  // than five, to `rest` (red, green and blue in its lanes 0 to 2).
  struct LaneSums {
    std::uint16_t groups[16];
    std::uint16_t edges[8];
    std::uint64_t rest;
  };

  // Sums `row` into rowSums_, weighted across.
  void SumRow(const std::uint8_t* row);
  // Adds `row`, one lying inside the destination row, to laneSums_.
  void AddToLanes(const std::uint8_t* row);
  // Adds laneSums_, weighted, to totals_, and empties them.
  void AddLanesToTotals();
  // Gives `sink` the destination row whose totals are complete, and starts the next.
  void EmitRow(const RowSink& sink);
  // Shrinking less than four times in height: each picture row, weighted by its overlaps,
  // is added into the sums of the crop's columns for the one or two destination rows it
  // reaches (columnSums_), and a destination row is summed across when complete.
  void AddRowToColumnSums(int y, const std::uint8_t* row, const RowSink& sink);
  void EmitColumnSums(const RowSink& sink);
  // Lays out pairStarts_ and pairWeights_ for termsAcross_.
  void StartWeighingAcross();

  PictureRect crop_;
  int dstWidth_ = 0;
  int dstHeight_ = 0;
  int nextRow_ = 0;  // the destination row being summed
  std::uint64_t area_ = 0;  // of a destination pixel, in units squared: crop width * height
  bool laneRows_ = false;   // rows inside a destination row go to laneSums_
  int maxLaneRows_ = 0;     // picture rows the lanes can take without overflowing
  int rowsInLanes_ = 0;
  // The columns before this one do not reach the crop's last pixel: a pixel follows their
  // last one.
  std::size_t fourByteColumns_ = 0;
  std::vector<Column> columns_;
  std::vector<LaneSums> laneSums_;
  std::vector<std::uint32_t> rowSums_;  // one picture row's, per destination value
  std::vector<std::uint64_t> totals_;   // the destination row's so far
  bool columnSumsFirst_ = false;        // AddRowToColumnSums takes the rows
  // The crop's values summed down, weighted, for the destination row being summed and the
  // next: at most 255 * crop height each, and zeros after them.
  std::vector<std::uint32_t> columnSums_;
  std::vector<std::uint32_t> nextColumnSums_;
  bool columnSumsStarted_ = false;  // columnSums_ holds a row of the destination row
  // Shrinking less than four times across too (a view copy), with SSE2: the picture pixels
  // each destination value sums across, from its first (0 when summed by sumsBefore_).
  int termsAcross_ = 0;
  // For each pair of destination columns, where their first picture pixels' values start in
  // columnSums_, and the weights of their terms (see WeighAcross in box_filter.cpp).
  std::vector<std::uint32_t> pairStarts_;
  std::vector<double> pairWeights_;
  // Otherwise, for each value of columnSums_ (and one pixel past them), the sum of the values
  // of its colour to its left.
  std::vector<std::uint64_t> sumsBefore_;
  std::vector<std::uint8_t> out_;
};

}  // namespace lumora
