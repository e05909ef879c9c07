// The metadata arithmetic and the EXIF Orientation, read and written, on EXIF blocks built
// here byte by byte: the sizes a turned picture shows at, what counts as an ICC profile, the
// block the encoder writes (checked with exiv2 itself), and damaged or hostile blocks,
// which must give upright without failing and in bounded time.

#include "picture_metadata.h"

#include <exiv2/error.hpp>
#include <exiv2/exif.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exif_orientation.h"

namespace lumora {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PictureSizeTest, TurnsBy90DegreesSwapTheSidesBothWays) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const bool swaps = orientation >= 5;
    EXPECT_EQ(SwapsSides(orientation), swaps);
    const PictureSize stored{4032, 3024};
    const PictureSize shown = ShownSize(stored, orientation);
    EXPECT_EQ(shown, (swaps ? PictureSize{3024, 4032} : stored));
    // A thumbnail wanted as 120 x 90 on screen is stored turned back.
    const PictureSize thumbnail = StoredSize({120, 90}, orientation);
    EXPECT_EQ(thumbnail, (swaps ? PictureSize{90, 120} : PictureSize{120, 90}));
    EXPECT_EQ(ShownSize(thumbnail, orientation), (PictureSize{120, 90}));
  }
}

// `size` bytes starting with an ICC header that declares `declared` bytes of a profile for
// `colourSpace`, with the "acsp" signature.
Bytes IccHeader(std::uint32_t declared, std::size_t size = 128, const char* colourSpace = "RGB ") {
  Bytes profile(size, 0);
  for (int i = 0; i < 4; ++i) profile[i] = std::uint8_t(declared >> (24 - 8 * i));
  std::copy(colourSpace, colourSpace + 4, profile.begin() + 16);
  profile[36] = 'a', profile[37] = 'c', profile[38] = 's', profile[39] = 'p';
  return profile;
}

TEST(IccProfileTest, NeedsAnRgbHeaderThatFitsWhatWasRead) {
  EXPECT_TRUE(IsRgbIccProfile(IccHeader(128).data(), 128));
  EXPECT_TRUE(IsRgbIccProfile(IccHeader(3000, 3000).data(), 3000));
  EXPECT_TRUE(IsRgbIccProfile(IccHeader(3000, 3004).data(), 3004));   // padded at the end
  EXPECT_FALSE(IsRgbIccProfile(IccHeader(3000, 2999).data(), 2999));  // cut short
  EXPECT_FALSE(IsRgbIccProfile(IccHeader(100).data(), 128));          // smaller than a header
  EXPECT_FALSE(IsRgbIccProfile(IccHeader(127, 127).data(), 127));
  Bytes noSignature = IccHeader(128);
  noSignature[38] = 'x';
  EXPECT_FALSE(IsRgbIccProfile(noSignature.data(), noSignature.size()));
  EXPECT_FALSE(IsRgbIccProfile(nullptr, 0));
  // The decoder's rows are RGB whatever the source held: other profiles do not fit them.
  EXPECT_FALSE(IsRgbIccProfile(IccHeader(128, 128, "CMYK").data(), 128));
  EXPECT_FALSE(IsRgbIccProfile(IccHeader(128, 128, "GRAY").data(), 128));
}

// exiv2's warnings and errors while it reads a block. The program's reader silences them;
// the test listens for as long as it lives.
class Exiv2Complaints {
 public:
  Exiv2Complaints() {
    heard_ = &messages;
    Exiv2::LogMsg::setHandler([](int, const char* message) { heard_->push_back(message); });
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::warn);
  }
  ~Exiv2Complaints() {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::LogMsg::setHandler(Exiv2::LogMsg::defaultHandler);
  }
  std::vector<std::string> messages;

 private:
  static inline std::vector<std::string>* heard_ = nullptr;
};

TEST(OrientationExifTest, IsAFaultlessBlockWithTheOrientationAndNothingElse) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const Bytes block = OrientationExif(orientation);
    EXPECT_EQ(ReadExifOrientation(block.data(), block.size()), orientation);

    // exiv2 reads it without a warning, and finds the one entry and no thumbnail.
    const Exiv2Complaints complaints;
    Exiv2::ExifData exif;
    const Exiv2::ByteOrder order =
        Exiv2::ExifParser::decode(exif, block.data() + 6, std::uint32_t(block.size() - 6));
    EXPECT_EQ(complaints.messages, std::vector<std::string>{});
    EXPECT_EQ(order, Exiv2::bigEndian);
    ASSERT_EQ(exif.count(), 1u);
    const Exiv2::Exifdatum& entry = *exif.begin();
    EXPECT_EQ(entry.key(), "Exif.Image.Orientation");
    EXPECT_EQ(entry.typeId(), Exiv2::unsignedShort);
    EXPECT_EQ(entry.count(), 1);
    EXPECT_EQ(entry.toLong(0), orientation);
  }
}

