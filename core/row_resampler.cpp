#include "row_resampler.h"

#include <algorithm>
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
  for (int x = 0; x < dstWidth_; ++x)
    columnOffsets_[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(
        (crop.x + static_cast<std::int64_t>(x) * crop.width / dstWidth_) * 3);
}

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

BoxFilter::BoxFilter(PictureRect crop, PictureSize destination)
    : crop_(crop),
      dstWidth_(destination.width),
      dstHeight_(destination.height),
      area_(std::uint64_t(crop.width) * std::uint64_t(crop.height)) {
  // Column j spans [j * crop width, (j + 1) * crop width); picture pixel i (from the crop's
  // left) spans [i * dstWidth, (i + 1) * dstWidth).
  columns_.resize(static_cast<std::size_t>(dstWidth_));
  for (int j = 0; j < dstWidth_; ++j) {
    const std::int64_t start = std::int64_t{j} * crop.width;
    const std::int64_t end = start + crop.width;
    const std::int64_t first = start / dstWidth_;
    const std::int64_t last = (end - 1) / dstWidth_;
    Column& column = columns_[static_cast<std::size_t>(j)];
    column.firstOffset = static_cast<std::uint32_t>((crop.x + first) * 3);
    column.lastOffset = static_cast<std::uint32_t>((crop.x + last) * 3);
    if (first == last) {
      column.firstWeight = static_cast<std::uint32_t>(crop.width);
      column.lastWeight = 0;
      column.wholePixels = 0;
    } else {
      column.firstWeight = static_cast<std::uint32_t>((first + 1) * dstWidth_ - start);
      column.lastWeight = static_cast<std::uint32_t>(end - last * dstWidth_);
      column.wholePixels = static_cast<std::uint32_t>(last - first - 1);
    }
  }
  const std::size_t values = static_cast<std::size_t>(dstWidth_) * 3;
  rowSums_.assign(values, 0);
  totals_.assign(values, 0);
  out_.assign(values, 0);
}

// The hot loop of a smooth thumbnail, run over every picture pixel inside the crop: additions
// only, the weights' products once per destination value.
void BoxFilter::SumRow(const std::uint8_t* row) {
  const std::uint32_t wholeWeight = static_cast<std::uint32_t>(dstWidth_);
  std::uint32_t* sums = rowSums_.data();
  for (const Column& column : columns_) {
    const std::uint8_t* first = row + column.firstOffset;
    const std::uint8_t* last = row + column.lastOffset;
    std::uint32_t r = 0, g = 0, b = 0;
    const std::uint8_t* p = first + 3;
    for (std::uint32_t n = column.wholePixels; n > 0; --n, p += 3) {
      r += p[0];
      g += p[1];
      b += p[2];
    }
    // At most 255 * crop width (<= 65500): no overflow.
    sums[0] = first[0] * column.firstWeight + r * wholeWeight + last[0] * column.lastWeight;
    sums[1] = first[1] * column.firstWeight + g * wholeWeight + last[1] * column.lastWeight;
    sums[2] = first[2] * column.firstWeight + b * wholeWeight + last[2] * column.lastWeight;
    sums += 3;
  }
}

void BoxFilter::AddRow(int y, const std::uint8_t* row, const RowSink& sink) {
  y -= crop_.y;
  if (y < 0 || y >= crop_.height || nextRow_ >= dstHeight_) return;
  SumRow(row);
  // Picture row y spans [y * dstHeight, (y + 1) * dstHeight); destination row k spans
  // [k * crop height, (k + 1) * crop height). Only the last row it reaches may go on into
  // the next picture row.
  const std::int64_t rowStart = std::int64_t{y} * dstHeight_;
  const std::int64_t rowEnd = rowStart + dstHeight_;
  while (nextRow_ < dstHeight_) {
    const std::int64_t outStart = std::int64_t{nextRow_} * crop_.height;
    const std::int64_t outEnd = outStart + crop_.height;
    const std::uint64_t weight =
        static_cast<std::uint64_t>(std::min(rowEnd, outEnd) - std::max(rowStart, outStart));
    for (std::size_t i = 0; i < totals_.size(); ++i) totals_[i] += weight * rowSums_[i];
    if (outEnd > rowEnd) return;  // goes on in the next picture row
    const std::uint64_t half = area_ / 2;
    for (std::size_t i = 0; i < totals_.size(); ++i) {
      out_[i] = static_cast<std::uint8_t>((totals_[i] + half) / area_);
      totals_[i] = 0;
    }
    sink(out_.data());
    ++nextRow_;
  }
}

RowResampler::RowResampler(PictureRect crop, PictureSize destination, bool smooth)
    : smooth_(smooth) {
  if (smooth_) {
    box_ = BoxFilter(crop, destination);
  } else {
    sampler_ = RowSampler(crop, destination);
    sampled_.resize(static_cast<std::size_t>(destination.width) * 3);
  }
}

void RowResampler::AddRow(const std::uint8_t* row, const RowSink& sink) {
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
