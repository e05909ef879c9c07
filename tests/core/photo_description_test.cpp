// Captions and dates as photos carry them: small JPEGs whose EXIF, IPTC and XMP exiv2 writes
// here (as a photo manager would), a HEIC whose EXIF and XMP items libheif writes, and files
// that describe nothing.

#include "photo_description.h"

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>
#include <string>
#include <thread>
#include <vector>

#include "exif_date_fixture.h"
#include "heif_fixture.h"
#include "metadata_reader.h"
#include "test_support.h"

namespace lumora {
namespace {

using test::TempDir;

// An exiv2 key ("Exif.…", "Iptc.…" or "Xmp.…") and its value as exiv2 parses it from text.
struct Field {
  std::string key;
  std::string value;
};

// A small JPEG with `fields` written into its metadata by exiv2.
std::string WritePhoto(const TempDir& dir, const std::string& name,
                       const std::vector<Field>& fields) {
  // The program's own set-up of exiv2 first, as it would be in the program.
  PrepareMetadataReading();
  const std::string path = dir / name;
  test::WriteJpeg(path, {});
  Exiv2::ExifData exif;
  Exiv2::IptcData iptc;
  Exiv2::XmpData xmp;
  for (const Field& f : fields) {
    if (f.key.rfind("Exif.", 0) == 0) exif[f.key] = f.value;
    if (f.key.rfind("Iptc.", 0) == 0) iptc[f.key] = f.value;
    if (f.key.rfind("Xmp.", 0) == 0) xmp[f.key] = f.value;
  }
  const auto image = Exiv2::ImageFactory::open(path);
  image->setExifData(exif);
  image->setIptcData(iptc);
  image->setXmpData(xmp);
  image->writeMetadata();
  return path;
}

const std::string kUtf8Charset = "\x1B%G";  // IPTC 1:90 for UTF-8

struct CaptionCase {
  const char* what;
  std::vector<Field> fields;
  std::string caption;
};

TEST(PhotoDescriptionTest, CaptionIsTheFirstOfXmpIptcAndExif) {
  const CaptionCase cases[] = {
      {"XMP only", {{"Xmp.dc.description", "lang=x-default Lake at dawn"}}, "Lake at dawn"},
      {"XMP in another language only", {{"Xmp.dc.description", "lang=de-DE Am See"}}, "Am See"},
      {"XMP's x-default among others",
       {{"Xmp.dc.description", "lang=de-DE Am See"},
        {"Xmp.dc.description", "lang=x-default By the lake"},
        {"Xmp.dc.description", "lang=sk-SK Pri jazere"}},
       "By the lake"},
      {"IPTC only", {{"Iptc.Application2.Caption", "Market day"}}, "Market day"},
      {"EXIF ImageDescription only", {{"Exif.Image.ImageDescription", "Old town"}}, "Old town"},
      {"UserComment only",
       {{"Exif.Photo.UserComment", "charset=Ascii Kids on the beach"}},
       "Kids on the beach"},
      {"UserComment in UNICODE",
       {{"Exif.Photo.UserComment", "charset=Unicode Ko\xC5\xA1ice"}},
       "Ko\xC5\xA1ice"},
      {"all present: XMP wins",
       {{"Xmp.dc.description", "lang=x-default From XMP"},
        {"Iptc.Application2.Caption", "From IPTC"},
        {"Exif.Image.ImageDescription", "From EXIF"},
        {"Exif.Photo.UserComment", "charset=Ascii From the comment"}},
       "From XMP"},
      {"IPTC before EXIF",
       {{"Iptc.Application2.Caption", "From IPTC"}, {"Exif.Image.ImageDescription", "From EXIF"}},
       "From IPTC"},
      {"a blank XMP falls through",
       {{"Xmp.dc.description", "lang=x-default    "}, {"Iptc.Application2.Caption", "From IPTC"}},
       "From IPTC"},
      {"boilerplate falls through",
       {{"Exif.Image.ImageDescription", "OLYMPUS DIGITAL CAMERA         "},
        {"Exif.Photo.UserComment", "charset=Ascii Kids on the beach"}},
       "Kids on the beach"},
      {"boilerplate only",
       {{"Exif.Image.ImageDescription", "SONY DSC"},
        {"Exif.Photo.UserComment", "charset=Ascii         "}},
       ""},
      {"a comment that says no text", {{"Exif.Photo.UserComment", "charset=Undefined Hello"}}, ""},
      {"hostile, as text",
       {{"Xmp.dc.description", "lang=x-default <script>alert(1)</script>"}},
       "<script>alert(1)</script>"},
      {"IPTC said to be UTF-8, with bytes that are not",
       {{"Iptc.Envelope.CharacterSet", kUtf8Charset},
        {"Iptc.Application2.Caption", "caf\xE9 \xC4\x8D"}},
       "caf\xEF\xBF\xBD \xC4\x8D"},
      {"IPTC without a charset, in Latin-1",
       {{"Iptc.Application2.Caption", "caf\xE9"}},
       "caf\xC3\xA9"},
      {"IPTC without a charset, in UTF-8",
       {{"Iptc.Application2.Caption",
         "\xC4\x8D"
         "aj"}},
       "\xC4\x8D"
       "aj"},
      {"EXIF in Latin-1", {{"Exif.Image.ImageDescription", "Cr\xE8me"}}, "Cr\xC3\xA8me"},
      {"nothing", {}, ""},
  };
  TempDir dir;
  int n = 0;
  for (const CaptionCase& c : cases) {
    const std::string path = WritePhoto(dir, std::to_string(n++) + ".jpg", c.fields);
    EXPECT_EQ(ReadPhotoDescription(path).caption, c.caption) << c.what;
  }
}

TEST(PhotoDescriptionTest, LongCaptionIsCutAtAWord) {
  std::string words;
  while (words.size() < 700) words += "sunset over the lake ";
  TempDir dir;
  const std::string caption =
      ReadPhotoDescription(WritePhoto(dir, "long.jpg", {{"Iptc.Application2.Caption", words}}))
          .caption;
  // The room of 499 characters ends inside "lake": the cut is at the space before it.
  EXPECT_EQ(caption, words.substr(0, 498) + "\xE2\x80\xA6");
}

TEST(PhotoDescriptionTest, TakenIsTheExifDateWithItsSubSecondsAndOffset) {
  TempDir dir;
  const std::string path = WritePhoto(dir, "dated.jpg",
                                      {{"Exif.Photo.DateTimeOriginal", "2024:07:01 10:20:30"},
                                       {"Exif.Photo.SubSecTimeOriginal", "25"},
                                       {"Exif.Photo.OffsetTimeOriginal", "+02:00"}});
  EXPECT_EQ(ReadPhotoDescription(path).taken,
            ParseExifDateTime("2024:07:01 10:20:30", "25", "+02:00"));
  const std::string undated = WritePhoto(dir, "undated.jpg", {{"Exif.Image.Make", "Camera"}});
  EXPECT_EQ(ReadPhotoDescription(undated).taken, std::nullopt);
}

TEST(PhotoDescriptionTest, HeicGivesItsExifDateAndXmpCaption) {
  TempDir dir;
  test::HeifFixture fixture;
  fixture.exif = test::ExifWithDate("2023:05:06 07:08:09", "5", "+01:00");
  fixture.xmp =
      R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF )"
      R"(xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description )"
      R"(rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:description><rdf:Alt>)"
      R"(<rdf:li xml:lang="x-default">Phone at the lake</rdf:li></rdf:Alt></dc:description>)"
      R"(</rdf:Description></rdf:RDF></x:xmpmeta>)";
  const std::string path = dir / "phone.heic";
  test::WriteHeif(path, fixture);
  const PhotoDescription description = ReadPhotoDescription(path);
  EXPECT_EQ(description.caption, "Phone at the lake");
  const auto taken = ParseExifDateTime("2023:05:06 07:08:09", "5", "+01:00");
  EXPECT_EQ(description.taken, taken);
  // The date sorting reads is the same.
  EXPECT_EQ(DateTaken(path), MomentOf(*taken));

