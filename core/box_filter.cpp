#include "box_filter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumora {
namespace {

// GCC's and Clang's 128-bit integer, for the product of Mean.
__extension__ using Uint128 = unsigned __int128;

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

// sums[i] = (add ? sums[i] : 0) + weight * values[i] for the `count` values, a weight below
// 2^16: SSE2 multiplies eight 16-bit lanes at a time, the low and high halves of each
// product apart, where 32-bit lanes would take two steps for four.
void AddWeighted(const std::uint8_t* values, std::size_t count, std::uint32_t weight,
                 std::uint32_t* sums, bool add) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
  const auto addEight = [&](__m128i v, std::uint32_t* to) {
    const __m128i low = _mm_mullo_epi16(v, w);
    const __m128i high = _mm_mulhi_epu16(v, w);
    __m128i first = _mm_unpacklo_epi16(low, high);
    __m128i second = _mm_unpackhi_epi16(low, high);
    if (add) {
      first = _mm_add_epi32(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(to)));
      second = _mm_add_epi32(second, _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + 4)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), second);
  };
  for (; i + 16 <= count; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
    addEight(_mm_unpacklo_epi8(bytes, zero), sums + i);
    addEight(_mm_unpackhi_epi8(bytes, zero), sums + i + 8);
  }
#endif
  for (; i < count; ++i) sums[i] = (add ? sums[i] : 0) + weight * values[i];
}

// (total + area / 2) / area, the mean of a destination pixel rounded halves up. Taken by
// value into each loop: the bytes the loops write could be any of the filter's members, which
// the compiler would otherwise read again after every one.
struct MeanOf {
  explicit MeanOf(std::uint64_t area) : area(area), half(area / 2) {
    // The smallest 2^s of at least 256 * area^2 (at most 2^72) and 2^64, so that the
    // quotient is in the product's high half, and ceil(2^s / area), below 2^63 for an area
    // of 2 or more.
    const Uint128 bound = static_cast<Uint128>(area) * area * 256;
    shift = 64;
    while ((static_cast<Uint128>(1) << shift) < bound) ++shift;
    multiplier = static_cast<std::uint64_t>(((static_cast<Uint128>(1) << shift) + area - 1) / area);
  }
  // n * ceil(2^s / area) / 2^s, its whole part, is n / area's for every n below 2^s / area
  // (the multiplier's excess over 2^s / area is below 1, times n below 2^s / area, stays
  // below one area's worth), and n is below 256 * area: one multiplication, far quicker
  // than a division. The product takes 128 bits. An area of 1 divides by nothing.
  std::uint8_t operator()(std::uint64_t total) const {
    const std::uint64_t n = total + half;
    if (area == 1) return static_cast<std::uint8_t>(n);
    const auto high = static_cast<std::uint64_t>(static_cast<Uint128>(n) * multiplier >> 64);
    return static_cast<std::uint8_t>(high >> (shift - 64));
  }

  std::uint64_t area;
  std::uint64_t half;
  std::uint64_t multiplier;
  int shift;
};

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
  // A picture row then reaches at most two destination rows.
  columnSumsFirst_ = crop.height >= dstHeight_ && crop.height < 4 * std::int64_t{dstHeight_};
  const std::size_t cropValues = columnSumsFirst_ ? static_cast<std::size_t>(crop.width) * 3 : 0;
  // Three values more, read (as zeros) for a last column without a whole pixel.
  columnSums_.assign(cropValues + 3, 0);
  nextColumnSums_.assign(cropValues + 3, 0);
  sumsBefore_.assign(cropValues + 3, 0);
  mostWholePixels_ = mostWhole;
  columnSumsStarted_ = false;
}

