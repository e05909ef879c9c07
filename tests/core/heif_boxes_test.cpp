// The primary image as read from a HEIF file's boxes: a grid's and an overlay's canvas
// size where the boxes make sense, "unknown" (and no read out of bounds) wherever they do
// not.

#include "heif_boxes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "heif_fixture.h"
#include "test_support.h"

namespace lumora {
namespace {

HeifPrimaryImage Read(const std::string& bytes) {
  return ReadHeifPrimaryImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// The fixture's HEIC, whose primary image is a grid of one 64 x 48 tile, its data in idat.
class HeifBoxesTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string path = dir / "grid.heic";
    test::WriteHeif(path, {});
    grid = test::ReadBytes(path);
  }

  // The position of the `nth` box of `type` in `grid` (at its size field).
  std::size_t BoxAt(const std::string& type, int nth = 0) const {
    std::size_t at = grid.find(type);
    for (; nth > 0 && at != std::string::npos; --nth) at = grid.find(type, at + 1);
    EXPECT_NE(at, std::string::npos) << type;
    return at == std::string::npos ? 0 : at - 4;
  }

  test::TempDir dir;
  std::string grid;
};

TEST_F(HeifBoxesTest, AGridsCanvasIsItsDataOutputSize) {
  const HeifPrimaryImage primary = Read(grid);
  EXPECT_EQ(primary.kind, HeifPrimaryKind::kGrid);
  EXPECT_EQ(primary.canvasWidth, 64u);
  EXPECT_EQ(primary.canvasHeight, 48u);

  // 32-bit sizes when the flags say so: the idat grown by 4 bytes to hold them.
  std::string wide = grid;
  const std::size_t idat = BoxAt("idat");
  ASSERT_EQ(wide[idat + 3], '\x10');  // 8 bytes of grid data
  wide.replace(idat + 8, 8, std::string("\0\x01\0\0\0\x01\0\0\0\0\x80\0", 12));
  wide[idat + 3] = '\x14';
  const std::size_t meta = BoxAt("meta");
  wide[meta + 3] = static_cast<char>(static_cast<unsigned char>(wide[meta + 3]) + 4);
  // The grid item's extent length in iloc (version 1, 4-byte offsets and lengths, the
  // grid's entry second): 8 becomes 12.
  const std::size_t length = wide.find(std::string("\0\0\0\0\0\0\0\x08", 8), BoxAt("iloc"));
  ASSERT_NE(length, std::string::npos);
  wide[length + 7] = '\x0c';
  const HeifPrimaryImage large = Read(wide);
  EXPECT_EQ(large.kind, HeifPrimaryKind::kGrid);
  EXPECT_EQ(large.canvasWidth, 65536u);
  EXPECT_EQ(large.canvasHeight, 32768u);
}

TEST_F(HeifBoxesTest, AnOverlaysCanvasIsItsDataOutputSize) {
  const HeifPrimaryImage primary = Read(test::ReadBytes(
      test::TestData("heif-bad/lumora-overlay-canvas-beyond-declared-size.avif").string()));
  EXPECT_EQ(primary.kind, HeifPrimaryKind::kOverlay);
  EXPECT_EQ(primary.canvasWidth, 37393u);
  EXPECT_EQ(primary.canvasHeight, 30144u);
}

TEST(HeifBoxes, ACodedPrimaryImageIsNeither) {
  const HeifPrimaryImage primary =
      Read(test::ReadBytes(test::TestData("heif-good/lh-example.avif").string()));
  EXPECT_EQ(primary.kind, HeifPrimaryKind::kOther);
}

// Boxes that are broken or of a kind this reader does not read.
TEST_F(HeifBoxesTest, BoxesThatMakeNoSenseAreUnknown) {
  struct Case {
    const char* name;
    std::string type;  // the box edited
    int nth;
    std::size_t at;  // from the box's start
    std::string bytes;
  };
  const Case cases[] = {
      {"no meta box", "meta", 0, 4, "mota"},
      {"meta longer than the file", "meta", 0, 0, std::string("\0\x01\0\0", 4)},
      {"meta of version 1", "meta", 0, 8, "\x01"},
      {"a box shorter than its header", "ftyp", 0, 0, std::string("\0\0\0\x04", 4)},
      {"a 64-bit box size beyond the file", "ftyp", 0, 0, std::string("\0\0\0\x01", 4)},
      {"pitm of version 2", "pitm", 0, 8, "\x02"},
      {"pitm naming no item", "pitm", 0, 12, std::string("\0\x09", 2)},
      {"the grid's infe of version 1", "infe", 1, 8, "\x01"},
      {"iinf counting the coded image's entry only", "iinf", 0, 12, std::string("\0\x01", 2)},
      {"iloc of version 3", "iloc", 0, 8, "\x03"},
      {"iloc with 3-byte offsets", "iloc", 0, 12, "\x34"},
      {"iloc counting the coded image's item only", "iloc", 0, 14, std::string("\0\x01", 2)},
      {"the grid's data in another file", "iloc", 0, 40, std::string("\0\x01", 2)},
      {"no idat box", "idat", 0, 4, "idot"},
      {"the grid's data beyond idat", "iloc", 0, 48, std::string("\0\0\0\x09", 4)},
      {"the grid's data by a construction method not read", "iloc", 0, 38,
       std::string("\0\x02", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = grid;
    bytes.replace(BoxAt(c.type, c.nth) + c.at, c.bytes.size(), c.bytes);
    EXPECT_EQ(Read(bytes).kind, HeifPrimaryKind::kUnknown);
  }
  EXPECT_EQ(Read("").kind, HeifPrimaryKind::kUnknown);
}

// Every box of the meta box cut short at each length, and the file cut at each length: no
// read beyond them (which the asan preset sees), and no canvas but the true one.
TEST_F(HeifBoxesTest, BoxesCutShortAreReadWithinBounds) {
  for (const std::string type : {"meta", "pitm", "idat", "iloc", "iinf", "infe"}) {
    const std::size_t box = BoxAt(type);
    const std::uint32_t size =
        static_cast<unsigned char>(grid[box + 2]) << 8 | static_cast<unsigned char>(grid[box + 3]);
    for (std::uint32_t cut = 0; cut < size; ++cut) {
      SCOPED_TRACE(type + " of " + std::to_string(cut) + " bytes");
      std::string bytes = grid;
      bytes[box + 2] = static_cast<char>(cut >> 8);
      bytes[box + 3] = static_cast<char>(cut & 0xff);
      const HeifPrimaryImage primary = Read(bytes);
      if (primary.kind != HeifPrimaryKind::kUnknown) {
        EXPECT_EQ(primary.kind, HeifPrimaryKind::kGrid);
        EXPECT_EQ(primary.canvasWidth, 64u);
        EXPECT_EQ(primary.canvasHeight, 48u);
      }
    }
  }
  const std::size_t metaEnd = BoxAt("meta") + static_cast<unsigned char>(grid[BoxAt("meta") + 3]) +
                              (static_cast<unsigned char>(grid[BoxAt("meta") + 2]) << 8);
  for (std::size_t cut = 0; cut < grid.size(); ++cut) {
    SCOPED_TRACE("file of " + std::to_string(cut) + " bytes");
    // A copy of just those bytes, so that a read past them is a read past the allocation.
    const std::string bytes = grid.substr(0, cut);
    EXPECT_EQ(Read(bytes).kind, cut < metaEnd ? HeifPrimaryKind::kUnknown : HeifPrimaryKind::kGrid);
  }
}

}  // namespace
}  // namespace lumora
