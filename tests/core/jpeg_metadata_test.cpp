// The metadata a JpegDecoder reads from files and a JpegEncoder writes into them. The files'
// markers are listed by the tests' own small reader (test_support.h), apart from the code
// under test.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "errors.h"
#include "exif_orientation.h"
#include "file_system.h"
#include "jpeg_codec.h"
#include "picture_metadata.h"
#include "test_support.h"

namespace lumora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Marker = test::JpegMarker;
using test::kExifMarker;
using test::kIccMarker;
using test::kJfifMarker;
using test::kScanMarker;
using test::MarkersOf;
using test::TempDir;
using test::WithMarkers;
using test::WithoutMetadataMarkers;

// The length 12 is given because the literal holds a NUL: built from the bare pointer, the string
// would stop after 11 characters and lose it. The signature, one byte of chunk number and one of
// chunk count put 14 bytes ahead of `part`. Neither number is checked, so the tests can also build
// chunks that contradict each other.
Marker IccChunk(int number, int count, const std::string& part) {
  return {kIccMarker, std::string("ICC_PROFILE\0", 12) + char(number) + char(count) + part};
}

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every row of the picture, through the decoder's Finish.
struct Decoded {
  PictureMetadata metadata;
  std::string rgb;
  int width = 0, height = 0;
};
// Calls ReadRow once per row, `height` times, before Finish. The decoder is the caller's, so one
// instance can go through several files in a row, and state left over from an earlier picture
// would show in the next result.
Decoded DecodeCompletely(JpegDecoder& decoder, const std::string& path) {
  Decoded out;
  decoder.Open(path);
  // Copied into the result while the picture is open, so that it outlives the decoder's next Open.
  out.metadata = decoder.metadata();
  out.width = decoder.width();
  out.height = decoder.height();
  for (int y = 0; y < out.height; ++y)
    out.rgb.append(reinterpret_cast<const char*>(decoder.ReadRow()), std::size_t(out.width) * 3);
  decoder.Finish();
  return out;
}

// An ICC profile for RGB of `size` bytes: the header, then a pattern.
Bytes MadeUpProfile(std::size_t size) {
  // `size` must be at least 40, since the header fields below are written up to index 39 without a
  // check.
  Bytes profile(size);
  // i * 7 alone repeats after 256 bytes; adding i / 251 shifts the later repeats, so misplaced
  // parts are noticed. Bytes 44 and 300, for instance, are 52 and 53. The header fields overwrite
  // part of this pattern, so they have to come after it.
  for (std::size_t i = 0; i < size; ++i) profile[i] = std::uint8_t(i * 7 + i / 251);
  // The profile's own length, big-endian, in its first four bytes: 1000 gives 00 00 03 E8. A copy
  // cut to 999 bytes still declares 1000, which is how a shortened profile can be told from a
  // whole one.
  for (int i = 0; i < 4; ++i) profile[i] = std::uint8_t(size >> (24 - 8 * i));
  // The colour space of the data at offset 16 and, at offset 36, the "acsp" signature that ICC
  // profiles carry.
  profile[16] = 'R', profile[17] = 'G', profile[18] = 'B', profile[19] = ' ';
  profile[36] = 'a', profile[37] = 'c', profile[38] = 's', profile[39] = 'p';
  return profile;
}

// `profileSize` is what the decoder is expected to hand out, not what the file stores: a file
// whose profile does not suit RGB rows has 0 here although it contains chunks.
struct SampleCase {
  const char* file;  // below tests/data
  int orientation;
  std::size_t profileSize;  // 0: none
};

class SampleTest : public testing::TestWithParam<SampleCase> {};

