// What a gallery run carries from a JPEG source into its two outputs: the EXIF Orientation and
// the ICC profile, and nothing else of the source's metadata. The full-size copy keeps the
// pixel data the reference encoder gives; the thumbnail shows at the chosen size, however
// the source is turned. With the option off, the outputs are what they were before it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <vector>

#include "errors.h"
#include "exif_orientation.h"
#include "gallery_run.h"
#include "jpeg_codec.h"
#include "picture_metadata.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::MarkersOf;
using test::ReadBytes;
using test::TempDir;

// Wider than high, so that a thumbnail turned the wrong way has the wrong sides.
constexpr int kThumbnailWidth = 120;
constexpr int kThumbnailHeight = 90;

// A run of `sources` into `destination` with the thumbnail size above.
GalleryRunSummary RunGallery(const std::vector<std::string>& sources,
                             const std::string& destination, bool keepMetadata,
                             GalleryRunHooks hooks = {},
                             UnreadablePictures unreadable = UnreadablePictures::StopTheRun) {
  GalleryList list;
  for (const std::string& source : sources) list.Append(source);
  GallerySettings settings;
  settings.destination = destination;
  settings.thumbnailWidth = std::to_string(kThumbnailWidth);
  settings.thumbnailHeight = std::to_string(kThumbnailHeight);
  settings.keepMetadata = keepMetadata;
  settings.unreadable = unreadable;
  std::atomic<bool> running{false};
  return CreateGallery(list, settings, hooks, running, 2);
}

PictureMetadata MetadataOf(const std::string& path) {
  JpegDecoder decoder;
  decoder.Open(path);
  const PictureMetadata metadata = decoder.metadata();
  decoder.Close();
  return metadata;
}

PictureSize StoredSizeOf(const std::string& path) {
  const auto [width, height] = test::DeclaredJpegSize(path);
  return {width, height};
}

// How far `stored`, as `orientation` shows it, is from `upright`: the mean difference of the
// colour values of blocks of 10 x 10 pixels, less the mean difference of each colour over
// the whole picture. Blocks, so that sampling a photo stored another way (other pixels
// taken) counts for little; less the mean, as landscape_1 is a little brighter than the
// others. Both must show at the same size.
double ShownDifference(const test::DecodedJpeg& upright, const test::DecodedJpeg& stored,
                       int orientation) {
  constexpr int kBlock = 10;
  const PictureSize shown = ShownSize({stored.width, stored.height}, orientation);
  EXPECT_EQ(shown, (PictureSize{upright.width, upright.height}));
  if (shown != PictureSize{upright.width, upright.height}) return 255;
  std::vector<double> blockDifferences[3];
  for (int top = 0; top + kBlock <= upright.height; top += kBlock)
    for (int left = 0; left + kBlock <= upright.width; left += kBlock)
      for (int c = 0; c < 3; ++c) {
        long difference = 0;
        for (int y = top; y < top + kBlock; ++y)
          for (int x = left; x < left + kBlock; ++x) {
            const auto [sx, sy] = test::StoredPixel(orientation, x, y, upright.width, upright.height);
            difference += upright.At(x, y)[c] - stored.At(sx, sy)[c];
          }
        blockDifferences[c].push_back(double(difference) / (kBlock * kBlock));
      }
  double total = 0;
  std::size_t count = 0;
  for (const auto& differences : blockDifferences) {
    const double mean =
        std::accumulate(differences.begin(), differences.end(), 0.0) / differences.size();
    for (const double difference : differences) total += std::abs(difference - mean);
    count += differences.size();
  }
  return total / count;
}

// The markers an output may hold: JFIF, the program's EXIF block for `metadata`'s
// orientation when it is not upright, the profile's chunks when there is one, and what
// libjpeg writes for the picture itself.
void ExpectOnlyTheKeptMetadata(const std::string& output, const PictureMetadata& metadata) {
  SCOPED_TRACE(output);
  int exifBlocks = 0, profileChunks = 0;
  for (const test::JpegMarker& m : MarkersOf(ReadBytes(output))) {
    if (m.code == test::kExifMarker) {
      ++exifBlocks;
      const auto exif = OrientationExif(metadata.orientation);
      EXPECT_TRUE(m.data == std::string(exif.begin(), exif.end())) << "an EXIF block not ours";
    } else if (m.code == test::kIccMarker) {
      ++profileChunks;
    } else {
      // JFIF, quantization tables, the frame, Huffman tables, the scan.
      EXPECT_TRUE(m.code == test::kJfifMarker || m.code == 0xDB || m.code == 0xC0 ||
                  m.code == 0xC4 || m.code == test::kScanMarker)
          << "marker " << std::hex << m.code;
    }
  }
  EXPECT_EQ(exifBlocks, metadata.orientation != kUpright ? 1 : 0);
  EXPECT_EQ(profileChunks, metadata.iccProfile.empty() ? 0 : 1);  // profiles here are small
  EXPECT_EQ(MetadataOf(output), metadata);
}

