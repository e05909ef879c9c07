#include "row_resampler.h"

#include <algorithm>
#include <bit>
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

namespace {

constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
// A lane of the sums below takes at most 255 a step, and holds 16 bits.
constexpr std::uint32_t kMaxPairsASum = 257;

// Adds to `sums` the red, green and blue values of `count` RGB pixels from `p`, reading up to
// two bytes past them (the caller has a pixel there). Two pixels a step: their eight bytes
// spread into the 16-bit lanes of two 64-bit sums, even bytes and odd bytes, which keep the
// six values apart (the last lane of each, the next pixel's, is dropped). `count` must be
// below 2 * kMaxPairsASum.
inline void SumFewPixels(const std::uint8_t* p, std::uint32_t count, std::uint32_t sums[3]) {
  static_assert(std::endian::native == std::endian::little, "bytes are read as numbers");
  std::uint64_t even = 0, odd = 0;
  for (std::uint32_t n = count / 2; n > 0; --n, p += 6) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    even += bytes & kEvenBytes;        // red 0, blue 0, green 1
    odd += (bytes >> 8) & kEvenBytes;  // green 0, red 1, blue 1
  }
  sums[0] += std::uint32_t(even & 0xFFFF) + std::uint32_t(odd >> 16 & 0xFFFF);
  sums[1] += std::uint32_t(odd & 0xFFFF) + std::uint32_t(even >> 32 & 0xFFFF);
  sums[2] += std::uint32_t(even >> 16 & 0xFFFF) + std::uint32_t(odd >> 32 & 0xFFFF);
  if (count % 2 != 0) {
    sums[0] += p[0];
    sums[1] += p[1];
    sums[2] += p[2];
  }
}

// The same for any count.
void SumPixels(const std::uint8_t* p, std::uint32_t count, std::uint32_t sums[3]) {
  constexpr std::uint32_t kChunk = 2 * (kMaxPairsASum - 1);
  for (; count > kChunk; count -= kChunk, p += 3 * kChunk) SumFewPixels(p, kChunk, sums);
  SumFewPixels(p, count, sums);
}

}  // namespace

BoxFilter::BoxFilter(PictureRect crop, PictureSize destination)
    : crop_(crop),
      dstWidth_(destination.width),
      dstHeight_(destination.height),
      area_(std::uint64_t(crop.width) * std::uint64_t(crop.height)),
      // A row's sums are at most 255 * crop width each.
      maxWholeRows_(static_cast<int>(UINT32_MAX / (255u * std::uint32_t(crop.width)))),
      manyPerColumn_(std::uint32_t(crop.width / destination.width) >= 2 * (kMaxPairsASum - 1)) {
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
  wholeRowSums_.assign(values, 0);
  totals_.assign(values, 0);
  out_.assign(values, 0);
}

// The hot loop of a smooth thumbnail, run over every picture pixel inside the crop: the
// weights' products come once per destination value.
void BoxFilter::SumRow(const std::uint8_t* row) {
  const std::uint32_t wholeWeight = static_cast<std::uint32_t>(dstWidth_);
  std::uint32_t* sums = rowSums_.data();
  for (const Column& column : columns_) {
    const std::uint8_t* first = row + column.firstOffset;
    const std::uint8_t* last = row + column.lastOffset;
    // The whole pixels lie between the first and the last, which is there to be read.
    std::uint32_t whole[3] = {0, 0, 0};
    if (manyPerColumn_)
      SumPixels(first + 3, column.wholePixels, whole);
    else
      SumFewPixels(first + 3, column.wholePixels, whole);
    // At most 255 * crop width (<= 65500): no overflow.
    for (int c = 0; c < 3; ++c)
      sums[c] = first[c] * column.firstWeight + whole[c] * wholeWeight + last[c] * column.lastWeight;
    sums += 3;
  }
}

void BoxFilter::AddRow(int y, const std::uint8_t* row, const RowSink& sink) {
  y -= crop_.y;
  if (y < 0 || y >= crop_.height || nextRow_ >= dstHeight_) return;
  SumRow(row);
  // Picture row y spans [y * dstHeight, (y + 1) * dstHeight); destination row k spans
  // [k * crop height, (k + 1) * crop height).
  const std::int64_t rowStart = std::int64_t{y} * dstHeight_;
  const std::int64_t rowEnd = rowStart + dstHeight_;
  std::int64_t outStart = std::int64_t{nextRow_} * crop_.height;
  std::int64_t outEnd = outStart + crop_.height;
  if (outStart <= rowStart && rowEnd <= outEnd) {
    // Shrinking, most rows lie inside one destination row: their weight, dstHeight, is
    // applied once to their plain sum.
    for (std::size_t i = 0; i < wholeRowSums_.size(); ++i) wholeRowSums_[i] += rowSums_[i];
    if (++wholeRows_ == maxWholeRows_) AddWholeRows();
    if (rowEnd == outEnd) EmitRow(sink);
    return;
  }
  // Only the last destination row it reaches may go on into the next picture row.
  for (; nextRow_ < dstHeight_; outStart = outEnd, outEnd += crop_.height) {
    const std::uint64_t weight =
        static_cast<std::uint64_t>(std::min(rowEnd, outEnd) - std::max(rowStart, outStart));
    for (std::size_t i = 0; i < totals_.size(); ++i) totals_[i] += weight * rowSums_[i];
    if (outEnd > rowEnd) return;
    EmitRow(sink);
  }
}

void BoxFilter::AddWholeRows() {
  const std::uint64_t weight = static_cast<std::uint64_t>(dstHeight_);
  for (std::size_t i = 0; i < totals_.size(); ++i) {
    totals_[i] += weight * wholeRowSums_[i];
    wholeRowSums_[i] = 0;
  }
  wholeRows_ = 0;
}

void BoxFilter::EmitRow(const RowSink& sink) {
  if (wholeRows_ > 0) AddWholeRows();
  // Total / area rounded halves up, as a double division: both are whole numbers below 2^53,
  // exact as doubles, and the division is correctly rounded, so a quotient that is not a
  // whole number (at least 1 / area away from one, against an error below 2^-44 here)
  // never rounds onto one. Far quicker than a 64-bit integer division.
  const std::uint64_t half = area_ / 2;
  const double area = static_cast<double>(area_);
  for (std::size_t i = 0; i < totals_.size(); ++i) {
    out_[i] = static_cast<std::uint8_t>(static_cast<double>(totals_[i] + half) / area);
    totals_[i] = 0;
  }
  sink(out_.data());
  ++nextRow_;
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
