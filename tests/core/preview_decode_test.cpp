#include "preview_decode.h"

#include <gtest/gtest.h>

#include <atomic>

#include "errors.h"
#include "test_support.h"

namespace lumora {
namespace {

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
  // A progressive picture is read whole while it is opened: that pass stops too.
  EXPECT_THROW(reader.Open(dir / "progressive.jpg"), WorkAborted);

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

  abort = false;  // and the reader goes on with the next picture
  reader.Open(dir / "progressive.jpg");
  int rows = 0;
  reader.Draw(16, 100, [&](int, const std::uint8_t*) { ++rows; });
  EXPECT_EQ(rows, 100);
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
