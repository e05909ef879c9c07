#include "box_filter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumora {
namespace {

static_assert(std::endian::native == std::endian::little, "pixel bytes are read as numbers");

// A 16-bit lane takes up to 257 additions of 255.
constexpr std::uint32_t kMaxAdditionsToALane = 257;
constexpr std::uint32_t kPixelsInAGroup = 5;  // 15 of the 16 bytes an SSE2 register holds

constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;

// Adds to `sums` the red, green and blue values of `count` RGB pixels from `p`, reading up to
// two bytes past them (the caller has a pixel there). Two pixels a step: their eight bytes
// spread into the 16-bit lanes of two 64-bit sums, even bytes and odd bytes, which keep the
// six values apart (the last lane of each, the next pixel's, is dropped). At most
// 2 * kMaxAdditionsToALane pixels.
void SumFewPixels(const std::uint8_t* p, std::uint32_t count, std::uint32_t sums[3]) {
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
  constexpr std::uint32_t kChunk = 2 * (kMaxAdditionsToALane - 1);
  for (; count > kChunk; count -= kChunk, p += 3 * kChunk) SumFewPixels(p, kChunk, sums);
  SumFewPixels(p, count, sums);
}

// One pixel's red, green and blue in the 16-bit lanes 0, 1 and 2.
std::uint64_t InLanes(const std::uint8_t* p) {
  return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 16 | std::uint64_t{p[2]} << 32;
}
std::uint32_t Lane(std::uint64_t lanes, int i) { return std::uint32_t(lanes >> (16 * i) & 0xFFFF); }

}  // namespace

void BoxFilter::Start(PictureRect crop, PictureSize destination) {
  crop_ = crop;
  dstWidth_ = destination.width;
  dstHeight_ = destination.height;
  nextRow_ = 0;
  area_ = std::uint64_t(crop.width) * std::uint64_t(crop.height);
  rowsInLanes_ = 0;
  fourByteColumns_ = 0;
  // Column j spans [j * crop width, (j + 1) * crop width); picture pixel i (from the crop's
  // left) spans [i * dstWidth, (i + 1) * dstWidth).
  columns_.resize(static_cast<std::size_t>(dstWidth_));
  std::uint32_t mostWhole = 0;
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
    if (last + 1 < crop.width) fourByteColumns_ = static_cast<std::size_t>(j) + 1;
    column.groups = column.wholePixels / kPixelsInAGroup;
    column.rest = column.wholePixels % kPixelsInAGroup;
    mostWhole = std::max(mostWhole, column.wholePixels);
  }
#if defined(__SSE2__)
  // Shrinking in height, most picture rows lie inside one destination row, all of weight
  // dstHeight: they are added to the lanes, which are weighted and reduced to three sums
  // only when full or when the destination row is done. A lane of `groups` takes one byte
  // of each group of a row and of the last five pixels, one of `rest` up to four.
  const std::uint32_t additionsARow = std::max(mostWhole / kPixelsInAGroup + 1, 4u);
  maxLaneRows_ = static_cast<int>(kMaxAdditionsToALane / additionsARow);
  laneRows_ = maxLaneRows_ > 0 && crop.height > dstHeight_;
  if (laneRows_) laneSums_.assign(columns_.size(), LaneSums{});
#else
  laneRows_ = false;
#endif
  const std::size_t values = static_cast<std::size_t>(dstWidth_) * 3;
  rowSums_.assign(values, 0);
  totals_.assign(values, 0);
  out_.assign(values, 0);
}

// Run for the picture rows that straddle two destination rows (all of them when enlarging).
void BoxFilter::SumRow(const std::uint8_t* row) {
  const std::uint32_t wholeWeight = static_cast<std::uint32_t>(dstWidth_);
  std::uint32_t* sums = rowSums_.data();
  for (const Column& column : columns_) {
    const std::uint8_t* first = row + column.firstOffset;
    const std::uint8_t* last = row + column.lastOffset;
    // The whole pixels lie between the first and the last, which is there to be read.
    std::uint32_t whole[3] = {0, 0, 0};
    SumPixels(first + 3, column.wholePixels, whole);
    // At most 255 * crop width (<= 65500): no overflow.
    for (int c = 0; c < 3; ++c)
      sums[c] = first[c] * column.firstWeight + whole[c] * wholeWeight + last[c] * column.lastWeight;
    sums += 3;
  }
}