  // Without metadata items: nothing, and the file's own time for sorting.
  test::WriteHeif(dir / "plain.heic", {});
  EXPECT_EQ(ReadPhotoDescription(dir / "plain.heic").caption, "");
  EXPECT_EQ(ReadPhotoDescription(dir / "plain.heic").taken, std::nullopt);
}

// The run reads pictures on several workers at once: exiv2's shared state (the XMP
// toolkit's namespaces among it) must hold. Each packet names a namespace of its own, which
// the toolkit registers while the others parse.
TEST(PhotoDescriptionTest, ReadsOnManyThreadsAtOnce) {
  TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    Exiv2::XmpProperties::registerNs("http://example.com/ns" + n + "/", "ns" + n);
    paths.push_back(WritePhoto(dir, n + ".jpg",
                               {{"Xmp.dc.description", "lang=x-default Photo " + n},
                                {"Xmp.ns" + n + ".Label", "x"},
                                {"Iptc.Application2.Caption", "IPTC " + n},
                                {"Exif.Photo.DateTimeOriginal", "2024:07:01 10:20:3" + n}}));
    Exiv2::XmpProperties::unregisterNs("http://example.com/ns" + n + "/");
  }
  std::vector<int> wrong(paths.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < paths.size(); ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        const std::size_t i = (t + round) % paths.size();
        const PhotoDescription d = ReadPhotoDescription(paths[i]);
        wrong[t] += d.caption != "Photo " + std::to_string(i) || !d.taken;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(paths.size(), 0));
}

TEST(PhotoDescriptionTest, OtherFilesDescribeNothing) {
  TempDir dir;
  test::WriteBytes(dir / "text.jpg", "not a picture");
  test::WriteBytes(dir / "empty.jpg", "");
  // A JPEG whose EXIF marker runs past the end of the file.
  test::WriteBytes(
      dir / "cut.jpg",
      test::JpegWithApp1(test::ReadBytes(test::TestData("jpeg-good/gen-testorig-420-q90.jpg")),
                         test::ExifWithDate("2024:07:01 10:20:30"))
          .substr(0, 40));
  for (const std::string name : {"text.jpg", "empty.jpg", "cut.jpg", "missing.jpg", ""}) {
    const PhotoDescription description = ReadPhotoDescription(dir / name);
    EXPECT_EQ(description.caption, "") << name;
    EXPECT_EQ(description.taken, std::nullopt) << name;
  }
  // PNG, TIFF and WebP hold no metadata that is read.
  for (const char* file :
       {"qt-formats/alpha.png", "qt-formats/alpha.tif", "qt-formats/lossless.webp"}) {
    EXPECT_EQ(ReadPhotoDescription(test::TestData(file).string()).caption, "") << file;
  }
}

}  // namespace
}  // namespace lumora
