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

// Terms of a destination value summed across: its first and last picture pixels and up to
// three whole ones between (shrinking up to four times across).
constexpr std::uint32_t kMostTermsAcross = 5;

#if defined(__SSE2__)
// Summing a view copy's row across in doubles, two lanes a step, is exact while every total
// (at most 255 * area) and its rounding stay exact: see WeighAcross.
constexpr std::uint64_t kMostAreaWeighedInDoubles = std::uint64_t{1} << 40;

// The unsigned 32-bit values in the low two lanes of `v` as doubles: each is put under the
// exponent of 2^52 as its low bits, and 2^52 taken away.
__m128d LowTwoAsDoubles(__m128i v) {
  const __m128i exponent = _mm_set1_epi32(0x43300000);
  return _mm_sub_pd(_mm_castsi128_pd(_mm_unpacklo_epi32(v, exponent)),
                    _mm_set1_pd(4503599627370496.0));
}

// One destination row from the crop's column sums, two destination columns (six values,
// three pairs of lanes) a step. Value i is the sum over k < kTerms of the column sum at
// start + 3 k times its weight k, start being its first picture pixel's value of its colour:
// for a pair of columns starting at a and b, the lanes hold (a, a + 1), (a + 2, b) and
// (b + 1, b + 2). `weights` holds, for each pair of columns and each k, the six values'
// weights in that order. All are whole numbers below 2^53, and so are the products and sums:
// exact. The mean, floor((total + half) / area), is then that of (total + half + 1/2) /
// area, which lies at least 1 / (2 area) from a whole number, farther than the error of the
// multiplication by 1 / area (below 256 * 2^-52) for an area below 2^40: cutting off the
// fraction gives it exactly. Writes two bytes past the last pair's six.
template <int kTerms>
void WeighAcross(const std::uint32_t* sums, const std::uint32_t* starts, std::size_t pairs,
                 const double* weights, double bias, double reciprocal, std::uint8_t* out) {
  const __m128d by = _mm_set1_pd(reciprocal);
  for (std::size_t p = 0; p < pairs; ++p, starts += 2, out += 6) {
    const std::uint32_t* a = sums + starts[0];
    const std::uint32_t* b = sums + starts[1];
    __m128d first = _mm_set1_pd(bias), middle = first, last = first;
    for (int k = 0; k < kTerms; ++k, a += 3, b += 3, weights += 6) {
      const __m128i firstSums = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
      const __m128i middleSums =
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(a[2])), _mm_cvtsi32_si128(int(b[0])));
      const __m128i lastSums = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 1));
      first = _mm_add_pd(first, _mm_mul_pd(LowTwoAsDoubles(firstSums), _mm_loadu_pd(weights)));
      middle =
          _mm_add_pd(middle, _mm_mul_pd(LowTwoAsDoubles(middleSums), _mm_loadu_pd(weights + 2)));
      last = _mm_add_pd(last, _mm_mul_pd(LowTwoAsDoubles(lastSums), _mm_loadu_pd(weights + 4)));
    }
    const __m128i firstFour = _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_mul_pd(first, by)),
                                                 _mm_cvttpd_epi32(_mm_mul_pd(middle, by)));
    const __m128i lastTwo = _mm_cvttpd_epi32(_mm_mul_pd(last, by));
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(firstFour, lastTwo), _mm_setzero_si128());
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
  }
}

// WeighAcross for each number of terms, from 2 (no whole pixel) up.
constexpr decltype(&WeighAcross<2>) kWeighAcrossByTerms[kMostTermsAcross + 1] = {
    nullptr, nullptr, WeighAcross<2>, WeighAcross<3>, WeighAcross<4>, WeighAcross<5>};
#endif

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
  termsAcross_ = 0;
#if defined(__SSE2__)
  if (columnSumsFirst_ && mostWhole + 2 <= kMostTermsAcross && area_ < kMostAreaWeighedInDoubles)
    termsAcross_ = static_cast<int>(mostWhole) + 2;
#endif
  // Values past the crop's, read (as zeros) by the last columns' terms past their last pixel.
  const std::size_t padding = termsAcross_ != 0 ? 3 * std::size_t(termsAcross_) : 3;
  columnSums_.assign(cropValues + padding, 0);
  nextColumnSums_.assign(cropValues + padding, 0);
  sumsBefore_.assign(termsAcross_ != 0 ? 0 : cropValues + 3, 0);
  StartWeighingAcross();
  columnSumsStarted_ = false;
}

void BoxFilter::StartWeighingAcross() {
  // Pairs of columns, the last of an odd number with one of no weight (starting at the crop's
  // first value), whose values go past the row into out_'s spare bytes.
  const std::size_t pairs = (columns_.size() + 1) / 2;
  if (termsAcross_ == 0) {
    pairStarts_.clear();
    return;
  }
  pairStarts_.assign(2 * pairs, 0);
  pairWeights_.assign(pairs * std::size_t(termsAcross_) * 6, 0.0);
  out_.resize(std::max(out_.size(), 6 * pairs + 2));
  const std::size_t cropStart = std::size_t(crop_.x) * 3;
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    const Column& column = columns_[j];
    pairStarts_[j] = static_cast<std::uint32_t>(column.firstOffset - cropStart);
    // The weight of each picture pixel from the first: the cut first, the whole ones, the
    // cut last (none when the column lies in one pixel), then none.
    double terms[kMostTermsAcross] = {};
    terms[0] = column.firstWeight;
    for (std::uint32_t k = 1; k <= column.wholePixels; ++k) terms[k] = dstWidth_;
    terms[column.wholePixels + 1] = column.lastWeight;
    // Lanes (a, a + 1), (a + 2, b), (b + 1, b + 2) of the pair: this column is a or b.
    const bool isA = j % 2 == 0;
    double* weights = &pairWeights_[j / 2 * std::size_t(termsAcross_) * 6];
    for (int k = 0; k < termsAcross_; ++k, weights += 6) {
      if (isA) {
        weights[0] = weights[1] = weights[2] = terms[k];
      } else {
        weights[3] = weights[4] = weights[5] = terms[k];
      }
    }
  }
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
  const std::uint32_t* sums = columnSums_.data();
  std::uint8_t* out = out_.data();
#if defined(__SSE2__)
  if (termsAcross_ != 0) {
    const std::size_t pairs = pairStarts_.size() / 2;
    const double* weights = pairWeights_.data();
    const std::uint32_t* starts = pairStarts_.data();
    const double bias = static_cast<double>(area_ / 2) + 0.5;
    const double reciprocal = 1.0 / static_cast<double>(area_);
    kWeighAcrossByTerms[termsAcross_](sums, starts, pairs, weights, bias, reciprocal, out);
    sink(out_.data());
    ++nextRow_;
    return;
  }
#endif
  // The whole pixels of a column are summed at once as the difference of two running sums
  // across the row, whatever their number.
  const MeanOf mean(area_);
  const std::uint64_t wholeWeight = static_cast<std::uint64_t>(dstWidth_);
  const std::size_t cropStart = std::size_t(crop_.x) * 3;
  const std::size_t cropValues = std::size_t(crop_.width) * 3;
  std::uint64_t* before = sumsBefore_.data();
  std::uint64_t run[3] = {0, 0, 0};
  for (std::size_t i = 0; i < cropValues; i += 3, before += 3)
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