// One photo stored eight ways, each with the orientation that shows it upright; 2 to 8 also
// carry a profile. One run makes all eight, picture n - 1 from landscape_n.
class LandscapeTest : public testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    std::vector<std::string> sources;
    for (int orientation = 1; orientation <= 8; ++orientation) sources.push_back(Source(orientation));
    RunGallery(sources, Destination(), true);
  }
  static void TearDownTestSuite() { delete dir_; }

  static std::string Source(int orientation) {
    return test::TestData("jpeg-exif/exs-landscape_" + std::to_string(orientation) + ".jpg");
  }
  static std::string Destination() { return *dir_ / "gallery"; }
  static std::string FullSize(int orientation) {
    return Destination() + "/orig/orig" + std::to_string(orientation - 1) + ".jpg";
  }
  static std::string Thumbnail(int orientation) {
    return Destination() + "/thumb/thumb" + std::to_string(orientation - 1) + ".jpg";
  }

  static TempDir* dir_;
};
TempDir* LandscapeTest::dir_ = nullptr;

TEST_P(LandscapeTest, FullSizeCopyKeepsThePixelDataAndCarriesTheOrientationAndProfile) {
  const int orientation = GetParam();
  const PictureMetadata source = MetadataOf(Source(orientation));
  ASSERT_EQ(source.orientation, orientation);
  ASSERT_EQ(source.iccProfile.empty(), orientation == 1);

  ExpectOnlyTheKeptMetadata(FullSize(orientation), source);
  EXPECT_EQ(StoredSizeOf(FullSize(orientation)), StoredSizeOf(Source(orientation)));
  const std::string reference = *dir_ / ("reference" + std::to_string(orientation) + ".jpg");
  ASSERT_TRUE(test::WriteReferenceCopy(Source(orientation), reference));
  EXPECT_TRUE(test::PixelDataOf(FullSize(orientation)) == test::PixelDataOf(reference))
      << "jpegtran -copy none of the copy differs from that of cjpeg's";
}

