#include "row_resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumora {
namespace {

struct SamplerCase {
  int srcWidth, srcHeight, dstWidth, dstHeight;
};

class RowSamplerTest : public testing::TestWithParam<SamplerCase> {};

// Every destination pixel (x, y) takes source pixel (x * sw / dw, y * sh / dh), with rows
// arriving one by one.
TEST_P(RowSamplerTest, TakesTheNearestSourcePixelForEveryDestinationPixel) {
  const auto [sw, sh, dw, dh] = GetParam();
  RowSampler sampler(sw, sh, dw, dh);
  std::vector<std::uint8_t> srcRow(std::size_t(sw) * 3), dstRow(std::size_t(dw) * 3);
  int ty = 0;
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      srcRow[x * 3] = std::uint8_t(x);
      srcRow[x * 3 + 1] = std::uint8_t(x >> 8);
      srcRow[x * 3 + 2] = std::uint8_t(y);
    }
    const int rows = sampler.RowsFrom(y);
    if (rows > 0) sampler.SampleRow(srcRow.data(), dstRow.data());
    for (int r = 0; r < rows; ++r, ++ty) {
      ASSERT_EQ(std::int64_t(ty) * sh / dh, y) << "destination row " << ty;
      for (int x = 0; x < dw; ++x) {
        const int sx = int(std::int64_t(x) * sw / dw);
        ASSERT_EQ(dstRow[x * 3] | (dstRow[x * 3 + 1] << 8), sx) << "column " << x;
        ASSERT_EQ(dstRow[x * 3 + 2], std::uint8_t(y));
      }
    }
  }
  EXPECT_EQ(ty, dh);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RowSamplerTest,
                         testing::Values(SamplerCase{2000, 1500, 100, 100},
                                         SamplerCase{16, 16, 16, 16}, SamplerCase{3, 2, 10, 7},
                                         SamplerCase{1, 1, 5, 3}, SamplerCase{1000, 1, 1, 1},
                                         SamplerCase{7, 1000, 3, 999}));

// A small picture of one colour value per pixel, made of three channels that differ.
struct Picture {
  int width, height;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* Row(int y) const { return &rgb[std::size_t(y) * width * 3]; }
  int At(int x, int y, int c) const { return rgb[(std::size_t(y) * width + x) * 3 + c]; }
};
Picture Pattern(int width, int height) {
  Picture p{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = &p.rgb[(std::size_t(y) * width + x) * 3];
      px[0] = std::uint8_t((x * 37 + y * 11) % 256);
      px[1] = std::uint8_t((x * 5 + y * 71 + 13) % 256);
      px[2] = std::uint8_t(x * y % 2 ? 255 : 0);
    }
  return p;
}

// The rows a resampler gives for `picture`, fed row by row; `ready` gets how many were
// given once each picture row was taken.
std::vector<std::vector<std::uint8_t>> Resample(const Picture& picture, PictureRect crop,
                                                PictureSize size, bool smooth,
                                                std::vector<int>* ready = nullptr) {
  RowResampler resampler(crop, size, smooth);
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < picture.height; ++y) {
    resampler.AddRow(picture.Row(y), [&](const std::uint8_t* row) {
      rows.emplace_back(row, row + std::size_t(size.width) * 3);
    });
    if (ready != nullptr) ready->push_back(int(rows.size()));
  }
  return rows;
}

struct ResampleCase {
  const char* what;
  PictureSize picture;
  PictureRect crop;
  PictureSize size;
};

