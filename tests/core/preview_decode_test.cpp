#include "preview_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "errors.h"
#include "test_support.h"

namespace lumora {
namespace {

// A 256 x 256 checkerboard of single black and white pixels, the finest detail there is.
void WriteCheckerboard(const std::string& path) {
  test::JpegFixture checkerboard;
  checkerboard.width = 256;
  checkerboard.height = 256;
  checkerboard.quality = 100;
  checkerboard.pixel = [](int x, int y, std::uint8_t rgb[3]) {
    rgb[0] = rgb[1] = rgb[2] = (x + y) % 2 == 0 ? 0 : 255;
  };
  test::WriteJpeg(path, checkerboard);
}

TEST(JpegPreviewReader, StreamsTheSampledRowsTopToBottom) {
  test::TempDir dir;
  test::JpegFixture halves;  // top half black, bottom half white
  halves.width = 300;
  halves.height = 200;
  halves.pixel = [](int, int y, std::uint8_t rgb[3]) { rgb[0] = rgb[1] = rgb[2] = y < 100 ? 0 : 255; };
  test::WriteJpeg(dir / "p.jpg", halves);

  JpegPreviewReader reader;
  reader.Open(dir / "p.jpg");
  EXPECT_EQ(reader.width(), 300);
  EXPECT_EQ(reader.height(), 200);
  std::vector<int> rows;
  std::vector<int> brightness;
  reader.Draw(30, 7, [&](int y, const std::uint8_t* rgb) {
    rows.push_back(y);
    brightness.push_back(rgb[3 * 15]);
  });
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_LT(brightness.front(), 30);
  EXPECT_GT(brightness.back(), 225);

  reader.Open(dir / "p.jpg");  // the reader is reusable, and a zero size draws nothing
  reader.Draw(0, 10, [](int, const std::uint8_t*) { ADD_FAILURE(); });
}

// A preview no longer wanted stops within a row, as a gallery worker's decode does, so
// that a stale picture does not hold up the newest one.
TEST(JpegPreviewReader, StopsWithinARowOnceAborted) {
  test::TempDir dir;
  test::JpegFixture baseline;
  baseline.width = 64;
  baseline.height = 400;
  test::JpegFixture progressive = baseline;
  progressive.progressive = true;
  test::WriteJpeg(dir / "baseline.jpg", baseline);
  test::WriteJpeg(dir / "progressive.jpg", progressive);

  std::atomic<bool> abort{true};
  JpegPreviewReader reader;
  reader.SetAbortFlag(&abort);
  // A progressive picture is read whole before its first row, at any scale: that pass
  // stops too. Opening reads only the header.
  for (const int drawnWidth : {64, 8}) {
    reader.Open(dir / "progressive.jpg");
    EXPECT_THROW(reader.Draw(drawnWidth, drawnWidth * 400 / 64,
                             [](int, const std::uint8_t*) { ADD_FAILURE(); }),
                 WorkAborted)
        << drawnWidth;
  }

  for (const char* name : {"baseline.jpg", "progressive.jpg"}) {
    abort = false;
    reader.Open(dir / name);
    int delivered = 0;
    EXPECT_THROW(reader.Draw(64, 400,
                             [&](int y, const std::uint8_t*) {
                               ++delivered;
                               if (y == 9) abort = true;
                             }),
                 WorkAborted)
        << name;
    EXPECT_EQ(delivered, 10) << name;  // not one row after the one that raised the flag
  }

  // Reduced by libjpeg, each decoded row makes at most one drawn row: the decode still
  // stops at the row that raised the flag.
  abort = false;
  reader.Open(dir / "baseline.jpg");
  int delivered = 0;
  EXPECT_THROW(reader.Draw(16, 100,
                           [&](int y, const std::uint8_t*) {
                             ++delivered;
                             if (y == 9) abort = true;
                           }),
               WorkAborted);
  EXPECT_EQ(delivered, 10);

  abort = false;  // and the reader goes on with the next picture
  reader.Open(dir / "progressive.jpg");
  int rows = 0;
  reader.Draw(16, 100, [&](int, const std::uint8_t*) { ++rows; });
  EXPECT_EQ(rows, 100);
}

// The smallest decode that still covers the drawn size, and only for a picture drawn at
// half its size or less on both sides.
TEST(PreviewDecodeScale, IsTheLargestReductionThatStaysAtLeastTheDrawnSize) {
  struct Case {
    int width, height, drawnWidth, drawnHeight, eighths;
  };
  const Case cases[] = {
      {800, 600, 400, 300, 4},    // exactly half
      {800, 600, 401, 300, 8},    // wider than half: decoded whole
      {800, 600, 400, 301, 8},    // higher than half
      {800, 600, 100, 75, 1},     // exactly an eighth
      {800, 600, 101, 75, 2},     // a pixel more than an eighth
      {800, 600, 300, 226, 4},    // 3/8 would be 300 x 225
      {6028, 3391, 816, 460, 2},  // the largest benchmark photo in a 1000 x 460 area
      {1001, 601, 251, 151, 2},   // libjpeg rounds up: 2/8 of 1001 x 601 is 251 x 151
      {17, 17, 3, 3, 1},          // and 1/8 of 17 is 3
      {9, 9, 1, 1, 1},
      {1, 100, 1, 10, 8},         // one pixel wide cannot be halved
      {8, 100, 1, 10, 1},
      {60000, 8, 1000, 1, 1},     // a long panorama
      {4000, 10, 500, 6, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreviewDecodeScale(c.width, c.height, c.drawnWidth, c.drawnHeight), c.eighths)
        << c.width << "x" << c.height << " drawn at " << c.drawnWidth << "x" << c.drawnHeight;
}

// Decoded reduced, each pixel comes from a whole block of the picture, not from one pixel of
// it: a checkerboard of single pixels, the finest detail there is, averages to gray. Drawn at
// more than half its size, the picture is decoded whole and sampled, and black and white
// pixels are picked as they are.
TEST(JpegPreviewReader, DecodesReducedWhenDrawnAtHalfOrLess) {
  test::TempDir dir;
  WriteCheckerboard(dir / "checkerboard.jpg");

  struct Case {
    int drawnSide;
    bool reduced;
  };
  for (const Case c : {Case{200, false}, Case{129, false}, Case{128, true}, Case{100, true},
                       Case{32, true}, Case{5, true}}) {
    JpegPreviewReader reader;
    reader.Open(dir / "checkerboard.jpg");
    int grays = 0;
    int rows = 0;
    reader.Draw(c.drawnSide, c.drawnSide, [&](int, const std::uint8_t* rgb) {
      ++rows;
      for (int x = 0; x < c.drawnSide; ++x) grays += std::abs(rgb[3 * x] - 128) < 40;
    });
    EXPECT_EQ(rows, c.drawnSide);
    EXPECT_EQ(grays, c.reduced ? c.drawnSide * c.drawnSide : 0) << c.drawnSide;
  }
}

// With smooth thumbnails on, the last step averages too: however the checkerboard is decoded,
// no drawn pixel is one of its black or white pixels picked out alone.
TEST(JpegPreviewReader, SmoothDrawingAveragesAtEverySize) {
  test::TempDir dir;
  WriteCheckerboard(dir / "checkerboard.jpg");

  for (const int drawnSide : {200, 170, 129, 100, 5}) {
    JpegPreviewReader reader;
    reader.SetSmooth(true);
    reader.Open(dir / "checkerboard.jpg");
    int extremes = 0;
    int rows = 0;
    reader.Draw(drawnSide, drawnSide, [&](int, const std::uint8_t* rgb) {
      ++rows;
      for (int x = 0; x < drawnSide; ++x) extremes += rgb[3 * x] < 40 || rgb[3 * x] > 215;
    });
    EXPECT_EQ(rows, drawnSide);
    EXPECT_EQ(extremes, 0) << drawnSide;
  }
}

// A flat colour stays that colour, within what JPEG keeps of it, at every scale and at sizes
// that do not fill a block or make whole blocks of the reduced picture.
TEST(JpegPreviewReader, KeepsAFlatColourAtOddSizes) {
  struct Case {
    int width, height, drawnWidth, drawnHeight;
  };
  const Case cases[] = {{9, 9, 1, 1},       {1, 50, 1, 5},     {50, 1, 5, 1},
                        {8, 100, 1, 10},    {1001, 37, 100, 9}, {203, 77, 50, 19},
                        {203, 77, 150, 60}, {15, 15, 7, 7}};
  test::TempDir dir;
  for (const bool progressive : {false, true}) {
    for (const Case& c : cases) {
      test::JpegFixture flat;
      flat.width = c.width;
      flat.height = c.height;
      flat.progressive = progressive;
      flat.pixel = [](int, int, std::uint8_t rgb[3]) { rgb[0] = 200, rgb[1] = 60, rgb[2] = 30; };
      test::WriteJpeg(dir / "flat.jpg", flat);

      JpegPreviewReader reader;
      reader.Open(dir / "flat.jpg");
      std::vector<int> rows;
      int worst = 0;
      reader.Draw(c.drawnWidth, c.drawnHeight, [&](int y, const std::uint8_t* rgb) {
        rows.push_back(y);
        for (int x = 0; x < c.drawnWidth; ++x)
          worst = std::max({worst, std::abs(rgb[3 * x] - 200), std::abs(rgb[3 * x + 1] - 60),
                            std::abs(rgb[3 * x + 2] - 30)});
      });
      std::vector<int> expected(c.drawnHeight);
      std::iota(expected.begin(), expected.end(), 0);
      const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                               " drawn at " + std::to_string(c.drawnWidth) + "x" +
                               std::to_string(c.drawnHeight) +
                               (progressive ? ", progressive" : "");
      EXPECT_EQ(rows, expected) << what;
      EXPECT_LE(worst, 6) << what;
    }
  }
}

// The colour layouts libjpeg decodes differently (CMYK, which the decoder converts itself,
// YCCK, gray, chroma subsampled every way) give, reduced, the colours of the whole decode
// averaged over the blocks each drawn pixel stands for.
TEST(JpegPreviewReader, ReducedColoursAreThoseOfTheWholePictureAveraged) {
  for (const char* name :
       {"js-base-32x32x8_cmyk.jpg", "js-progh-32x32x8_cmyk_interleaved.jpg",
        "jd-mozilla-jpg-cmyk-1.jpg", "jd-ycck.jpg", "jd-grayscale_square.jpg",
        "gen-testorig-411.jpg", "gen-testorig-440.jpg", "js-base-32x32x8_rgb.jpg",
        "jd-mozilla-jpg-size-33x33.jpg", "pil-hopper.jpg"}) {
    const std::string path = test::TestData(std::string("jpeg-good/") + name).string();
    const test::DecodedJpeg whole = test::ReadJpeg(path);
    // A quarter of each side: decoded at 2/8 and not sampled further when the sides divide.
    const int drawnWidth = (whole.width + 3) / 4;
    const int drawnHeight = (whole.height + 3) / 4;
    JpegPreviewReader reader;
    reader.Open(path);
    double difference = 0;
    reader.Draw(drawnWidth, drawnHeight, [&](int y, const std::uint8_t* rgb) {
      for (int x = 0; x < drawnWidth; ++x)
        for (int channel = 0; channel < 3; ++channel) {
          double sum = 0;
          int count = 0;
          for (int sy = 4 * y; sy < std::min(4 * y + 4, whole.height); ++sy)
            for (int sx = 4 * x; sx < std::min(4 * x + 4, whole.width); ++sx, ++count)
              sum += whole.At(sx, sy)[channel];
          difference += std::abs(rgb[3 * x + channel] - sum / count);
        }
    });
    // Up to 6 on these pictures; pixels of the wrong colour or from the wrong place differ
    // by tens, and so do those of a detailed picture sampled rather than averaged.
    EXPECT_LT(difference / (drawnWidth * drawnHeight * 3), 10.0) << name;
  }
}

TEST(JpegPreviewReader, ReportsWhatCannotBeRead) {
  test::TempDir dir;
  test::WriteBytes(dir / "bmp.jpg", "BM....");
  JpegPreviewReader reader;
  EXPECT_THROW(reader.Open(dir / "missing.jpg"), LumoraError);
  EXPECT_THROW(reader.Open(dir / "bmp.jpg"), JpegError);
  EXPECT_THROW(reader.Open(test::TestData("jpeg-bad/gen-bomb-65500x65500.jpg").string()),
               LumoraError);
}

}  // namespace
}  // namespace lumora