void BoxFilter::AddRowToColumnSums(int y, const std::uint8_t* row, const RowSink& sink) {
  const std::int64_t rowStart = std::int64_t{y} * dstHeight_;
  const std::int64_t rowEnd = rowStart + dstHeight_;
  const std::int64_t outEnd = std::int64_t{nextRow_ + 1} * crop_.height;
  const std::uint8_t* p = row + std::size_t(crop_.x) * 3;
  const std::size_t n = std::size_t(crop_.width) * 3;
  // Rows come in order, so this one starts within the destination row being summed.
  const std::uint32_t weight = static_cast<std::uint32_t>(std::min(rowEnd, outEnd) - rowStart);
  // The first row of a destination row sets the sums, rather than have them cleared.
  AddWeighted(p, n, weight, columnSums_.data(), columnSumsStarted_);
  columnSumsStarted_ = true;
  if (rowEnd < outEnd) return;
  columnSumsStarted_ = rowEnd > outEnd;
  if (columnSumsStarted_)
    AddWeighted(p, n, static_cast<std::uint32_t>(rowEnd - outEnd), nextColumnSums_.data(), false);
  EmitColumnSums(sink);
  columnSums_.swap(nextColumnSums_);
}

void BoxFilter::EmitColumnSums(const RowSink& sink) {
  const MeanOf mean(area_);
  const std::uint32_t* sums = columnSums_.data();
  const std::uint64_t wholeWeight = static_cast<std::uint64_t>(dstWidth_);
  const std::size_t cropStart = std::size_t(crop_.x) * 3;
  std::uint8_t* out = out_.data();
  if (mostWholePixels_ <= 1) {
    // Shrinking less than twice across (a view copy): no column has more than one whole
    // pixel, whose sum is read at once; past the last pixel, columnSums_ has three zeros.
    for (const Column& column : columns_) {
      const std::uint32_t* first = sums + (column.firstOffset - cropStart);
      const std::uint32_t* last = sums + (column.lastOffset - cropStart);
      const std::uint64_t firstWeight = column.firstWeight;
      const std::uint64_t middleWeight = wholeWeight * column.wholePixels;
      const std::uint64_t lastWeight = column.lastWeight;
      // Each value computed before any is stored, which could be a column's for all the
      // compiler knows.
      std::uint8_t rgb[3];
      for (std::size_t c = 0; c < 3; ++c)
        rgb[c] = mean(first[c] * firstWeight + first[3 + c] * middleWeight + last[c] * lastWeight);
      std::copy(rgb, rgb + 3, out);
      out += 3;
    }
    sink(out_.data());
    ++nextRow_;
    return;
  }
  // The whole pixels of a column are summed at once as the difference of two running sums
  // across the row, whatever their number.
  std::uint64_t* before = sumsBefore_.data();
  std::uint64_t run[3] = {0, 0, 0};
  for (std::size_t i = 0; i + 3 < columnSums_.size(); i += 3, before += 3)
    for (int c = 0; c < 3; ++c) {
      before[c] = run[c];
      run[c] += sums[i + c];
    }
  std::copy(run, run + 3, before);
  before = sumsBefore_.data();
  for (const Column& column : columns_) {
    const std::size_t first = column.firstOffset - cropStart;
    const std::size_t last = column.lastOffset - cropStart;
    const std::size_t wholeEnd = first + 3 + std::size_t{column.wholePixels} * 3;
    for (std::size_t c = 0; c < 3; ++c)
      *out++ = mean(std::uint64_t{sums[first + c]} * column.firstWeight +
                    (before[wholeEnd + c] - before[first + 3 + c]) * wholeWeight +
                    std::uint64_t{sums[last + c]} * column.lastWeight);
  }
  sink(out_.data());
  ++nextRow_;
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
  if (columnSumsFirst_) {
    AddRowToColumnSums(y, row, sink);
    return;
  }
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
  const MeanOf mean(area_);
  for (std::size_t i = 0; i < totals_.size(); ++i) {
    out_[i] = mean(totals_[i]);
    totals_[i] = 0;
  }
  sink(out_.data());
  ++nextRow_;
}

}  // namespace lumora