const ResampleCase kResampleCases[] = {
    {"shrunk by a whole factor", {12, 8}, {0, 0, 12, 8}, {3, 2}},
    {"shrunk by a broken factor", {17, 13}, {0, 0, 17, 13}, {5, 4}},
    {"enlarged by a broken factor", {3, 2}, {0, 0, 3, 2}, {8, 7}},
    {"wider and lower", {5, 9}, {0, 0, 5, 9}, {11, 2}},
    {"to one pixel", {9, 7}, {0, 0, 9, 7}, {1, 1}},
    {"from one pixel", {1, 1}, {0, 0, 1, 1}, {4, 3}},
    {"the same size", {6, 5}, {0, 0, 6, 5}, {6, 5}},
    {"a rectangle off the centre", {20, 15}, {3, 4, 11, 7}, {4, 3}},
    {"a rectangle at the far corner", {20, 15}, {12, 9, 8, 6}, {3, 5}},
    {"one column of a wide picture", {40, 3}, {39, 0, 1, 3}, {2, 2}},
    // Columns of 0 to 4 whole pixels beyond groups of five, many rows a destination row.
    {"columns of every length", {163, 120}, {0, 0, 163, 120}, {11, 7}},
    {"long columns, summed a few rows at a time", {1300, 40}, {0, 0, 1300, 40}, {2, 3}},
    {"columns too long to sum in one go", {2000, 9}, {0, 0, 2000, 9}, {1, 2}},
    {"cropped, many rows a destination row", {300, 200}, {17, 33, 250, 151}, {13, 4}},
    // Shrunk less than four times in height, as view copies are: the columns summed down
    // first.
    {"shrunk by less than two", {61, 47}, {0, 0, 61, 47}, {40, 30}},
    {"shrunk by nearly four", {47, 63}, {0, 0, 47, 63}, {12, 16}},
    {"cropped, shrunk by a little", {50, 40}, {3, 2, 45, 37}, {34, 28}},
    {"lower only", {30, 50}, {0, 0, 30, 50}, {30, 20}},
    {"lower and wider", {20, 40}, {0, 0, 20, 40}, {31, 25}},
    // Summed across two destination columns a step, from up to five picture pixels: an odd
    // number of columns leaves one without a partner; and from the running sums, shrinking
    // four times or more across.
    {"an odd number of columns, shrunk by less than two", {63, 41}, {0, 0, 63, 41}, {37, 25}},
    {"one column, shrunk three times", {3, 10}, {0, 0, 3, 10}, {1, 6}},
    {"an odd number of columns, shrunk by nearly three", {64, 50}, {0, 0, 64, 50}, {23, 17}},
    {"cropped to the right edge, an odd number of columns", {50, 40}, {9, 5, 41, 30}, {29, 21}},
    {"narrower by far more than lower", {100, 30}, {0, 0, 100, 30}, {9, 20}},
};

// Each smooth pixel is the exact mean of the picture's area it covers, found here pixel by
// pixel from the overlaps of the two grids (in units where a picture pixel is `destination
// side` long and a destination pixel `crop side` long), rounded halves up. And a destination row is given as soon as the picture rows it
// covers have come.
TEST(BoxFilter, EveryPixelIsTheMeanOfTheAreaItCovers) {
  const auto overlap = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
    return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
  };
  for (const ResampleCase& c : kResampleCases) {
    SCOPED_TRACE(c.what);
    const Picture picture = Pattern(c.picture.width, c.picture.height);
    std::vector<int> ready;
    const auto rows = Resample(picture, c.crop, c.size, true, &ready);
    ASSERT_EQ(int(rows.size()), c.size.height);
    const std::int64_t cw = c.crop.width, ch = c.crop.height, dw = c.size.width, dh = c.size.height;
    for (int ty = 0; ty < c.size.height; ++ty)
      for (int tx = 0; tx < c.size.width; ++tx)
        for (int ch3 = 0; ch3 < 3; ++ch3) {
          std::int64_t sum = 0;
          for (int y = 0; y < c.crop.height; ++y)
            for (int x = 0; x < c.crop.width; ++x)
              sum += overlap(x * dw, (x + 1) * dw, tx * cw, (tx + 1) * cw) *
                     overlap(y * dh, (y + 1) * dh, ty * ch, (ty + 1) * ch) *
                     picture.At(c.crop.x + x, c.crop.y + y, ch3);
          const std::int64_t area = cw * ch;
          ASSERT_EQ(rows[ty][tx * 3 + ch3], (2 * sum + area) / (2 * area))
              << "pixel " << tx << ", " << ty << " channel " << ch3;
        }
    for (int y = 0; y < c.picture.height; ++y) {
      // Rows ending at or above the bottom of picture row y, taken from the crop's top.
      const std::int64_t bottom = std::clamp<std::int64_t>(y + 1 - c.crop.y, 0, ch) * dh;
      EXPECT_EQ(ready[y], bottom / ch) << "after picture row " << y;
    }
  }
}

