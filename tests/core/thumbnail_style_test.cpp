// Thumbnails of each shape and filter, as the Transcoder makes them from JPEG and BMP sources:
// their sizes, what part of the picture they show, the picture's orientation, and the
// stretched sampled thumbnail kept byte for byte as it always was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "jpeg_codec.h"
#include "picture_metadata.h"
#include "test_support.h"
#include "transcode.h"

namespace lumora {
namespace {

using test::DecodedJpeg;
using test::JpegFixture;
using test::TempDir;

constexpr ThumbnailStyle kSampled[] = {{ThumbnailShape::Stretch, false},
                                       {ThumbnailShape::Crop, false},
                                       {ThumbnailShape::Fit, false}};

std::string StyleName(const ThumbnailStyle& style) {
  const char* shapes[] = {"stretch", "crop", "fit"};
  return std::string(shapes[int(style.shape)]) + (style.smooth ? " smooth" : " sampled");
}

// The thumbnail of `source` in a w x h box.
DecodedJpeg Thumbnail(Transcoder& transcoder, const std::string& source, const std::string& out,
                      int w, int h, ThumbnailStyle style, bool keepMetadata = false) {
  transcoder.Run(source, {{}, out, w, h, keepMetadata, style}).Commit();
  return test::ReadJpeg(out);
}

// The stretched sampled thumbnail is what it was before shapes and filters: the picture's
// stored rows decoded, sampled at (x * sw / dw, y * sh / dh) into the stored thumbnail and
// encoded with the source's metadata, the same bytes however the source is turned.
TEST(ThumbnailStyle, StretchedSampledThumbnailIsByteForByteTheNearestNeighbourOne) {
  TempDir dir;
  JpegFixture progressive;
  progressive.width = 333;
  progressive.height = 251;
  progressive.progressive = true;
  const std::string progressiveSource = dir / "progressive.jpg";
  test::WriteJpeg(progressiveSource, progressive);
  const std::string sources[] = {test::TestData("jpeg-exif/exs-landscape_1.jpg"),
                                 test::TestData("jpeg-exif/exs-landscape_3.jpg"),
                                 test::TestData("jpeg-exif/exs-landscape_6.jpg"),
                                 test::TestData("jpeg-exif/exs-landscape_8.jpg"),
                                 test::TestData("photos/exs-DSCN0010.jpg"), progressiveSource};
  Transcoder transcoder;
  for (const std::string& source : sources) {
    const DecodedJpeg picture = test::ReadJpeg(source);
    JpegDecoder decoder;
    decoder.Open(source);
    const PictureMetadata sourceMetadata = decoder.metadata();
    decoder.Close();
    for (const bool keepMetadata : {true, false}) {
      const PictureMetadata metadata = keepMetadata ? sourceMetadata : PictureMetadata{};
      for (const auto& [w, h] : {std::pair{100, 100}, {120, 90}, {7, 300}, {1000, 3}}) {
        SCOPED_TRACE(source + " in " + std::to_string(w) + " x " + std::to_string(h) +
                     (keepMetadata ? " turned" : " as stored"));
        const PictureSize stored = StoredSize({w, h}, metadata.orientation);
        std::vector<std::uint8_t> row(std::size_t(stored.width) * 3);
        JpegEncoder encoder;
        TempFile expected(dir / "expected.jpg");
        encoder.Start(expected, stored.width, stored.height, metadata);
        for (int y = 0; y < stored.height; ++y) {
          const int sy = int(std::int64_t(y) * picture.height / stored.height);
          for (int x = 0; x < stored.width; ++x) {
            const int sx = int(std::int64_t(x) * picture.width / stored.width);
            std::copy_n(picture.At(sx, sy), 3, &row[std::size_t(x) * 3]);
          }
          encoder.WriteRow(row.data());
        }
        encoder.Finish();
        expected.Commit();
        transcoder.Run(source, {{}, dir / "thumb.jpg", w, h, keepMetadata, {}}).Commit();
        EXPECT_TRUE(test::ReadBytes(dir / "thumb.jpg") == test::ReadBytes(dir / "expected.jpg"));
      }
    }
  }
}

// A picture framed by bands of colour: red and blue at the left and right eighths, yellow
// and cyan at the top and bottom eighths (the side bands over them), gray inside.
enum Colour { Red, Blue, Yellow, Cyan, Gray };
constexpr std::uint8_t kColours[][3] = {
    {255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {128, 128, 128}};
void Banded(int w, int h, int x, int y, std::uint8_t rgb[3]) {
  const Colour c = x < w / 8 ? Red : x >= w - w / 8 ? Blue : y < h / 8 ? Yellow
                 : y >= h - h / 8 ? Cyan : Gray;
  std::copy_n(kColours[c], 3, rgb);
}
bool Near(const std::uint8_t* rgb, Colour c) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(rgb[i] - kColours[c][i]) > 24) return false;
  return true;
}
// A pixel with some of `c` in it, as a cut band leaves none: red and blue strongest in their
// own channel, yellow and cyan in their two.
bool Tinged(const std::uint8_t* rgb, Colour c) {
  const int r = rgb[0], g = rgb[1], b = rgb[2];
  switch (c) {
    case Red: return r > g + 60 && r > b + 60;
    case Blue: return b > r + 60 && b > g + 60;
    case Yellow: return r > b + 60 && g > b + 60;
    case Cyan: return g > r + 60 && b > r + 60;
    default: return false;
  }
}

struct Probe {
  int x, y;
  Colour colour;
};
struct ShapeCase {
  PictureSize picture;  // 4:3 or 3:4, bands of whole pixels
  ThumbnailShape shape;
  PictureSize thumbnail;  // in a 100 x 100 box
  std::vector<Probe> probes;
  std::vector<Colour> cutOff;  // bands outside the crop
};

const ShapeCase kShapeCases[] = {
    // The eighths are 60 and 45 pixels: 12.5 and 12.5 thumbnail pixels.
    {{480, 360}, ThumbnailShape::Stretch, {100, 100},
     {{5, 50, Red}, {95, 50, Blue}, {50, 5, Yellow}, {50, 95, Cyan}, {50, 50, Gray}}, {}},
    // The middle 360 x 360: the side bands are cut off exactly.
    {{480, 360}, ThumbnailShape::Crop, {100, 100},
     {{5, 5, Yellow}, {95, 95, Cyan}, {50, 50, Gray}}, {Red, Blue}},
    {{480, 360}, ThumbnailShape::Fit, {100, 75},
     {{5, 37, Red}, {95, 37, Blue}, {50, 4, Yellow}, {50, 70, Cyan}, {50, 37, Gray}}, {}},
    {{360, 480}, ThumbnailShape::Stretch, {100, 100},
     {{5, 50, Red}, {95, 50, Blue}, {50, 5, Yellow}, {50, 95, Cyan}, {50, 50, Gray}}, {}},
    // The middle 360 x 360: the top and bottom bands are cut off exactly.
    {{360, 480}, ThumbnailShape::Crop, {100, 100},
     {{5, 5, Red}, {95, 95, Blue}, {50, 50, Gray}}, {Yellow, Cyan}},
    {{360, 480}, ThumbnailShape::Fit, {75, 100},
     {{4, 50, Red}, {70, 50, Blue}, {37, 5, Yellow}, {37, 95, Cyan}, {37, 50, Gray}}, {}},
};

// Each shape of a 4:3 and a 3:4 picture in a 100 x 100 box, sampled and smooth, from a JPEG
// (at quality 100) and from a BMP reader's rows.
TEST(ThumbnailStyle, EachShapeShowsItsPartOfThePicture) {
  TempDir dir;
  for (const ShapeCase& c : kShapeCases) {
    const auto pixel = [w = c.picture.width, h = c.picture.height](int x, int y,
                                                                   std::uint8_t rgb[3]) {
      Banded(w, h, x, y, rgb);
    };
    JpegFixture jpeg;
    jpeg.width = c.picture.width;
    jpeg.height = c.picture.height;
    jpeg.quality = 100;
    jpeg.pixel = pixel;
    test::WriteJpeg(dir / "banded.jpg", jpeg);
    Transcoder transcoder([&](const std::string& path) {
      return test::OpenRowsFixture(path, {c.picture.width, c.picture.height, pixel, -1});
    });
    for (const char* source : {"banded.jpg", "banded.bmp"})
      for (const bool smooth : {false, true}) {
        const ThumbnailStyle style{c.shape, smooth};
        SCOPED_TRACE(std::string(source) + " " + std::to_string(c.picture.width) + " x " +
                     std::to_string(c.picture.height) + " " + StyleName(style));
        const DecodedJpeg thumbnail =
            Thumbnail(transcoder, dir / source, dir / "thumb.jpg", 100, 100, style);
        ASSERT_EQ(thumbnail.width, c.thumbnail.width);
        ASSERT_EQ(thumbnail.height, c.thumbnail.height);
        for (const Probe& p : c.probes)
          EXPECT_TRUE(Near(thumbnail.At(p.x, p.y), p.colour)) << "at " << p.x << ", " << p.y;
        for (const Colour cut : c.cutOff)
          for (int y = 0; y < thumbnail.height; ++y)
            for (int x = 0; x < thumbnail.width; ++x)
              ASSERT_FALSE(Tinged(thumbnail.At(x, y), cut)) << "colour " << cut << " at " << x
                                                            << ", " << y;
      }
  }
}

// Squares of 32 x 32 pixels, black and light gray: a 4 x 4 thumbnail pixel covers four of
// them. Smooth, it is their mean; sampled, the black square its corner falls on.
TEST(ThumbnailStyle, SmoothAveragesWhatSamplingSkips) {
  TempDir dir;
  JpegFixture checker;
  checker.width = checker.height = 256;
  checker.quality = 100;
  checker.pixel = [](int x, int y, std::uint8_t rgb[3]) {
    rgb[0] = rgb[1] = rgb[2] = (x / 32 + y / 32) % 2 ? 200 : 0;
  };
  test::WriteJpeg(dir / "checker.jpg", checker);
  Transcoder transcoder;
  for (const ThumbnailShape shape : {ThumbnailShape::Stretch, ThumbnailShape::Crop, ThumbnailShape::Fit})
    for (const bool smooth : {false, true}) {
      const DecodedJpeg thumbnail =
          Thumbnail(transcoder, dir / "checker.jpg", dir / "thumb.jpg", 4, 4, {shape, smooth});
      for (std::size_t i = 0; i < thumbnail.rgb.size(); ++i)
        ASSERT_NEAR(thumbnail.rgb[i], smooth ? 100 : 0, 3) << StyleName({shape, smooth});
    }
}

// Fit's one-pixel floor, and a smooth thumbnail far wider than its picture: each thumbnail
// pixel inside one picture pixel takes its colour, with nothing held but rows.
TEST(ThumbnailStyle, ExtremeProportions) {
  TempDir dir;
  struct Case {
    PictureSize picture, box;
    ThumbnailStyle style;
    PictureSize thumbnail;
    Colour left, right;  // at either end of its middle row
  };
  const Case cases[] = {
      {{1, 5000}, {100, 100}, {ThumbnailShape::Fit, true}, {1, 100}, Blue, Blue},
      {{5000, 1}, {100, 100}, {ThumbnailShape::Fit, false}, {100, 1}, Red, Blue},
      {{2, 1}, {65500, 3}, {ThumbnailShape::Stretch, true}, {65500, 3}, Red, Blue},
      {{2, 1}, {65500, 3}, {ThumbnailShape::Fit, true}, {6, 3}, Red, Blue},
      // The crop is one pixel wide: the left one, as the odd pixel is cut at the right.
      {{2, 1}, {100, 65500}, {ThumbnailShape::Crop, true}, {100, 65500}, Red, Red},
  };
  for (const Case& c : cases) {
    // Left half red, right half blue, read as a BMP: exactly those colours.
    Transcoder transcoder([&c](const std::string& path) {
      return test::OpenRowsFixture(
          path, {c.picture.width, c.picture.height,
                 [w = c.picture.width](int x, int, std::uint8_t rgb[3]) {
                   std::copy_n(kColours[x < w / 2 ? Red : Blue], 3, rgb);
                 },
                 -1});
    });
    SCOPED_TRACE(std::to_string(c.picture.width) + " x " + std::to_string(c.picture.height) +
                 " in " + std::to_string(c.box.width) + " x " + std::to_string(c.box.height) +
                 " " + StyleName(c.style));
    const DecodedJpeg thumbnail =
        Thumbnail(transcoder, dir / "halves.bmp", dir / "thumb.jpg", c.box.width, c.box.height, c.style);
    ASSERT_EQ(thumbnail.width, c.thumbnail.width);
    ASSERT_EQ(thumbnail.height, c.thumbnail.height);
    const int y = thumbnail.height / 2;
    EXPECT_TRUE(Near(thumbnail.At(0, y), c.left));
    EXPECT_TRUE(Near(thumbnail.At(thumbnail.width - 1, y), c.right));
  }
}

// How far `thumbnail`, shown with `orientation`, is from `upright`: the mean difference of
// the colour values of blocks of 4 x 4 pixels (so that a sampling grid falling on other
// pixels of a photo stored another way counts for little), less the mean difference of each
// colour (landscape_1 is a little brighter than the others). Both show at the same size.
double ShownDifference(const DecodedJpeg& upright, const DecodedJpeg& thumbnail, int orientation) {
  constexpr int kBlock = 4;
  std::vector<double> differences[3];
  for (int top = 0; top + kBlock <= upright.height; top += kBlock)
    for (int left = 0; left + kBlock <= upright.width; left += kBlock)
      for (int c = 0; c < 3; ++c) {
        int difference = 0;
        for (int y = top; y < top + kBlock; ++y)
          for (int x = left; x < left + kBlock; ++x) {
            const auto [sx, sy] = test::StoredPixel(orientation, x, y, upright.width, upright.height);
            difference += upright.At(x, y)[c] - thumbnail.At(sx, sy)[c];
          }
        differences[c].push_back(difference / double(kBlock * kBlock));
      }
  double total = 0;
  std::size_t count = 0;
  for (const auto& channel : differences) {
    double mean = 0;
    for (const double d : channel) mean += d / double(channel.size());
    for (const double d : channel) total += std::abs(d - mean);
    count += channel.size();
  }
  return total / double(count);
}

// One photo stored eight ways, each with the orientation that shows it upright: each shape
// is laid out on the photo as shown, so every thumbnail shows as the upright one's does. The
// boxes are not square, so that a crop or fit laid out on the stored sides would differ.
TEST(ThumbnailStyle, ShapesApplyToThePictureAsShown) {
  TempDir dir;
  struct Case {
    ThumbnailShape shape;
    PictureSize box, shown;
  };
  const Case cases[] = {{ThumbnailShape::Stretch, {120, 90}, {120, 90}},
                        {ThumbnailShape::Crop, {90, 120}, {90, 120}},
                        {ThumbnailShape::Fit, {100, 100}, {100, 75}}};
  const auto source = [](int orientation) {
    return test::TestData("jpeg-exif/exs-landscape_" + std::to_string(orientation) + ".jpg");
  };
  Transcoder transcoder;
  for (const Case& c : cases)
    for (const bool smooth : {false, true}) {
      const ThumbnailStyle style{c.shape, smooth};
      const DecodedJpeg upright = Thumbnail(transcoder, source(1), dir / "upright.jpg",
                                            c.box.width, c.box.height, style, true);
      ASSERT_EQ((PictureSize{upright.width, upright.height}), c.shown);
      for (int orientation = 2; orientation <= 8; ++orientation) {
        SCOPED_TRACE(StyleName(style) + ", orientation " + std::to_string(orientation));
        const DecodedJpeg thumbnail = Thumbnail(transcoder, source(orientation), dir / "thumb.jpg",
                                                c.box.width, c.box.height, style, true);
        ASSERT_EQ(ShownSize({thumbnail.width, thumbnail.height}, orientation), c.shown);
        // Below 6 smooth and 11 sampled here (the eight sources are not the same JPEG); shown
        // turned or mirrored any other way, above 50.
        EXPECT_LT(ShownDifference(upright, thumbnail, orientation), smooth ? 8 : 14);
      }
    }
}

}  // namespace
}  // namespace lumora
