// HEIF pictures as the gallery run reads them: upright whatever their transformations, their
// colours described or converted to sRGB, transparency over white, the pixel cap, and
// libheif's hostile inputs met with a clear error naming the file.

#include "heif_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "errors.h"
#include "gallery_list.h"
#include "gallery_run.h"
#include "heif_fixture.h"
#include "jpeg_codec.h"
#include "nclx_to_srgb.h"
#include "picture_metadata.h"
#include "test_support.h"
#include "transcode.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

// The rows of `rows`, read to the end, as one RGB raster.
std::vector<std::uint8_t> AllRows(PictureRows& rows) {
  std::vector<std::uint8_t> raster;
  for (int y = 0; y < rows.height(); ++y) {
    const std::uint8_t* row = rows.ReadRow();
    raster.insert(raster.end(), row, row + rows.width() * 3);
  }
  rows.Finish();
  return raster;
}

bool Near(const std::uint8_t* pixel, const std::uint8_t expected[3], int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(pixel[c] - expected[c]) > tolerance) return false;
  return true;
}

class HeifReaderTest : public testing::Test {
 protected:
  test::TempDir dir;
};

// libheif applies irot and imir: the rows come out as the picture shows, for each of the
// eight orientations, and carry no orientation of their own.
TEST_F(HeifReaderTest, RowsAreUprightForEveryOrientation) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    test::HeifFixture fixture;
    fixture.orientation = orientation;
    const std::string path = dir / ("turned" + std::to_string(orientation) + ".heic");
    test::WriteHeif(path, fixture);

    const auto rows = OpenHeifRows(path);
    const PictureSize shown = ShownSize({fixture.width, fixture.height}, orientation);
    ASSERT_EQ(rows->width(), shown.width);
    ASSERT_EQ(rows->height(), shown.height);
    EXPECT_EQ(rows->metadata().orientation, kUpright);
    const std::vector<std::uint8_t> raster = AllRows(*rows);
    // The middle of each quadrant as shown: its colour is the stored pixel's it shows.
    for (const auto& [x, y] : {std::pair{shown.width / 4, shown.height / 4},
                               std::pair{3 * shown.width / 4, shown.height / 4},
                               std::pair{shown.width / 4, 3 * shown.height / 4},
                               std::pair{3 * shown.width / 4, 3 * shown.height / 4}}) {
      const auto [sx, sy] = test::StoredPixel(orientation, x, y, shown.width, shown.height);
      std::uint8_t expected[3];
      test::QuadrantColour(sx, sy, fixture.width, fixture.height, expected);
      EXPECT_TRUE(Near(&raster[(y * shown.width + x) * 3], expected, 24))
          << "at " << x << ", " << y;
    }
  }
}

// Transparency over white: opaque pixels keep their colour, clear ones are white, half
// transparent ones are halfway.
TEST_F(HeifReaderTest, TransparencyIsLaidOverWhite) {
  test::HeifFixture fixture;
  fixture.alpha = true;
  fixture.pixel = [](int x, int, std::uint8_t rgba[4]) {
    rgba[0] = rgba[1] = rgba[2] = 0;
    rgba[3] = x < 16 ? 255 : x < 32 ? 128 : 0;
  };
  const std::string path = dir / "clear.heic";
  test::WriteHeif(path, fixture);
  const auto rows = OpenHeifRows(path);
  const std::vector<std::uint8_t> raster = AllRows(*rows);
  const std::uint8_t black[3] = {0, 0, 0}, gray[3] = {127, 127, 127}, white[3] = {255, 255, 255};
  const int y = 24 * fixture.width;
  EXPECT_TRUE(Near(&raster[(y + 8) * 3], black, 8));
  EXPECT_TRUE(Near(&raster[(y + 24) * 3], gray, 8));
  EXPECT_TRUE(Near(&raster[(y + 56) * 3], white, 8));
}

// A profile in the file goes with the rows, and with the outputs when the metadata is kept,
// as a JPEG's does; the rows are left as they are.
TEST_F(HeifReaderTest, AnIccProfileGoesWithTheOutputs) {
  test::HeifFixture fixture;
  const std::string profileBytes =
      test::ReadBytes(test::TestData("icc-profiles/exs-landscape_2.icc"));
  fixture.iccProfile.assign(profileBytes.begin(), profileBytes.end());
  const std::string path = dir / "profiled.heic";
  test::WriteHeif(path, fixture);
  EXPECT_EQ(OpenHeifRows(path)->metadata().iccProfile, fixture.iccProfile);

  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    TranscodeTarget target{dir / "orig.jpg", dir / "thumb.jpg", 16, 16};
    target.keepMetadata = keep;
    Transcoder().Run(path, target).Commit();
    for (const char* output : {"orig.jpg", "thumb.jpg"}) {
      JpegDecoder decoder;
      decoder.OpenHeader(dir / output);
      EXPECT_EQ(decoder.metadata().iccProfile,
                keep ? fixture.iccProfile : std::vector<std::uint8_t>{});
      EXPECT_EQ(decoder.metadata().orientation, kUpright);
    }
  }
}

