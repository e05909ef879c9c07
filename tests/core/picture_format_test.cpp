// What a picture file is read as: its first bytes, whatever its name says.

#include "picture_format.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "test_support.h"

namespace lumora {
namespace {

struct SniffCase {
  const char* name;
  std::string bytes;
  PictureFormat format;
};

void PrintTo(const SniffCase& c, std::ostream* out) { *out << c.name; }

// An ISO file-type box of `brands`: the major brand, a version, then the compatible ones.
std::string FileTypeBox(const std::string& major, const std::string& compatible) {
  const std::string body = "ftyp" + major + std::string(4, '\0') + compatible;
  const auto size = static_cast<char>(body.size() + 4);
  return std::string(3, '\0') + size + body + "....meta";
}

// A BMP's file header and the first bytes of an information header of `size` bytes.
std::string BmpStart(char size) {
  return "BM" + std::string(12, '\0') + size + std::string(3, '\0');
}

class SniffTest : public testing::TestWithParam<SniffCase> {};

TEST_P(SniffTest, TellsTheFormatByItsSignature) {
  const std::string& bytes = GetParam().bytes;
  EXPECT_EQ(SniffPictureFormat(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
            GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, SniffTest,
    testing::Values(
        SniffCase{"Jpeg", "\xFF\xD8\xFF\xE0", PictureFormat::Jpeg},
        SniffCase{"JpegCutShort", "\xFF\xD8", PictureFormat::Other},
        SniffCase{"Png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", PictureFormat::Png},
        SniffCase{"TiffIntel", std::string("II*\0\x08\0\0\0", 8), PictureFormat::Tiff},
        SniffCase{"TiffMotorola", std::string("MM\0*\0\0\0\x08", 8), PictureFormat::Tiff},
        SniffCase{"WebP", std::string("RIFF\x24\0\0\0WEBPVP8 ", 16), PictureFormat::Webp},
        SniffCase{"Wave", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), PictureFormat::Other},
        SniffCase{"Heic", FileTypeBox("heic", "mif1heic"), PictureFormat::Heif},
        SniffCase{"HeifByCompatibleBrand", FileTypeBox("xxxx", "isommif1"), PictureFormat::Heif},
        SniffCase{"Avif", FileTypeBox("avif", "mif1miaf"), PictureFormat::Heif},
        SniffCase{"Mp4Video", FileTypeBox("isom", "isomiso2mp41"), PictureFormat::Other},
        SniffCase{"BmpVersion3", BmpStart(40), PictureFormat::Bmp},
        SniffCase{"BmpVersion5", BmpStart(124), PictureFormat::Bmp},
        SniffCase{"TextStartingWithBM", "BM this is not a picture", PictureFormat::Other},
        SniffCase{"Empty", "", PictureFormat::Other}),
    [](const testing::TestParamInfo<SniffCase>& info) { return std::string(info.param.name); });

// A file of no format read goes to the decoder its name says, whose error then says what it
// is; the pictures of the other formats are read as what they are whatever their name.
TEST(DecoderFormatTest, BytesFirstThenTheName) {
  test::TempDir dir;
  const std::string heic = dir / "phone.jpg";
  test::WriteBytes(heic, FileTypeBox("heic", "mif1heic"));
  const std::string png = dir / "screen.bmp";
  test::WriteBytes(png, "\x89PNG\r\n\x1A\n");
  const std::string textJpg = dir / "notes.jpg";
  test::WriteBytes(textJpg, "Hello");
  const std::string textBmp = dir / "notes.BMP";
  test::WriteBytes(textBmp, "Hello");
  EXPECT_EQ(DecoderFormatOf(heic), PictureFormat::Heif);
  EXPECT_EQ(DecoderFormatOf(png), PictureFormat::Png);
  EXPECT_EQ(DecoderFormatOf(textJpg), PictureFormat::Jpeg);
  EXPECT_EQ(DecoderFormatOf(textBmp), PictureFormat::Bmp);
  EXPECT_EQ(DecoderFormatOf(dir / "missing.heic"), PictureFormat::Jpeg);
  // A pipe is not read (no writer would ever come), nor a folder.
  const std::string pipe = dir / "pipe.jpg";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(DecoderFormatOf(pipe), PictureFormat::Jpeg);
  EXPECT_EQ(DecoderFormatOf(dir.path().string()), PictureFormat::Jpeg);
}

struct NameCase {
  std::string name;
  PictureFormat format;
};

class DecoderFormatByName : public testing::TestWithParam<NameCase> {};

// Of a file whose bytes are no picture's, only the last three characters of the name count.
TEST_P(DecoderFormatByName, LooksAtTheLastThreeCharacters) {
  test::TempDir dir;
  const std::string path = dir / GetParam().name;
  test::WriteBytes(path, "Hello");
  EXPECT_EQ(DecoderFormatOf(path), GetParam().format);
}

constexpr auto kJpeg = PictureFormat::Jpeg;
constexpr auto kBmp = PictureFormat::Bmp;

INSTANTIATE_TEST_SUITE_P(Names, DecoderFormatByName,
                         testing::Values(NameCase{"a", kJpeg}, NameCase{"jpg", kJpeg},
                                         NameCase{".jpg", kJpeg}, NameCase{"a.jpg", kJpeg},
                                         NameCase{"IMG_01.JPG", kJpeg}, NameCase{"x.Bmp", kBmp},
                                         NameCase{"bmp", kBmp}, NameCase{"photobmp", kBmp},
                                         NameCase{"a.bmp.jpg", kJpeg}, NameCase{"photojpg", kJpeg},
                                         NameCase{"a.jpeg", kJpeg}, NameCase{"a.gif", kJpeg},
                                         NameCase{"README", kJpeg}, NameCase{"\xc5\xa1.BMP", kBmp},
                                         NameCase{"a.bm\xc4\x9b", kJpeg}));

}  // namespace
}  // namespace lumora