// Decodes the sample and then a copy stripped of its metadata with the same decoder, so the second
// decoding also shows that no orientation or profile is carried over from the first.
TEST_P(SampleTest, GivesItsOrientationAndProfileAndDecodesCompletely) {
  const SampleCase& c = GetParam();
  const std::string path = test::TestData(c.file).string();
  JpegDecoder decoder;
  const Decoded decoded = DecodeCompletely(decoder, path);
  EXPECT_EQ(decoded.metadata.orientation, c.orientation);
  EXPECT_EQ(decoded.metadata.iccProfile.size(), c.profileSize);

  // The profile is the chunks' bytes, unchanged and in order.
  std::string chunks;
  // Joins the chunks in file order without looking at their numbers, so a sample with a profile
  // must store them in sequence. substr(14) skips the signature, number and count.
  for (const Marker& m : MarkersOf(test::ReadBytes(path)))
    if (m.code == kIccMarker && m.data.rfind(std::string("ICC_PROFILE\0", 12), 0) == 0)
      chunks += m.data.substr(14);
  // Skipped for samples expected to give no profile, because `chunks` may still be filled: the
  // YCCK sample has 18 chunks that the decoder does not pass on.
  if (c.profileSize > 0) {
    EXPECT_TRUE(AsString(decoded.metadata.iccProfile) == chunks);
  }

  // Keeping the markers changes no pixel.
  TempDir dir;
  // The stripped copy has the same compressed picture, so a difference in the rows could come only
  // from how the markers are handled.
  test::WriteBytes(dir / "bare.jpg", WithoutMetadataMarkers(test::ReadBytes(path)));
  const Decoded bare = DecodeCompletely(decoder, dir / "bare.jpg");
  EXPECT_EQ(bare.metadata, PictureMetadata());
  EXPECT_TRUE(bare.rgb == decoded.rgb);
}

// The orientations as exiftool 12.57 reads IFD0 of each file; the profiles as their APP2
// chunks add up.
const SampleCase kSamples[] = {
    SampleCase{"jpeg-exif/exs-invalid-image00971.jpg", 1, 0},  // XMP, no EXIF
    SampleCase{"jpeg-exif/exs-invalid-image01137.jpg", 1, 0},
    SampleCase{"jpeg-exif/exs-invalid-image01713.jpg", 1, 0},
    SampleCase{"jpeg-exif/exs-invalid-image02206.jpg", 1, 0},
    SampleCase{"jpeg-exif/exs-landscape_1.jpg", 1, 0},
    SampleCase{"jpeg-exif/exs-landscape_2.jpg", 2, 1960},
    SampleCase{"jpeg-exif/exs-landscape_3.jpg", 3, 1960},
    SampleCase{"jpeg-exif/exs-landscape_4.jpg", 4, 1960},
    SampleCase{"jpeg-exif/exs-landscape_5.jpg", 5, 1960},
    SampleCase{"jpeg-exif/exs-landscape_6.jpg", 6, 1960},
    SampleCase{"jpeg-exif/exs-landscape_7.jpg", 7, 1960},
    SampleCase{"jpeg-exif/exs-landscape_8.jpg", 8, 1960},
    SampleCase{"jpeg-exif/pil-broken_exif_dpi.jpg", 1, 0},
    SampleCase{"jpeg-exif/pil-empty_gps_ifd.jpg", 6, 0},
    SampleCase{"jpeg-exif/pil-exif-ifd-offset.jpg", 1, 0},
    SampleCase{"jpeg-exif/pil-exif_typeerror.jpg", 1, 0},  // no Orientation
    SampleCase{"jpeg-exif/pil-hopper_orientation_2.jpg", 2, 0},
    SampleCase{"jpeg-exif/pil-hopper_orientation_3.jpg", 3, 0},
    SampleCase{"jpeg-exif/pil-hopper_orientation_4.jpg", 4, 0},
    SampleCase{"jpeg-exif/pil-hopper_orientation_5.jpg", 5, 0},
    SampleCase{"jpeg-exif/pil-hopper_orientation_7.jpg", 7, 0},
    SampleCase{"jpeg-exif/pil-hopper_orientation_8.jpg", 8, 0},
    SampleCase{"jpeg-exif/pil-invalid-exif-without-x-resolution.jpg", 1, 0},
    SampleCase{"jpeg-exif/pil-multiple_exif.jpg", 1, 0},
    SampleCase{"jpeg-exif/pil-truncated_exif_dpi.jpg", 1, 1992},  // 9 bytes of EXIF
    SampleCase{"jpeg-good/jd-ycck.jpg", 1, 0},  // a CMYK profile in 18 chunks: not for RGB rows
    SampleCase{"jpeg-good/jd-mozilla-jpg-srgb-icc.jpg", 1, 3048},
    SampleCase{"photos/exs-nikon-e950.jpg", 1, 0},  // maker notes
};