// The same cases, sampled: each pixel is the crop's pixel its top left corner falls on.
TEST(RowResampler, SampledTakesTheCropsPixelAtEachCorner) {
  for (const ResampleCase& c : kResampleCases) {
    SCOPED_TRACE(c.what);
    const Picture picture = Pattern(c.picture.width, c.picture.height);
    const auto rows = Resample(picture, c.crop, c.size, false);
    ASSERT_EQ(int(rows.size()), c.size.height);
    for (int ty = 0; ty < c.size.height; ++ty)
      for (int tx = 0; tx < c.size.width; ++tx) {
        const int x = c.crop.x + int(std::int64_t(tx) * c.crop.width / c.size.width);
        const int y = c.crop.y + int(std::int64_t(ty) * c.crop.height / c.size.height);
        for (int ch = 0; ch < 3; ++ch)
          ASSERT_EQ(rows[ty][tx * 3 + ch], picture.At(x, y, ch)) << tx << ", " << ty;
      }
  }
}

// Blocks of four colours whose means are whole numbers: one 2 x 2 block a pixel. Three
// picture pixels into two destination pixels: weights 2/3 and 1/3.
TEST(BoxFilter, BlocksAverageExactly) {
  Picture blocks{4, 2, {10, 0, 255, 30, 100, 255, /**/ 0, 0, 0, 8, 8, 8,  //
                        50, 40, 0, 70, 0, 1, /**/ 4, 4, 4, 0, 0, 0}};
  const auto halves = Resample(blocks, {0, 0, 4, 2}, {2, 1}, true);
  EXPECT_EQ(halves[0], (std::vector<std::uint8_t>{40, 35, 128, 3, 3, 3}));  // 127.75 rounds up

  Picture thirds{3, 1, {30, 0, 9, 60, 3, 0, 90, 6, 0}};
  const auto mixed = Resample(thirds, {0, 0, 3, 1}, {2, 1}, true);
  EXPECT_EQ(mixed[0], (std::vector<std::uint8_t>{40, 1, 6, 80, 5, 0}));
}

// Means of exactly a half round up, whatever the area: rows of m and of m + 1 in turn, two
// to a destination row, make every mean m + 1/2 (the total plus half the area a multiple of
// it, where an inexact division would fall short).
TEST(BoxFilter, HalvesRoundUpForEveryArea) {
  for (int height = 1; height <= 7; height += 3)
    for (int width = 1; width <= 400; ++width) {
      const PictureSize size{std::max(1, width * 2 / 3), height};
      for (const int m : {0, 127, 254}) {
        RowResampler resampler({0, 0, width, 2 * height}, size, true);
        std::vector<std::uint8_t> row(std::size_t(width) * 3);
        bool allRoundedUp = true;
        for (int y = 0; y < 2 * height; ++y) {
          std::fill(row.begin(), row.end(), std::uint8_t(m + y % 2));
          resampler.AddRow(row.data(), [&](const std::uint8_t* out) {
            for (int i = 0; i < size.width * 3; ++i) allRoundedUp = allRoundedUp && out[i] == m + 1;
          });
        }
        ASSERT_TRUE(allRoundedUp) << width << " x " << 2 * height << " into " << size.width << " x "
                                  << height << ", rows of " << m << " and " << m + 1;
      }
    }
}

// Sums of full values stay in range: a run of 65500 white pixels is still white, across or
// down; so is a 65500-wide destination, which is all the filter holds; and so are the most
// rows of five-pixel groups (320 pixels a column: 4 rows) or of four pixels after them
// (11 pixels: 64 rows) summed before the sums are emptied, and a view copy of a large photo
// (every mean the largest total over its area).
TEST(BoxFilter, WhiteStaysWhite) {
  for (const auto& [picture, size] :
       {std::pair{PictureSize{65500, 2}, PictureSize{1, 1}}, {{65500, 3}, {3, 65500}},
        {{1, 65500}, {1, 1}}, {{2, 1000}, {65500, 3}}, {{322, 64}, {1, 1}},
        {{11, 300}, {1, 1}}, {{6029, 3391}, {2047, 1151}}}) {
    SCOPED_TRACE(std::to_string(picture.width) + " x " + std::to_string(picture.height));
    const std::vector<std::uint8_t> white(std::size_t(picture.width) * 3, 255);
    RowResampler resampler({0, 0, picture.width, picture.height}, size, true);
    int rows = 0;
    bool allWhite = true;
    for (int y = 0; y < picture.height; ++y)
      resampler.AddRow(white.data(), [&rows, &allWhite, width = size.width](const auto* row) {
        ++rows;
        for (int i = 0; i < width * 3; ++i) allWhite = allWhite && row[i] == 255;
      });
    EXPECT_EQ(rows, size.height);
    EXPECT_TRUE(allWhite);
  }
}

}  // namespace
}  // namespace lumora