// Display P3 described by nclx is converted to sRGB: sRGB's pure red, written in P3's
// values, comes back pure red; a gray stays gray.
TEST(NclxToSrgbTest, DisplayP3BecomesSrgb) {
  const RgbSpace displayP3{{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, {0.3127, 0.3290}, 13};
  ASSERT_TRUE(NeedsConversionToSrgb(displayP3));
  EXPECT_FALSE(NeedsConversionToSrgb(kSrgbSpace));
  RgbSpace bt709Curve = kSrgbSpace;
  bt709Curve.transfer = 1;
  EXPECT_FALSE(NeedsConversionToSrgb(bt709Curve));
  RgbSpace linear = kSrgbSpace;
  linear.transfer = 8;
  EXPECT_TRUE(NeedsConversionToSrgb(linear));

  const NclxToSrgb converter(displayP3);
  std::uint8_t pixels[] = {234, 51, 35, 128, 128, 128, 255, 255, 255};
  converter.Convert(pixels, 3);
  const std::uint8_t red[3] = {255, 0, 0}, gray[3] = {128, 128, 128}, white[3] = {255, 255, 255};
  EXPECT_TRUE(Near(pixels, red, 2))
      << int(pixels[0]) << " " << int(pixels[1]) << " " << int(pixels[2]);
  EXPECT_TRUE(Near(pixels + 3, gray, 1));
  EXPECT_TRUE(Near(pixels + 6, white, 0));
}

// And so does a HEIF file that describes its colours as Display P3.
TEST_F(HeifReaderTest, AnNclxColourSpaceIsConvertedToSrgb) {
  test::HeifFixture fixture;
  fixture.nclxPrimaries = 12;  // Display P3
  fixture.pixel = [](int, int, std::uint8_t rgba[4]) { rgba[0] = 234, rgba[1] = 51, rgba[2] = 35; };
  const std::string path = dir / "p3.heic";
  test::WriteHeif(path, fixture);
  const auto rows = OpenHeifRows(path);
  EXPECT_TRUE(rows->metadata().iccProfile.empty());
  const std::uint8_t* pixel = rows->ReadRow();
  const std::uint8_t red[3] = {255, 0, 0};
  EXPECT_TRUE(Near(pixel, red, 12))
      << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
}

// Every image size property (ispe) in the HEIF file `bytes` made to say 10000 x 10000.
void DeclareTenThousandSquare(std::string& bytes) {
  const std::string size = std::string("\0\0\x27\x10\0\0\x27\x10", 8);
  for (std::size_t ispe = bytes.find("ispe"); ispe != std::string::npos;
       ispe = bytes.find("ispe", ispe + 1))
    bytes.replace(ispe + 8, 8, size);  // after the box's version and flags
}

// Reading `path` fails, naming it, as a picture of 10000 x 10000 pixels: over the cap.
void ExpectRefusedAsTenThousandSquare(const std::string& path) {
  try {
    OpenHeifRows(path);
    FAIL() << "no error";
  } catch (const LumoraError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(std::string(error.what()), "The picture " + path +
                                             " declares 10000 x 10000 pixels, more than the " +
                                             std::to_string(kMaxHeifPixels) + " that can be read");
  }
}

// A picture declaring more than kMaxHeifPixels is refused before anything is decoded: the
// file's image size properties (of the grid libheif writes and of its tile) made to say
// 10000 x 10000.
TEST_F(HeifReaderTest, APictureOverTheCapIsRefusedNamingIt) {
  const std::string small = dir / "small.heic";
  test::WriteHeif(small, {});
  std::string bytes = test::ReadBytes(small);
  ASSERT_NE(bytes.find("ispe"), std::string::npos);
  DeclareTenThousandSquare(bytes);
  const std::string large = dir / "large.heic";
  test::WriteBytes(large, bytes);
  ExpectRefusedAsTenThousandSquare(large);
}

// A grid or an overlay whose own data asks for a canvas larger than the size it declares
// is refused before the canvas is made, naming the file: the overlay fuzzing found, and the
// fixture's grid (64 x 48, its data in idat) made to ask for more, also where it declares a
// long thin shape whose longer side a square canvas would take. A grid of its declared size
// decodes.
TEST_F(HeifReaderTest, ACanvasBeyondTheDeclaredSizeIsRefusedNamingTheFile) {
  const auto expectRefused = [](const std::string& path, const std::string& reason) {
    try {
      OpenHeifRows(path);
      ADD_FAILURE() << "no error";
    } catch (const LumoraError& error) {
      EXPECT_EQ(error.path(), path);
      EXPECT_EQ(error.reason(), reason);
    }
  };
  expectRefused(
      test::TestData("heif-bad/lumora-overlay-canvas-beyond-declared-size.avif").string(),
      "it is drawn on a canvas of 37393 x 30144 pixels, larger than the 64 x 64 it declares");

  const std::string small = dir / "grid.heic";
  test::WriteHeif(small, {});
  const std::string bytes = test::ReadBytes(small);
  const std::size_t gridData = bytes.find("idat") + 4;  // version, flags, rows, columns
  ASSERT_EQ(bytes.substr(gridData + 4, 4), std::string("\0\x40\0\x30", 4));  // 64 x 48
  struct Case {
    const char* name;
    std::string ispe;  // both image size properties (the grid's and its tile's), when set
    std::string output;
    const char* reason;  // nullptr: decodes
  };
  const Case cases[] = {
      {"as declared", "", std::string("\0\x40\0\x30", 4), nullptr},
      {"wider", "", std::string("\0\x41\0\x30", 4),
       "it is drawn on a canvas of 65 x 48 pixels, larger than the 64 x 48 it declares"},
      {"higher", "", std::string("\0\x40\0\x31", 4),
       "it is drawn on a canvas of 64 x 49 pixels, larger than the 64 x 48 it declares"},
      {"square on a long thin shape", std::string("\0\0\xfd\xe8\0\0\x03\xe8", 8),
       std::string("\xfd\xe8\xfd\xe8", 4),
       "it is drawn on a canvas of 65000 x 65000 pixels, larger than the 65000 x 1000 it "
       "declares"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string edited = bytes;
    edited.replace(gridData + 4, 4, c.output);
    if (!c.ispe.empty())
      for (std::size_t ispe = edited.find("ispe"); ispe != std::string::npos;
           ispe = edited.find("ispe", ispe + 1))
        edited.replace(ispe + 8, 8, c.ispe);
    const std::string path = dir / (std::string(c.name) + ".heic");
    test::WriteBytes(path, edited);
    if (c.reason == nullptr)
      EXPECT_EQ(OpenHeifRows(path)->width(), 64);
    else
      expectRefused(path, c.reason);
  }
}

// The 32-bit big-endian field at `at` in `bytes`, made `by` larger.
void AddTo32BitField(std::string& bytes, std::size_t at, std::uint32_t by) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  value += by;
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The box whose type is `type`, found in `bytes`, made `by` bytes larger.
void GrowBox(std::string& bytes, const char* type, std::uint32_t by) {
  AddTo32BitField(bytes, bytes.find(type) - 4, by);
}

// A picture whose declared size is over the cap is refused though a crop (clap) leaves
// fewer pixels to show: the decoder works at the uncropped size. The fixture's grid made
// 10000 x 10000 and given a clean aperture of 100 x 100.
TEST_F(HeifReaderTest, APictureOverTheCapBeforeItsCropIsRefused) {
  const std::string small = dir / "grid.heic";
  test::WriteHeif(small, {});
  std::string bytes = test::ReadBytes(small);
  DeclareTenThousandSquare(bytes);
  bytes.replace(bytes.find("idat") + 8, 4, std::string("\x27\x10\x27\x10", 4));
  // The fixture's layout: meta holds idat, iloc (the tile's data in mdat, after meta), iinf,
  // then iprp with ipco and ipma, whose last entry is the grid's.
  const std::size_t ipco = bytes.find("ipco"), ipma = bytes.find("ipma");
  ASSERT_LT(ipco, ipma);
  int properties = 0;
  for (std::size_t box = ipco + 4; box < ipma - 4;) {
    box += static_cast<unsigned char>(bytes[box + 2]) << 8 |
           static_cast<unsigned char>(bytes[box + 3]);
    ++properties;
  }
  std::size_t entry = ipma + 12;  // after the version, flags and entry count
  for (int entries = bytes[ipma + 11]; entries > 1; --entries)
    entry += 3 + static_cast<unsigned char>(bytes[entry + 2]);
  ASSERT_EQ(bytes.substr(entry, 2), std::string("\0\x02", 2));  // the grid
  const std::size_t ipmaEnd = entry + 3 + static_cast<unsigned char>(bytes[entry + 2]);
  bytes.insert(ipmaEnd, 1, static_cast<char>(0x80 | (properties + 1)));  // essential
  ++bytes[entry + 2];
  GrowBox(bytes, "ipma", 1);
  const std::string clap(
      "\0\0\0\x28"
      "clap"
      "\0\0\0\x64\0\0\0\x01\0\0\0\x64\0\0\0\x01"
      "\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\x01",
      40);
  bytes.insert(ipma - 4, clap);
  GrowBox(bytes, "ipco", 40);
  GrowBox(bytes, "iprp", 41);
  GrowBox(bytes, "meta", 41);
  // The tile's data moved on with mdat: the base offset of its entry in iloc (version 1,
  // 4-byte fields), where libheif writes its place in the file.
  const std::size_t tileBase = bytes.find("iloc") + 18;
  AddTo32BitField(bytes, tileBase, 41);
  ASSERT_EQ(static_cast<unsigned char>(bytes[tileBase + 2]) << 8 |
                static_cast<unsigned char>(bytes[tileBase + 3]),
            bytes.find("mdat") + 4);
  const std::string path = dir / "cropped.heic";
  test::WriteBytes(path, bytes);
  ExpectRefusedAsTenThousandSquare(path);
}

// libheif's examples decode, at their own sizes.
TEST_F(HeifReaderTest, GoodSamplesAreRead) {
  for (const auto& entry : fs::directory_iterator(test::TestData("heif-good"))) {
    SCOPED_TRACE(entry.path().string());
    const auto rows = OpenHeifRows(entry.path().string());
    EXPECT_GT(rows->width(), 0);
    EXPECT_GT(rows->height(), 0);
    AllRows(*rows);
  }
}

// Every hostile file gives a complete picture or a clear error naming it, and never an
// output; in a run that skips what it cannot read, a placeholder. They are copied under
// JPEG names: what they are is read from their bytes.
TEST_F(HeifReaderTest, HostileFilesGiveAPictureOrAnErrorNamingThem) {
  GalleryList list;
  std::size_t refused = 0;
  for (const auto& entry : fs::directory_iterator(test::TestData("heif-bad"))) {
    const std::string source = dir / (entry.path().stem().string() + ".jpg");
    fs::copy_file(entry.path(), source);
    list.Append(source);
    SCOPED_TRACE(source);
    const std::string out = dir / "out";
    fs::create_directories(out);
    try {
      TranscodedPicture picture =
          Transcoder().Run(source, {out + "/orig.jpg", out + "/thumb.jpg", 20, 20});
      picture.Commit();
      EXPECT_EQ(test::ReadJpeg(out + "/orig.jpg").width, picture.width);
    } catch (const UnreadableSource& unreadable) {
      ++refused;
      try {
        std::rethrow_exception(unreadable.cause);
      } catch (const LumoraError& error) {
        EXPECT_EQ(error.path(), source);
        EXPECT_NE(DescribeError(unreadable.cause).Lines().find(source), std::string::npos);
      }
    }
    fs::remove_all(out);
  }
  EXPECT_GT(refused, 0u);

  GallerySettings settings;
  settings.destination = dir / "gallery";
  settings.unreadable = UnreadablePictures::SkipThem;
  std::atomic<bool> running{false};
  const GalleryRunSummary summary = CreateGallery(list, settings, {}, running, 2);
  EXPECT_EQ(summary.pictures, list.Entries().size());
  EXPECT_EQ(summary.skipped.size(), refused);
  EXPECT_EQ(test::FolderNames(settings.destination + "/orig").size(), list.Entries().size());
}

// A HEIC photo with a JPEG's name is made as the HEIC it is.
TEST_F(HeifReaderTest, AHeicNamedJpgIsMadeAsHeic) {
  test::HeifFixture fixture;
  fixture.orientation = 6;
  const std::string source = dir / "IMG_0001.JPG";
  test::WriteHeif(source, fixture);
  GalleryList list;
  list.Append(source);
  GallerySettings settings;
  settings.destination = dir / "gallery";
  std::atomic<bool> running{false};
  CreateGallery(list, settings, {}, running, 1);
  const auto copy = test::ReadJpeg(settings.destination + "/orig/orig0.jpg");
  EXPECT_EQ(copy.width, fixture.height);  // turned upright
  EXPECT_EQ(copy.height, fixture.width);
}

}  // namespace
}  // namespace lumora