INSTANTIATE_TEST_SUITE_P(Files, SampleTest, testing::ValuesIn(kSamples),
                         [](const testing::TestParamInfo<SampleCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "photos/exs-nikon-e950.jpg" becomes
                           // "photos_exs_nikon_e950_jpg". Names must also be unique: two paths
                           // that differ only in punctuation would clash.
                           std::string name = info.param.file;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A file added to jpeg-exif fails here until it gets a row in kSamples. The other sample folders
// are not checked this way.
TEST(JpegMetadataTest, EveryExifSampleIsTried) {
  for (const auto& name : test::FolderNames(test::TestData("jpeg-exif"))) {
    const std::string path = "jpeg-exif/" + name;
    EXPECT_TRUE(std::any_of(std::begin(kSamples), std::end(kSamples), [&](const SampleCase& c) {
      return c.file == path;
    })) << path;
  }
}

// Damaged metadata inside an otherwise good picture: the picture decodes, upright, without
// a profile.
TEST(JpegMetadataTest, DamagedMarkersGiveUprightWithoutAProfile) {
  TempDir dir;
  test::WriteJpeg(dir / "plain.jpg", {});
  const std::string plain = test::ReadBytes(dir / "plain.jpg");
  const std::string profile = AsString(MadeUpProfile(1000));
  // The first 28 bytes are the 6-byte signature, the 8-byte TIFF header, the 2-byte entry count
  // and one 12-byte entry. The offset of the next IFD follows; 8, counted from the TIFF header,
  // leads back to IFD0. Reading must end and still give orientation 6.
  const std::string loop =
      AsString(OrientationExif(6)).substr(0, 28) + std::string("\0\0\0\x08", 4);
  // `profile` in a row says whether the whole 1000-byte profile is expected or none: a set of
  // chunks with a gap, a repeat or disagreeing counts gives nothing rather than a part. Not every
  // row is damaged beyond use: chunks are put in order by their numbers, XMP in an APP1 is passed
  // over in favour of the EXIF after it, and of two EXIF blocks the first counts, so 5 wins over
  // 8.
  const struct {
    const char* what;
    std::vector<Marker> markers;
    int orientation;
    bool profile;
  } cases[] = {
      {"an empty APP1", {{kExifMarker, ""}}, 1, false},
      {"an empty APP2", {{kIccMarker, ""}}, 1, false},
      {"the signature alone", {{kExifMarker, std::string("Exif\0\0", 6)}}, 1, false},
      {"IFD0 followed by itself", {{kExifMarker, loop}}, 6, false},
      {"XMP before EXIF",
       {{kExifMarker, "http://ns.adobe.com/xap/1.0/"}, {kExifMarker, AsString(OrientationExif(8))}},
       8,
       false},
      {"a second EXIF block",
       {{kExifMarker, AsString(OrientationExif(5))}, {kExifMarker, AsString(OrientationExif(8))}},
       5,
       false},
      {"a good profile in two chunks",
       {IccChunk(1, 2, profile.substr(0, 600)), IccChunk(2, 2, profile.substr(600))},
       1,
       true},
      {"chunks out of order",
       {IccChunk(2, 2, profile.substr(600)), IccChunk(1, 2, profile.substr(0, 600))},
       1,
       true},
      {"a missing chunk",
       {IccChunk(1, 3, profile.substr(0, 600)), IccChunk(3, 3, profile.substr(600))},
       1,
       false},
      {"a chunk twice",
       {IccChunk(1, 2, profile.substr(0, 600)), IccChunk(1, 2, profile.substr(600))},
       1,
       false},
      {"chunk number 0", {IccChunk(0, 1, profile)}, 1, false},
      {"counts that disagree",
       {IccChunk(1, 2, profile.substr(0, 600)), IccChunk(2, 3, profile.substr(600))},
       1,
       false},
      {"a profile cut short", {IccChunk(1, 1, profile.substr(0, 999))}, 1, false},
      {"chunks of no profile", {IccChunk(1, 1, std::string(1000, 'x'))}, 1, false},
  };
  // Shared by all cases, so a profile accepted in one must not turn up in the next, where none is
  // expected.
  JpegDecoder decoder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(dir / "damaged.jpg", WithMarkers(plain, c.markers));
    const Decoded decoded = DecodeCompletely(decoder, dir / "damaged.jpg");
    EXPECT_EQ(decoded.metadata.orientation, c.orientation);
    EXPECT_EQ(AsString(decoded.metadata.iccProfile), c.profile ? profile : "");
  }
}

TEST(JpegMetadataTest, EachPictureHasItsOwnMetadata) {
  JpegDecoder decoder;
  decoder.Open(test::TestData("jpeg-exif/exs-landscape_6.jpg").string());
  EXPECT_EQ(decoder.metadata().orientation, 6);
  decoder.Close();  // after a few rows or none
  decoder.Open(test::TestData("jpeg-good/ljt-testorig.jpg").string());
  EXPECT_EQ(decoder.metadata(), PictureMetadata());
  decoder.Close();
  // Open throws here, yet metadata() may still be called afterwards and gives the default value.
  EXPECT_THROW(decoder.Open(test::TestData("jpeg-bad/gen-truncated-in-headers.jpg").string()),
               LumoraError);
  EXPECT_EQ(decoder.metadata(), PictureMetadata());
}

// The encoder and decoder are members, so several pictures written in one test go through the same
// instances. A null `metadata` selects the Start overload that takes none.
class JpegEncoderMetadataTest : public testing::Test {
 protected:
  // A 40 x 24 picture with `metadata`, written to `name`; its path.
  std::string Write(const std::string& name, const PictureMetadata* metadata) {
    const std::string path = dir_ / name;
    TempFile out(path);
    if (metadata != nullptr)
      encoder_.Start(out, 40, 24, *metadata);
    else
      encoder_.Start(out, 40, 24);
    std::vector<std::uint8_t> row(40 * 3);
    for (int y = 0; y < 24; ++y) {
      // The pixels depend only on the position, wrapping at 256, so pictures written with
      // different metadata have identical rows and their pixel data can be compared.
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::uint8_t(i * 5 + y * 11);
      encoder_.WriteRow(row.data());
    }
    // Finish completes the JPEG data, so it has to come before Commit; the callers then read the
    // file at the returned path.
    encoder_.Finish();
    out.Commit();
    return path;
  }
  TempDir dir_;
  JpegEncoder encoder_;
  JpegDecoder decoder_;
};

TEST_F(JpegEncoderMetadataTest, EmptyMetadataWritesWhatItWroteBefore) {
  const PictureMetadata empty;
  const std::string plain = test::ReadBytes(Write("plain.jpg", nullptr));
  EXPECT_TRUE(test::ReadBytes(Write("empty.jpg", &empty)) == plain);
  // Only libjpeg's own markers: JFIF, quantization tables (DB), the frame (C0), Huffman
  // tables (C4) and the scan; no EXIF, no profile, no comment.
  for (const Marker& m : MarkersOf(plain))
    EXPECT_TRUE(m.code == kJfifMarker || m.code == 0xDB || m.code == 0xC0 || m.code == 0xC4 ||
                m.code == kScanMarker)
        << "marker " << std::hex << m.code;
}

TEST_F(JpegEncoderMetadataTest, WritesTheOrientationAndProfileAndKeepsThePixelData) {
  const std::string plain = Write("plain.jpg", nullptr);
  // A marker's 16-bit length counts its own 2 bytes, and 14 more go to the signature and numbers,
  // leaving 65535 - 2 - 14 = 65519 bytes of profile per chunk. So 65520 bytes take a second chunk
  // for a single byte, and 300000 take five.
  const struct {
    int orientation;
    std::size_t profileSize;
    std::size_t exifMarkers, iccMarkers;
  } cases[] = {
      {6, 0, 1, 0},     {8, 3000, 1, 1},   {1, 3000, 0, 1},  // upright needs no EXIF block
      {3, 65519, 1, 1},                                      // the most one chunk holds
      {5, 65520, 1, 2}, {2, 300000, 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", profile of "
                                    << c.profileSize << " bytes");
    PictureMetadata metadata;
    metadata.orientation = c.orientation;
    if (c.profileSize > 0) metadata.iccProfile = MadeUpProfile(c.profileSize);
    const std::string tagged = Write("tagged.jpg", &metadata);

    // JFIF, then our EXIF block, then the profile's chunks, then what the plain file has.
    std::size_t exifMarkers = 0, iccMarkers = 0;
    const std::vector<Marker> markers = MarkersOf(test::ReadBytes(tagged));
    // The total rules out markers of any other kind being added, which the two counts below would
    // not notice.
    ASSERT_EQ(markers.size(),
              MarkersOf(test::ReadBytes(plain)).size() + c.exifMarkers + c.iccMarkers);
    EXPECT_EQ(markers[0].code, kJfifMarker);
    for (const Marker& m : markers) {
      if (m.code == kExifMarker) {
        ++exifMarkers;
        EXPECT_TRUE(m.data == AsString(OrientationExif(c.orientation)));
      }
      iccMarkers += m.code == kIccMarker;
    }
    EXPECT_EQ(exifMarkers, c.exifMarkers);
    EXPECT_EQ(iccMarkers, c.iccMarkers);

    const Decoded decoded = DecodeCompletely(decoder_, tagged);
    EXPECT_EQ(decoded.metadata, metadata);
    EXPECT_TRUE(test::PixelDataOf(tagged) == test::PixelDataOf(plain))
        << "jpegtran -copy none differs";
  }
}

TEST_F(JpegEncoderMetadataTest, SourceMetadataGoesThroughByteForByte) {
  for (const char* source :
       {"jpeg-good/jd-mozilla-jpg-srgb-icc.jpg", "jpeg-exif/exs-landscape_6.jpg"}) {
    SCOPED_TRACE(source);
    decoder_.Open(test::TestData(source).string());
    // A copy, needed because the same decoder is closed and later opens the written file.
    const PictureMetadata metadata = decoder_.metadata();
    decoder_.Close();
    // With an empty profile the comparison below could pass without any profile having gone
    // through.
    ASSERT_FALSE(metadata.iccProfile.empty());
    EXPECT_EQ(DecodeCompletely(decoder_, Write("copy.jpg", &metadata)).metadata, metadata);
  }
}

TEST_F(JpegEncoderMetadataTest, AProfileLargerThanAJpegHoldsIsRefused) {
  PictureMetadata metadata;
  // Chunk numbers are one byte and start at 1, so at most 255 chunks of 65519 bytes fit: 16707345
  // bytes. One more gives the 16707346 in the expected message.
  metadata.iccProfile = MadeUpProfile(kMaxIccProfileSize + 1);
  TempFile out(dir_ / "big.jpg");
  try {
    encoder_.Start(out, 8, 8, metadata);
    FAIL() << "no error";
  } catch (const LumoraError& e) {
    EXPECT_EQ(std::string(e.what()),
              "An ICC profile of 16707346 bytes does not fit in a JPEG file");
    EXPECT_EQ(e.path(), dir_ / "big.jpg");
  }
  // The encoder is still good for the next picture.
  const PictureMetadata most{1, MadeUpProfile(kMaxIccProfileSize)};
  // The exact limit must go through, with the same encoder whose Start has just thrown.
  EXPECT_EQ(DecodeCompletely(decoder_, Write("most.jpg", &most)).metadata, most);
}

}  // namespace
}  // namespace lumora
