/*
 * Resizes the crop of a picture row by row, either by repeating and dropping pixels or through the
 * box filter. Start picks the path and AddRow follows it, numbering the rows itself, so Start must
 * come before a picture's first row. When sampling, RowsFrom decides how often a row goes out and
 * SampleRow fills the one buffer handed to the sink.
 */
#include "row_resampler.h"

#include <cstring>

namespace lumora {
namespace {

// ceil(a * b / c) for non-negative values that fit in 64 bits.
std::int64_t CeilMulDiv(std::int64_t a, std::int64_t b, std::int64_t c) { return (a * b + c - 1) / c; }

}  // namespace

RowSampler::RowSampler(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
    : RowSampler(PictureRect{0, 0, srcWidth, srcHeight}, PictureSize{dstWidth, dstHeight}) {}

RowSampler::RowSampler(PictureRect crop, PictureSize destination)
    : cropTop_(crop.y),
      cropHeight_(crop.height),
      dstWidth_(destination.width),
      dstHeight_(destination.height) {
  columnOffsets_.resize(static_cast<std::size_t>(dstWidth_));
  // With crop.x 0, four picture columns into two take columns 0 and 2, at bytes 0 and 6.
  for (int x = 0; x < dstWidth_; ++x)
    columnOffsets_[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(
        (crop.x + static_cast<std::int64_t>(x) * crop.width / dstWidth_) * 3);
}

// The difference of two ceilings makes the counts over the crop add up to dstHeight: 3 rows into 5
// give 2, 2 and 1.
int RowSampler::RowsFrom(int y) const {
  y -= cropTop_;
  if (y < 0 || y >= cropHeight_) return 0;
  // Destination rows ty with floor(ty * cropHeight / dstHeight) == y.
  return static_cast<int>(CeilMulDiv(y + 1, dstHeight_, cropHeight_) -
                          CeilMulDiv(y, dstHeight_, cropHeight_));
}

void RowSampler::SampleRow(const std::uint8_t* srcRow, std::uint8_t* dstRow) const {
  for (const std::uint32_t offset : columnOffsets_) {
    std::memcpy(dstRow, srcRow + offset, 3);
    dstRow += 3;
  }
}

void RowResampler::Start(PictureRect crop, PictureSize destination, bool smooth) {
  smooth_ = smooth;
  nextRow_ = 0;
  if (smooth_) {
    box_.Start(crop, destination);
  } else {
    sampler_ = RowSampler(crop, destination);
    sampled_.resize(static_cast<std::size_t>(destination.width) * 3);
  }
}

void RowResampler::AddRow(const std::uint8_t* row, const RowSink& sink) {
  // Rows outside the crop are counted too, since y is a row of the whole picture.
  const int y = nextRow_++;
  if (smooth_) {
    box_.AddRow(y, row, sink);
    return;
  }
  const int repeats = sampler_.RowsFrom(y);
  if (repeats == 0) return;
  sampler_.SampleRow(row, sampled_.data());
  for (int r = 0; r < repeats; ++r) sink(sampled_.data());
}

}  // namespace lumora
