/*
 * Pins the count and size texts that UpdateGalleryTotals gives for a list of paths. The fixture
 * writes files of an exact byte count into its temporary directory, and the tests pass those paths
 * to the function and compare the finished strings, so the wording is held as firmly as the
 * arithmetic.
 */
#include "gallery_totals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

class GalleryTotalsTest : public testing::Test {
 protected:
  // Makes the parent folders first, so a name such as "f/sub/b.txt" works, and returns the path
  // for use directly in a list.
  std::string File(const std::string& name, std::size_t bytes) {
    const std::string path = dir / name;
    fs::create_directories(fs::path(path).parent_path());
    test::WriteBytes(path, std::string(bytes, 'x'));
    return path;
  }
  TempDir dir;
};

TEST_F(GalleryTotalsTest, EmptyList) {
  const auto totals = UpdateGalleryTotals({});
  EXPECT_EQ(totals.countText, "Added files:0");
  EXPECT_EQ(totals.sizeText, "Total size:0kB");
}

TEST_F(GalleryTotalsTest, EachFileIsRoundedHalfToEvenOnItsOwn) {
  EXPECT_EQ(UpdateGalleryTotals({File("a.jpg", 1536)}).sizeText, "Total size:2kB");
  // 2.5 kB goes down to the even 2, where rounding half up would give 3; the 1.5 kB above goes up
  // to 2.
  EXPECT_EQ(UpdateGalleryTotals({File("b.jpg", 2560)}).sizeText, "Total size:2kB");
  const auto two = UpdateGalleryTotals({File("c.jpg", 1536), File("d.jpg", 1536)});
  EXPECT_EQ(two.sizeText, "Total size:4kB");  // 2 + 2, not round(3.0)
  EXPECT_EQ(two.countText, "Added files:2");
}

TEST_F(GalleryTotalsTest, MissingFilesAndEntriesWithoutADotCountButWeighNothing) {
  const std::string readme = File("README", 4096);
  const auto totals = UpdateGalleryTotals({dir / "gone.jpg", readme});
  EXPECT_EQ(totals.countText, "Added files:2");
  EXPECT_EQ(totals.sizeText, "Total size:0kB");
}

// A file entry weighs when its name is a picture's, whatever its extension; other files
// added on their own count but weigh nothing.
TEST_F(GalleryTotalsTest, FilesWithPicturesNamesWeighAndOthersDoNot) {
  // 1 + 2 + 1 = 4 kB; either of the last two would add another 4 if it weighed.
  const auto totals =
      UpdateGalleryTotals({File("a.jpeg", 1024), File("b.HEIC", 2048), File("c.png", 1024),
                           File("notes.txt", 4096), File("photojpg", 4096)});
  EXPECT_EQ(totals.countText, "Added files:5");
  EXPECT_EQ(totals.sizeText, "Total size:4kB");
}

TEST_F(GalleryTotalsTest, AFolderCountsItselfAndEveryFileBelowItUnrounded) {
  File("f/a.jpg", 1536);
  File("f/sub/b.txt", 1536);
  File("f/.hidden", 1024);
  fs::create_directory_symlink(dir.path(), dir.path() / "f/loop");  // neither followed nor counted
  // The four are f itself, a.jpg, b.txt and .hidden. Rounding each file would give 2 + 2 + 1 = 5.
  const auto totals = UpdateGalleryTotals({dir / "f"});
  EXPECT_EQ(totals.countText, "Added files:4");
  EXPECT_EQ(totals.sizeText, "Total size:4kB");  // 1.5 + 1.5 + 1
}

TEST_F(GalleryTotalsTest, SizesAreSixtyFourBit) {
  const std::string big = dir / "big.jpg";
  test::WriteBytes(big, "");
  // 5 GiB is 5242880 kB; a size cut to 32 bits would leave 1 GiB, 1048576 kB.
  ASSERT_EQ(::truncate(big.c_str(), std::int64_t{5} << 30), 0);  // sparse: no disk used
  EXPECT_EQ(UpdateGalleryTotals({big}).sizeText, "Total size:5242880kB");
}

}  // namespace
}  // namespace lumora
