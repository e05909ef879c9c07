// lumora-make on a folder of photos from two cameras and a phone, their dates and captions
// written by exiftool: album pages in the order the photos were taken (--sort date) or in the
// natural order of their names (--sort name), each thumbnail with its photo's own caption,
// escaped, as alt text and title, and its date taken. These need the reader of the photos'
// descriptions (XMP, IPTC, EXIF; a HEIC's blocks) and a HEIC's EXIF date.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "captioned_photos.h"
#include "make_test_support.h"

namespace lumora {
namespace {

using test::AlbumCells;
using test::ExpectedCells;
using test::Outcome;
using test::RunMake;
using test::TempDir;

class LumoraMakeCaptions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder);
    std::string error;
    ASSERT_TRUE(test::WriteCaptionedPhotos(folder, error)) << error;
  }
  // The album's first page after lumora-make --page-style album with `order`, in UTC.
  std::string AlbumSortedBy(const std::string& order) {
    const std::string dest = temp / ("album-" + order);
    const Outcome outcome =
        RunMake({"--sort", order, "--page-style", "album", dest, folder}, scratch, "LANG=C TZ=UTC");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return test::ReadBytes(dest + "/index.html");
  }

  TempDir temp;
  TempDir scratch;
  const std::string folder = temp / "photos";
};

TEST_F(LumoraMakeCaptions, SortedByDateTheAlbumIsInTheOrderTakenWithTheirCaptions) {
  const std::string page = AlbumSortedBy("date");
  EXPECT_EQ(AlbumCells(page), ExpectedCells(test::CaptionedPhotosByDate())) << page;
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  EXPECT_EQ(page.find("OLYMPUS"), std::string::npos);
}

TEST_F(LumoraMakeCaptions, SortedByNameTheAlbumIsInTheNaturalOrderOfTheNames) {
  const std::string page = AlbumSortedBy("name");
  EXPECT_EQ(AlbumCells(page), ExpectedCells(test::CaptionedPhotosByName())) << page;
}

}  // namespace
}  // namespace lumora
