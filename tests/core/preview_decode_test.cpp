#include "preview_decode.h"

#include <gtest/gtest.h>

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
