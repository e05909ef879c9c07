// The orders of a gallery's pictures: natural name order under a locale's collation, the
// date a photo was taken from its EXIF (else its file's time), and the sort of a folder of
// photos from two cameras and a phone.

#include "picture_order.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "date_taken.h"
#include "exif_date_fixture.h"
#include "gallery_list.h"
#include "name_order.h"
#include "test_support.h"

namespace lumora {
namespace {

using test::ExifWithDate;
using test::ExifWithFields;
using test::JpegWithApp1;
using test::TempDir;

// The names in the order the collation of `locale` sorts them.
std::vector<std::string> SortedNames(std::vector<std::string> names, const std::string& locale,
                                     PictureOrder order = PictureOrder::Name) {
  const NameCollation collation(locale);
  std::vector<std::string> sorted;
  for (const std::size_t i : SortedOrder(names, order, collation)) sorted.push_back(names[i]);
  return sorted;
}

// Tests that need a locale that is not installed say so rather than pass (scripts/
// install-deps installs locales-all).
bool Installed(const char* locale) {
  const locale_t made = newlocale(LC_COLLATE_MASK, locale, locale_t{});
  if (made == locale_t{}) return false;
  freelocale(made);
  return true;
}

TEST(NameOrder, NaturalOrderInEveryLocale) {
  struct Case {
    std::vector<std::string> given, sorted;
  };
  const Case cases[] = {
      // Digits as numbers, case ignored.
      {{"IMG_10.jpg", "img_3.jpg", "IMG_2.jpg"}, {"IMG_2.jpg", "img_3.jpg", "IMG_10.jpg"}},
      // A number of any length, past what any integer holds.
      {{"a99999999999999999999999.jpg", "a100000000000000000000000.jpg", "a9.jpg"},
       {"a9.jpg", "a99999999999999999999999.jpg", "a100000000000000000000000.jpg"}},
      // Leading zeros do not count; names equal but for them keep their order.
      {{"p010.jpg", "p9.jpg", "p0010.jpg", "p0.jpg"},
       {"p0.jpg", "p9.jpg", "p010.jpg", "p0010.jpg"}},
      // Names equal but for case keep their order; so do equal names in two folders.
      {{"b/Same.JPG", "a/same.jpg", "a/Other.jpg"}, {"a/Other.jpg", "b/Same.JPG", "a/same.jpg"}},
      {{"cam2/IMG_1.jpg", "cam1/IMG_1.jpg"}, {"cam2/IMG_1.jpg", "cam1/IMG_1.jpg"}},
      // The folder plays no part: the file names are sorted.
      {{"z/a2.jpg", "a/a10.jpg", "m/a1.jpg"}, {"m/a1.jpg", "z/a2.jpg", "a/a10.jpg"}},
      // A number before text; a shorter text before a longer one it begins.
      {{"x.jpg", "1.jpg", "x1.jpg", "xa.jpg"}, {"1.jpg", "x.jpg", "x1.jpg", "xa.jpg"}},
  };
  for (const char* locale : {"C", "C.UTF-8", "sk_SK.UTF-8", "en_US.UTF-8"}) {
    if (!Installed(locale)) {
      ADD_FAILURE() << locale << " is not installed";
      continue;
    }
    for (const Case& c : cases)
      EXPECT_EQ(SortedNames(c.given, locale), c.sorted) << locale << ", " << c.given.front();
    // A name that is not UTF-8 has a place too, which the locale decides.
    auto withBadName = SortedNames({"b.jpg", "\xff.jpg", "a.jpg"}, locale);
    EXPECT_EQ(std::erase(withBadName, "\xff.jpg"), 1u);
    EXPECT_EQ(withBadName, (std::vector<std::string>{"a.jpg", "b.jpg"})) << locale;
  }
}

TEST(NameOrder, AccentsAsTheLocaleSortsThem) {
  ASSERT_TRUE(Installed("sk_SK.UTF-8") && Installed("en_US.UTF-8"));
  // Byte order would put every accented name after "Zebra".
  const std::vector<std::string> names = {"Zebra.jpg", "Ábel.jpg", "Abel.jpg", "Adam.jpg"};
  EXPECT_EQ(SortedNames(names, "en_US.UTF-8"),
            (std::vector<std::string>{"Abel.jpg", "Ábel.jpg", "Adam.jpg", "Zebra.jpg"}));
  EXPECT_EQ(SortedNames(names, "sk_SK.UTF-8"),
            (std::vector<std::string>{"Abel.jpg", "Ábel.jpg", "Adam.jpg", "Zebra.jpg"}));
  // In Slovak "č" is a letter of its own after "c", and "ch" one after "h"; in English
  // they are "c" and "c", "h".
  const std::vector<std::string> slovak = {"čaj.jpg", "cukor.jpg", "chlieb.jpg", "hora.jpg"};
  EXPECT_EQ(SortedNames(slovak, "sk_SK.UTF-8"),
            (std::vector<std::string>{"cukor.jpg", "čaj.jpg", "hora.jpg", "chlieb.jpg"}));
  EXPECT_EQ(SortedNames(slovak, "en_US.UTF-8"),
            (std::vector<std::string>{"čaj.jpg", "chlieb.jpg", "cukor.jpg", "hora.jpg"}));
  // Upper-case accented letters are folded too.
  EXPECT_EQ(SortedNames({"ŽABA_10.jpg", "žaba_9.jpg"}, "sk_SK.UTF-8"),
            (std::vector<std::string>{"žaba_9.jpg", "ŽABA_10.jpg"}));
}

TEST(NameOrder, AnUnknownLocaleFallsBackRatherThanFails) {
  EXPECT_EQ(SortedNames({"IMG_10.jpg", "img_2.jpg"}, "xx_NOWHERE.UTF-8"),
            (std::vector<std::string>{"img_2.jpg", "IMG_10.jpg"}));
}

constexpr std::int64_t kDay = 86400;

TEST(DateTaken, ExifDatesAsWritten) {
  // 2024-03-05 14:07:09 as if UTC.
  const std::int64_t clock = 19787 * kDay + 14 * 3600 + 7 * 60 + 9;
  struct Case {
    std::string date, subSeconds, offset;
    std::optional<ExifDateTime> expected;
  };
  const Case cases[] = {
      {"2024:03:05 14:07:09", "", "", ExifDateTime{clock, 0, {}}},
      {"2024-03-05 14:07:09", "", "", ExifDateTime{clock, 0, {}}},
      // Padding cameras leave, sub-seconds of any precision, offsets both ways.
      {std::string("2024:03:05 14:07:09\0\0", 21), "5", "+02:00",
       ExifDateTime{clock, 500000000, 7200}},
      {"2024:03:05 14:07:09  ", "0123456789", "-05:30", ExifDateTime{clock, 12345678, -19800}},
      {"2024:03:05 14:07:09", "042 ", "+00:00", ExifDateTime{clock, 42000000, 0}},
      // A leap year's 29th of February, and the last second of a day with a leap second.
      {"2024:02:29 00:00:00", "", "", ExifDateTime{19782 * kDay, 0, {}}},
      {"1999:12:31 23:59:60", "", "", ExifDateTime{10956 * kDay + 86400, 0, {}}},
      // Malformed sub-seconds or offsets are left out; the date stands.
      {"2024:03:05 14:07:09", "12a", "+2:00", ExifDateTime{clock, 0, {}}},
      {"2024:03:05 14:07:09", "", "   :  ", ExifDateTime{clock, 0, {}}},
      {"2024:03:05 14:07:09", "", "+24:00", ExifDateTime{clock, 0, {}}},
      // No date: blanks, a camera's zeros, impossible days and times, other shapes.
      {"", "", "", std::nullopt},
      {"                   ", "", "", std::nullopt},
      {"0000:00:00 00:00:00", "", "", std::nullopt},
      {"2023:02:29 10:00:00", "", "", std::nullopt},
      {"2024:13:01 10:00:00", "", "", std::nullopt},
      {"2024:04:31 10:00:00", "", "", std::nullopt},
      {"2024:03:05 24:00:00", "", "", std::nullopt},
      {"2024:03:05 14:60:00", "", "", std::nullopt},
      {"2024:03:05T14:07:09", "", "", std::nullopt},
      {"2024:03:05 14:07", "", "", std::nullopt},
      {"2024:03:05 14:07:09Z", "", "", std::nullopt},
      {"2024/03/05 14:07:09", "", "", std::nullopt},
      {"2O24:03:05 14:07:09", "", "", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseExifDateTime(c.date, c.subSeconds, c.offset), c.expected) << c.date;
}

TEST(DateTaken, AnOffsetGivesTheMomentInUtc) {
  const auto taken = ParseExifDateTime("2024:03:05 14:07:09", "25", "+02:00");
  ASSERT_TRUE(taken);
  EXPECT_EQ(MomentOf(*taken), (PictureTime{taken->clockSeconds - 7200, 250000000}));
  // Without one, the clock is the computer's zone's.
  const auto local = ParseExifDateTime("2024:07:05 14:07:09");
  std::tm fields{};
  fields.tm_year = 124, fields.tm_mon = 6, fields.tm_mday = 5;
  fields.tm_hour = 14, fields.tm_min = 7, fields.tm_sec = 9, fields.tm_isdst = -1;
  EXPECT_EQ(MomentOf(*local).seconds, std::int64_t(std::mktime(&fields)));
}

// A JPEG file whose markers start with APP1 `exif`, its modification time `modified`
// seconds since the epoch.
std::string WritePhoto(const TempDir& dir, const std::string& name, const std::string& exif,
                       std::int64_t modified = 1'000'000'000) {
  static const std::string jpeg = test::ReadBytes(test::TestData("jpeg-good/gen-testorig-444.jpg"));
  const std::string path = dir / name;
  test::WriteBytes(path, exif.empty() ? jpeg : JpegWithApp1(jpeg, exif));
  test::SetModifiedTime(path, modified * 1'000'000'000);
  return path;
}

TEST(DateTaken, FromTheExifOfAJpegElseTheFilesTime) {
  TempDir dir;
  const std::int64_t fileTime = 1'600'000'000;
  const PictureTime fromFile{fileTime, 0};
  const std::int64_t utc2024 = ParseExifDateTime("2024:03:05 14:07:09")->clockSeconds;
  const std::string goodExif = ExifWithDate("2024:03:05 14:07:09", "5", "+01:00");
  struct Case {
    std::string name, bytes;
    std::optional<PictureTime> expected;
  };
  const Case cases[] = {
      {"dated.jpg", goodExif, PictureTime{utc2024 - 3600, 500000000}},
      {"no-exif.jpg", "", fromFile},
      {"zero-date.jpg", ExifWithDate("0000:00:00 00:00:00"), fromFile},
      {"other-tags.jpg", ExifWithFields({{0x9004, "2024:03:05 14:07:09"}}), fromFile},
      {"not-exif.jpg", "http://ns.adobe.com/xap/1.0/", fromFile},
      // An EXIF block cut short: its IFDs point past its end.
      {"cut.jpg", goodExif.substr(0, 40), fromFile},
      {"garbage.jpg", std::string("Exif\0\0", 6) + std::string(300, '\xff'), fromFile},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateTaken(WritePhoto(dir, c.name, c.bytes, fileTime)), c.expected) << c.name;

  // A JPEG that ends within its markers, a file that is no JPEG, an empty one, a folder.
  const std::string jpeg = test::ReadBytes(dir / "dated.jpg");
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"ends-early.jpg", jpeg.substr(0, 30)},
           {"marker-length-1.jpg", std::string("\xFF\xD8\xFF\xE1\x00\x01", 6)},
           {"text.jpg", "not a picture"},
           {"empty.jpg", ""},
       }) {
    test::WriteBytes(dir / name, bytes);
    test::SetModifiedTime(dir / name, fileTime * 1'000'000'000);
    EXPECT_EQ(DateTaken(dir / name), fromFile) << name;
  }
  EXPECT_EQ(DateTaken(dir / "missing.jpg"), std::nullopt);
  // A file that cannot be read still has its time.
  const std::string locked = WritePhoto(dir, "locked.jpg", goodExif, fileTime);
  ::chmod(locked.c_str(), 0);
  if (::geteuid() != 0) {
    EXPECT_EQ(DateTaken(locked), fromFile);
  }
}

TEST(DateTaken, TheExifPastAnotherLargeMarkerIsFound) {
  // A photo whose first marker fills most of the first read: the EXIF after it is read
  // from where it lies.
  TempDir dir;
  const std::string big(65000, 'x');
  const std::string jpeg = test::ReadBytes(test::TestData("jpeg-good/gen-testorig-444.jpg"));
  const std::string bytes =
      JpegWithApp1(JpegWithApp1(jpeg, ExifWithDate("2021:06:01 08:00:00", "", "+00:00")),
                   "http://ns.adobe.com/xap/1.0/" + big);
  test::WriteBytes(dir / "late.jpg", bytes);
  EXPECT_EQ(DateTaken(dir / "late.jpg"),
            (PictureTime{ParseExifDateTime("2021:06:01 08:00:00")->clockSeconds, 0}));
}

TEST(PictureOrder, PhotosOfTwoCamerasAndAPhoneInTheOrderTaken) {
  // The computer's zone, for the camera that writes no offset: Central European, summer
  // time in July (+02:00). A POSIX rule, so no time zone data is needed.
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ::tzset();
  const auto utc = [](const char* clock) { return ParseExifDateTime(clock)->clockSeconds; };
  TempDir dir;
  // Camera DSC writes no offset, camera IMG sub-seconds (two shots of a burst in one
  // second) and an offset, the phone is in London; a scan has no EXIF (its file's time), a
  // broken EXIF block is the file's time too. Their names would interleave them wrongly.
  const std::vector<std::string> given = {
      WritePhoto(dir, "DSC_0002.JPG", ExifWithDate("2024:07:01 10:00:00")),  // 08:00 UTC
      WritePhoto(dir, "DSC_0010.JPG", ExifWithDate("2024:07:01 12:30:00")),  // 10:30
      WritePhoto(dir, "IMG_0001.JPG", ExifWithDate("2024:07:01 10:15:00", "75", "+02:00")),
      WritePhoto(dir, "IMG_0002.JPG", ExifWithDate("2024:07:01 10:15:00", "5", "+02:00")),
      WritePhoto(dir, "PXL_20240701.jpg", ExifWithDate("2024:07:01 09:20:00", "", "+01:00")),
      WritePhoto(dir, "scan.jpg", "", utc("2024:07:01 07:00:00")),
      // Taken at the same moment: by name.
      WritePhoto(dir, "b-twin.jpg", ExifWithDate("2024:07:01 11:00:00", "", "+02:00")),
      WritePhoto(dir, "a-twin.jpg", ExifWithDate("2024:07:01 09:00:00", "", "+00:00")),
      dir / "gone.jpg",  // no longer there: last
      WritePhoto(dir, "broken.jpg", std::string("Exif\0\0MM", 8), utc("2024:07:01 12:00:00")),
  };
  std::vector<std::string> names;
  for (const std::string& path : SortedNames(given, "C.UTF-8", PictureOrder::Date))
    names.push_back(std::string(FileNameOf(path)));
  EXPECT_EQ(names,
            (std::vector<std::string>{"scan.jpg", "DSC_0002.JPG", "IMG_0002.JPG", "IMG_0001.JPG",
                                      "PXL_20240701.jpg", "a-twin.jpg", "b-twin.jpg",
                                      "DSC_0010.JPG", "broken.jpg", "gone.jpg"}));
  // By name, the same photos in natural order; as given, as they were.
  names.clear();
  for (const std::string& path : SortedNames(given, "C.UTF-8", PictureOrder::Name))
    names.push_back(std::string(FileNameOf(path)));
  EXPECT_EQ(names,
            (std::vector<std::string>{"a-twin.jpg", "b-twin.jpg", "broken.jpg", "DSC_0002.JPG",
                                      "DSC_0010.JPG", "gone.jpg", "IMG_0001.JPG", "IMG_0002.JPG",
                                      "PXL_20240701.jpg", "scan.jpg"}));
  EXPECT_EQ(SortedNames(given, "C.UTF-8", PictureOrder::Given), given);
}

// Counts the changes a view of the list is told about.
struct ResetCounter : GalleryListObserver {
  void BeforeAppend(std::size_t, std::size_t) override {}
  void AfterAppend() override {}
  void BeforeRemove(std::size_t, std::size_t) override {}
  void AfterRemove() override {}
  void BeforeReset() override { ++before; }
  void AfterReset() override { ++after; }
  int before = 0, after = 0;
};

TEST(PictureOrder, AGalleryListPutInOrderAndBack) {
  GalleryList list;
  list.Append({"IMG_10.jpg", "notes.txt", "IMG_9.jpg", "IMG_1.jpg"});
  ResetCounter view;
  list.AddObserver(&view);
  const NameCollation collation("C.UTF-8");
  const std::vector<std::size_t> order = SortedOrder(list.Entries(), PictureOrder::Name, collation);
  ASSERT_TRUE(list.Reorder(order));
  EXPECT_EQ(list.Entries(),
            (std::vector<std::string>{"IMG_1.jpg", "IMG_9.jpg", "IMG_10.jpg", "notes.txt"}));
  EXPECT_EQ(list.ImageCount(), 3u);
  EXPECT_EQ(view.before, 1);
  EXPECT_EQ(view.after, 1);
  // The order's inverse puts it back.
  std::vector<std::size_t> back(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) back[order[i]] = i;
  ASSERT_TRUE(list.Reorder(back));
  EXPECT_EQ(list.Entries(),
            (std::vector<std::string>{"IMG_10.jpg", "notes.txt", "IMG_9.jpg", "IMG_1.jpg"}));
  // Anything but an order of every position once changes nothing and tells no one.
  for (const std::vector<std::size_t>& wrong : std::vector<std::vector<std::size_t>>{
           {0, 1, 2}, {0, 1, 2, 3, 0}, {0, 1, 1, 3}, {0, 1, 2, 4}}) {
    EXPECT_FALSE(list.Reorder(wrong));
    EXPECT_EQ(list.At(0), "IMG_10.jpg");
  }
  EXPECT_EQ(view.before, 2);
  list.RemoveObserver(&view);
}

TEST(PictureOrder, WordsOfTheOrders) {
  EXPECT_EQ(PictureOrderOfWord("given"), PictureOrder::Given);
  EXPECT_EQ(PictureOrderOfWord("name"), PictureOrder::Name);
  EXPECT_EQ(PictureOrderOfWord("date"), PictureOrder::Date);
  EXPECT_EQ(PictureOrderOfWord("Date"), std::nullopt);
  EXPECT_EQ(PictureOrderOfWord(""), std::nullopt);
}

}  // namespace
}  // namespace lumora