// The hot loop of a smooth thumbnail, run over nearly every picture pixel inside the crop:
// five pixels are two additions of 16 bytes widened to 16 bits.
void BoxFilter::AddToLanes(const std::uint8_t* row) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // kLastBytes[n]: the last 3 * n of 15 bytes (and the 16th, of a lane not used).
  const __m128i ones = _mm_set1_epi8(-1);
  const __m128i kLastBytes[kPixelsInAGroup] = {zero, _mm_slli_si128(ones, 12),
                                               _mm_slli_si128(ones, 9), _mm_slli_si128(ones, 6),
                                               _mm_slli_si128(ones, 3)};
  LaneSums* lanes = laneSums_.data();
  for (std::size_t j = 0; j < columns_.size(); ++j, ++lanes) {
    const Column& column = columns_[j];
    const std::uint8_t* first = row + column.firstOffset;
    const std::uint8_t* p = first + 3;
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes->groups));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes->groups + 8));
    const auto add = [&](__m128i bytes) {
      low = _mm_add_epi16(low, _mm_unpacklo_epi8(bytes, zero));
      high = _mm_add_epi16(high, _mm_unpackhi_epi8(bytes, zero));
    };
    // Each 16th byte read is the first of the pixel after the group: there is one, the last.
    for (std::uint32_t n = column.groups; n > 0; --n, p += 15)
      add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    if (column.rest != 0 && column.groups != 0) {
      // The last five whole pixels, less those of the last group.
      const __m128i lastFive = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * column.rest - 15));
      add(_mm_and_si128(lastFive, kLastBytes[column.rest]));
    } else {
      for (std::uint32_t n = column.rest; n > 0; --n, p += 3) lanes->rest += InLanes(p);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes->groups), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes->groups + 8), high);
    const std::uint8_t* last = row + column.lastOffset;
    if (j < fourByteColumns_) {
      // Four bytes of each cut pixel: the next pixel's first byte is there to read.
      std::uint32_t firstBytes, lastBytes;
      std::memcpy(&firstBytes, first, 4);
      std::memcpy(&lastBytes, last, 4);
      const __m128i both = _mm_unpacklo_epi8(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(firstBytes)), _mm_cvtsi32_si128(int(lastBytes))),
          zero);
      __m128i* edges = reinterpret_cast<__m128i*>(lanes->edges);
      _mm_storeu_si128(edges, _mm_add_epi16(_mm_loadu_si128(edges), both));
    } else {
      for (int c = 0; c < 3; ++c) {
        lanes->edges[c] = std::uint16_t(lanes->edges[c] + first[c]);
        lanes->edges[4 + c] = std::uint16_t(lanes->edges[4 + c] + last[c]);
      }
    }
  }
#else
  (void)row;
#endif
}

void BoxFilter::AddLanesToTotals() {
  const std::uint64_t wholeWeight = static_cast<std::uint64_t>(dstWidth_);
  const std::uint64_t rowWeight = static_cast<std::uint64_t>(dstHeight_);
  std::uint64_t* totals = totals_.data();
  for (std::size_t j = 0; j < columns_.size(); ++j, totals += 3) {
    const Column& column = columns_[j];
    LaneSums& lanes = laneSums_[j];
    for (int c = 0; c < 3; ++c) {
      std::uint64_t whole = Lane(lanes.rest, c);
      for (int i = c; i < 15; i += 3) whole += lanes.groups[i];  // byte i is of colour i % 3
      totals[c] += rowWeight * (whole * wholeWeight + lanes.edges[c] * column.firstWeight +
                                lanes.edges[4 + c] * std::uint64_t{column.lastWeight});
    }
    lanes = LaneSums{};
  }
  rowsInLanes_ = 0;
}

void BoxFilter::AddRow(int y, const std::uint8_t* row, const RowSink& sink) {
  y -= crop_.y;
  if (y < 0 || y >= crop_.height || nextRow_ >= dstHeight_) return;
  // Picture row y spans [y * dstHeight, (y + 1) * dstHeight); destination row k spans
  // [k * crop height, (k + 1) * crop height).
  const std::int64_t rowStart = std::int64_t{y} * dstHeight_;
  const std::int64_t rowEnd = rowStart + dstHeight_;
  std::int64_t outStart = std::int64_t{nextRow_} * crop_.height;
  std::int64_t outEnd = outStart + crop_.height;
  if (laneRows_ && outStart <= rowStart && rowEnd <= outEnd) {
    AddToLanes(row);
    if (++rowsInLanes_ == maxLaneRows_) AddLanesToTotals();
    if (rowEnd == outEnd) EmitRow(sink);
    return;
  }
  SumRow(row);
  // Only the last destination row it reaches may go on into the next picture row.
  for (; nextRow_ < dstHeight_; outStart = outEnd, outEnd += crop_.height) {
    const std::uint64_t weight =
        static_cast<std::uint64_t>(std::min(rowEnd, outEnd) - std::max(rowStart, outStart));
    for (std::size_t i = 0; i < totals_.size(); ++i) totals_[i] += weight * rowSums_[i];
    if (outEnd > rowEnd) return;
    EmitRow(sink);
  }
}

void BoxFilter::EmitRow(const RowSink& sink) {
  if (rowsInLanes_ > 0) AddLanesToTotals();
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

}  // namespace lumora