// Little-endian EXIF blocks built entry by entry: II, 42, the offset of IFD0, then the IFDs.
// Offsets count from the TIFF header, as EXIF's do.
struct ExifBuilder {
  Bytes tiff{'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00};
  void U16(unsigned v) { tiff.insert(tiff.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void Entry(unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value) {
    U16(tag);
    U16(type);
    U32(count);
    U32(value);
  }
  Bytes Block() const {
    Bytes block(sizeof kExifSignature + tiff.size());
    std::copy(tiff.begin(), tiff.end(),
              std::copy(std::begin(kExifSignature), std::end(kExifSignature), block.begin()));
    return block;
  }
};
constexpr unsigned kShort = 3, kLong = 4, kOrientationTag = 0x0112, kExifIfdTag = 0x8769;

// The common little-endian layout, one Orientation entry in IFD0.
Bytes LittleEndianBlock(unsigned type, std::uint32_t count, std::uint32_t value) {
  ExifBuilder b;
  b.U16(1);
  b.Entry(kOrientationTag, type, count, value);
  b.U32(0);
  return b.Block();
}

struct BlockCase {
  const char* what;
  Bytes block;
  int orientation;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.block.size() << " bytes"; }

class ExifBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(ExifBlockTest, GivesTheOrientationItReallyHoldsOrUpright) {
  const BlockCase& c = GetParam();
  EXPECT_EQ(ReadExifOrientation(c.block.data(), c.block.size()), c.orientation);
}

std::vector<BlockCase> BlockCases() {
  std::vector<BlockCase> cases;
  cases.push_back({"little_endian_6", LittleEndianBlock(kShort, 1, 6), 6});
  cases.push_back({"value_0", LittleEndianBlock(kShort, 1, 0), 1});
  cases.push_back({"value_9", LittleEndianBlock(kShort, 1, 9), 1});
  cases.push_back(
      {"value_in_high_half_is_another_value", LittleEndianBlock(kShort, 1, 6 << 16), 1});
  cases.push_back({"stored_as_LONG", LittleEndianBlock(kLong, 1, 6), 1});
  cases.push_back({"no_values", LittleEndianBlock(kShort, 0, 6), 1});
  // Two values do not fit in the entry: they lie at offset 6, which is the TIFF header.
  cases.push_back({"count_past_the_end", LittleEndianBlock(kShort, 0x40000000, 0x100), 1});

  Bytes noSignature = LittleEndianBlock(kShort, 1, 6);
  noSignature[4] = 'X';
  cases.push_back({"no_signature", noSignature, 1});
  cases.push_back(
      {"signature_only", Bytes(std::begin(kExifSignature), std::end(kExifSignature)), 1});
  cases.push_back({"empty", Bytes(), 1});
  Bytes badByteOrder = LittleEndianBlock(kShort, 1, 6);
  badByteOrder[6] = badByteOrder[7] = 'X';
  cases.push_back({"unknown_byte_order", badByteOrder, 1});

  {  // IFD0 points past the end of the block.
    ExifBuilder b;
    b.tiff[4] = 0xF0, b.tiff[5] = 0xFF;
    b.U16(1);
    b.Entry(kOrientationTag, kShort, 1, 6);
    cases.push_back({"ifd0_past_the_end", b.Block(), 1});
  }
  {  // IFD0 claims 65535 entries; one is there. exiv2 reads no IFD of more than 256.
    ExifBuilder b;
    b.U16(0xFFFF);
    b.Entry(kOrientationTag, kShort, 1, 6);
    b.U32(0);
    cases.push_back({"entry_count_past_the_end", b.Block(), 1});
  }
  {  // IFD0's next IFD is IFD0 again, and its EXIF IFD pointer points at IFD0 too.
    ExifBuilder b;
    b.U16(2);
    b.Entry(kOrientationTag, kShort, 1, 3);
    b.Entry(kExifIfdTag, kLong, 1, 8);
    b.U32(8);
    cases.push_back({"ifds_looping_to_themselves", b.Block(), 3});
  }
  {  // A chain of 2000 EXIF IFDs, each pointing to the next: deep recursion.
    ExifBuilder b;
    b.U16(2);
    b.Entry(kOrientationTag, kShort, 1, 8);
    b.Entry(kExifIfdTag, kLong, 1, 38);  // right after IFD0
    b.U32(0);
    for (int i = 0; i < 2000; ++i) {
      const std::uint32_t here = std::uint32_t(b.tiff.size());
      b.U16(1);
      b.Entry(kExifIfdTag, kLong, 1, here + 18);
      b.U32(0);
    }
    cases.push_back({"deep_chain_of_ifds", b.Block(), 8});
  }
  {  // The orientation is in IFD1, the thumbnail's: not the picture's.
    ExifBuilder b;
    b.U16(0);
    b.U32(14);
    b.U16(1);
    b.Entry(kOrientationTag, kShort, 1, 6);
    b.U32(0);
    cases.push_back({"orientation_of_the_thumbnail_only", b.Block(), 1});
  }
  // A good block cut anywhere before the end of its entry is upright; the missing pointer
  // to a next IFD after it does not matter.
  const Bytes good = OrientationExif(6);
  constexpr std::size_t kEndOfEntry = 6 + 8 + 2 + 12;
  for (std::size_t size = 0; size < good.size(); ++size)
    cases.push_back({"", Bytes(good.begin(), good.begin() + std::ptrdiff_t(size)),
                     size >= kEndOfEntry ? 6 : 1});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Blocks, ExifBlockTest, testing::ValuesIn(BlockCases()),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                           return *info.param.what != '\0'
                                      ? std::string(info.param.what)
                                      : "cut_to_" + std::to_string(info.param.block.size());
                         });

}  // namespace
}  // namespace lumora
