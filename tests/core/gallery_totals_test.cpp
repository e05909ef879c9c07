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
  std::string File(const std::string& name, std::size_t bytes) {
    const std::string path = dir / name;
    fs::create_directories(fs::path(path).parent_path());
    test::WriteBytes(path, std::string(bytes, 'x'));
    return path;
  }
  GalleryTotals Totals(const std::vector<std::string>& entries) {
    GalleryList list;
    list.Append(entries);
    return UpdateGalleryTotals(list);
  }
  TempDir dir;
};

TEST_F(GalleryTotalsTest, EmptyList) {
  const auto totals = Totals({});
  EXPECT_EQ(totals.countText, "Added files:0");
  EXPECT_EQ(totals.sizeText, "Total size:0kB");
}

TEST_F(GalleryTotalsTest, EachFileIsRoundedHalfToEvenOnItsOwn) {
  EXPECT_EQ(Totals({File("a.jpg", 1536)}).sizeText, "Total size:2kB");
  EXPECT_EQ(Totals({File("b.jpg", 2560)}).sizeText, "Total size:2kB");
  const auto two = Totals({File("c.jpg", 1536), File("d.jpg", 1536)});
  EXPECT_EQ(two.sizeText, "Total size:4kB");  // 2 + 2, not round(3.0)
  EXPECT_EQ(two.countText, "Added files:2");
}

TEST_F(GalleryTotalsTest, MissingFilesAndEntriesWithoutADotCountButWeighNothing) {
  const std::string readme = File("README", 4096);
  const auto totals = Totals({dir / "gone.jpg", readme});
  EXPECT_EQ(totals.countText, "Added files:2");
  EXPECT_EQ(totals.sizeText, "Total size:0kB");
}

TEST_F(GalleryTotalsTest, AFolderCountsItselfAndEveryFileBelowItUnrounded) {
  File("f/a.jpg", 1536);
  File("f/sub/b.txt", 1536);
  File("f/.hidden", 1024);
  fs::create_directory_symlink(dir.path(), dir.path() / "f/loop");  // neither followed nor counted
  const auto totals = Totals({dir / "f"});
  EXPECT_EQ(totals.countText, "Added files:4");
  EXPECT_EQ(totals.sizeText, "Total size:4kB");  // 1.5 + 1.5 + 1
}

TEST_F(GalleryTotalsTest, SizesAreSixtyFourBit) {
  const std::string big = dir / "big.jpg";
  test::WriteBytes(big, "");
  ASSERT_EQ(::truncate(big.c_str(), std::int64_t{5} << 30), 0);  // sparse: no disk used
  EXPECT_EQ(FileSizeKB(big), std::int64_t{5} << 20);
  EXPECT_EQ(Totals({big}).sizeText, "Total size:5242880kB");
}

}  // namespace
}  // namespace lumora