TEST_P(LandscapeTest, ThumbnailShowsUprightAtTheChosenSize) {
  const int orientation = GetParam();
  const PictureMetadata source = MetadataOf(Source(orientation));
  ExpectOnlyTheKeptMetadata(Thumbnail(orientation), source);
  const PictureSize stored = StoredSizeOf(Thumbnail(orientation));
  EXPECT_EQ(ShownSize(stored, orientation), (PictureSize{kThumbnailWidth, kThumbnailHeight}));

  // As shown, it is the upright photo's thumbnail, within what sampling the photo stored
  // another way and JPEG compression change (below 5 here). Shown any other way that gives
  // the same size, it is far from it (above 30): the photo has no symmetry.
  const auto upright = test::ReadJpeg(Thumbnail(1));
  const auto thumbnail = test::ReadJpeg(Thumbnail(orientation));
  EXPECT_LT(ShownDifference(upright, thumbnail, orientation), 12);
  for (int other = 1; other <= 8; ++other) {
    if (other != orientation && SwapsSides(other) == SwapsSides(orientation)) {
      EXPECT_GT(ShownDifference(upright, thumbnail, other), 25) << "shown as " << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Orientations, LandscapeTest, testing::Range(1, 9));

// Off, the outputs are what the run wrote before it kept any metadata: those of the same
// source without its APP1 and APP2 markers, and the full-size copy byte for byte cjpeg's.
TEST(GalleryMetadata, OffGivesThePlainOutputsByteForByte) {
  TempDir dir;
  for (const char* file : {"jpeg-exif/exs-landscape_6.jpg", "jpeg-good/jd-mozilla-jpg-srgb-icc.jpg",
                           "jpeg-exif/pil-hopper_orientation_8.jpg"}) {
    SCOPED_TRACE(file);
    const std::string source = test::TestData(file);
    ASSERT_NE(MetadataOf(source), PictureMetadata());
    const std::string stripped = dir / "stripped.jpg";
    test::WriteBytes(stripped, test::WithoutMetadataMarkers(ReadBytes(source)));
    ASSERT_EQ(MetadataOf(stripped), PictureMetadata());
    fs::remove_all(dir / "plain");
    fs::remove_all(dir / "before");
    RunGallery({source}, dir / "plain", false);
    RunGallery({stripped}, dir / "before", true);

    for (const char* output : {"/orig/orig0.jpg", "/thumb/thumb0.jpg"}) {
      EXPECT_TRUE(ReadBytes(dir / "plain" + output) == ReadBytes(dir / "before" + output))
          << output;
      ExpectOnlyTheKeptMetadata(dir / "plain" + output, PictureMetadata());
    }
    EXPECT_EQ(StoredSizeOf(dir / "plain/thumb/thumb0.jpg"),
              (PictureSize{kThumbnailWidth, kThumbnailHeight}));
    ASSERT_TRUE(test::WriteReferenceCopy(source, dir / "reference.jpg"));
    EXPECT_TRUE(ReadBytes(dir / "plain/orig/orig0.jpg") == ReadBytes(dir / "reference.jpg"));
  }
}

// A photo carrying much of what a camera, a phone or an editor puts in a file: its location
// (GPS), the camera's name and maker notes, an embedded thumbnail, XMP, a comment, a
// Photoshop block. Its outputs carry the orientation and the profile, nothing else.
TEST(GalleryMetadata, NothingPrivateReachesTheOutputs) {
  TempDir dir;
  const std::string camera = ReadBytes(test::TestData("photos/exs-DSCN0010.jpg"));
  const std::string turned = ReadBytes(test::TestData("jpeg-exif/exs-landscape_6.jpg"));
  std::vector<test::JpegMarker> added;
  for (const test::JpegMarker& m : MarkersOf(turned))  // its EXIF first, then its profile
    if (m.code == test::kExifMarker || m.code == test::kIccMarker) added.push_back(m);
  ASSERT_EQ(added.size(), 2u);
  added.push_back({test::kCommentMarker, "Taken at 12 Rose Lane by J. Smith"});
  added.push_back({0xED, std::string("Photoshop 3.0\0" "8BIM\x04\x04", 20) + "IPTC city: Lyon"});
  const std::string source = dir / "private.jpg";
  test::WriteBytes(source, test::WithMarkers(camera, added));
  // Some of what the camera's markers hold in text; its location is in binary EXIF, in the
  // APP1 marker that must not reach the outputs.
  const std::string everything = ReadBytes(source);
  for (const char* present : {"COOLPIX P6000", "Nikon", "http://ns.adobe.com/xap/1.0/"})
    ASSERT_NE(everything.find(present), std::string::npos) << present;

  RunGallery({source}, dir / "gallery", true);
  const PictureMetadata kept = MetadataOf(source);
  EXPECT_EQ(kept.orientation, 6);
  EXPECT_EQ(kept.iccProfile.size(), 1960u);
  for (const char* output : {"/orig/orig0.jpg", "/thumb/thumb0.jpg"}) {
    const std::string path = dir / "gallery" + output;
    ExpectOnlyTheKeptMetadata(path, kept);
    const std::string bytes = ReadBytes(path);
    for (const char* absent : {"COOLPIX", "Nikon", "xap", "Rose Lane", "Photoshop", "Lyon"})
      EXPECT_EQ(bytes.find(absent), std::string::npos) << output << " holds " << absent;
  }
}

// A BMP has no metadata to keep, and a picture skipped has no source to take it from: their
// outputs are plain however the option is set.
TEST(GalleryMetadata, PicturesWithoutJpegSourcesArePlain) {
  TempDir dir;
  const std::string bmp = dir / "drawing.bmp";
  test::WriteBytes(bmp, "read by the hook");
  GalleryRunHooks hooks;
  hooks.readWithQt = [](const std::string& path) {
    return test::OpenRowsFixture(path, test::RowsFixture{});
  };
  const GalleryRunSummary summary =
      RunGallery({bmp, dir / "missing.jpg"}, dir / "gallery", true, hooks,
                 UnreadablePictures::SkipThem);
  ASSERT_EQ(summary.skipped.size(), 1u);
  for (const char* output :
       {"/orig/orig0.jpg", "/thumb/thumb0.jpg", "/orig/orig1.jpg", "/thumb/thumb1.jpg"})
    ExpectOnlyTheKeptMetadata(dir / "gallery" + output, PictureMetadata());
  EXPECT_EQ(StoredSizeOf(dir / "gallery/thumb/thumb0.jpg"),
            (PictureSize{kThumbnailWidth, kThumbnailHeight}));
  EXPECT_EQ(StoredSizeOf(dir / "gallery/orig/orig1.jpg"),
            (PictureSize{kThumbnailWidth, kThumbnailHeight}));
}

}  // namespace
}  // namespace lumora
