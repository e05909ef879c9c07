/*
 * Checks that a run record survives the trip to text and back, and that anything else is refused
 * as a whole. Records built in memory go through FormatRunRecord and ParseRunRecord, or through
 * WriteRunRecord and ReadRunRecord in a temporary folder, and are compared by value. The parser
 * answers a damaged or cut text with nullopt, while the reader answers an absent or unusable file
 * with an empty RunRecord. The last tests cover the file stamps that such records hold, taken from
 * real files whose times are set by hand.
 */
#include "run_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>

#include "errors.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// 32 lower-case hex digits, the length that NewRecordSalt gives. The parser refuses a shorter salt
// or one in capitals, so a change here must keep both properties.
constexpr char kSalt[] = "00112233445566778899aabbccddeeff";
// Keys are 64 characters long; one more, or a path in a key's place, makes the text no record.
const std::string kKeyA(64, 'a');
const std::string kKeyB = std::string(63, '0') + "f";

// Names a person may give: spaces, a tab, a line break, backslashes, letters beyond ASCII;
// stamps at the ends of their ranges.
RunRecord AwkwardRecord() {
  // The picture numbers below leave gaps (0, 2, 7, 8, 10 and on), so a reader that counted lines
  // instead of reading each number would not give an equal record.
  RunRecord record;
  // The first name ends in a backslash, which stands right before the tab that separates it from
  // the second name. The second holds a tab and a line break of its own. Unless all three are
  // escaped, the line splits in the wrong places.
  record.settings = {"Lumora 0.1.0 with libjpeg-turbo 2.1.5",
                     160,
                     120,
                     "full size\\",
                     "t\tn\n",
                     true,
                     {ThumbnailShape::Fit, true},
                     2048};
  record.salt = kSalt;
  // A stamp is size, modification time, change time and inode number, the times in nanoseconds.
  // The source's comes first, then those of the copy, the thumbnail and the view copy. Outputs
  // have a change time of 0, as OutputStampOf leaves it.
  record.pictures[0] = {kKeyA,
                        {123456, 1'700'000'000'123456789, 1'700'000'001'000000000, 42},
                        {2000, 1'800'000'000'000000001, 0, 43},
                        {300, 1'800'000'000'000000002, 0, 44},
                        {900, 1'800'000'000'000000003, 0, 45}};
  // One within the view size, which has no view copy.
  record.pictures[2] = {kKeyB, {1, -5, -6, 0}, {0, 0, 0, 0}, {7, 8, 0, 9}, kNoViewCopy};
  // The largest unsigned 64-bit size and inode number, and the largest signed time: a parser that
  // read sizes as signed numbers, or went through a double, would lose them.
  record.pictures[7] = {kKeyA,        {~std::uint64_t{0}, 0, INT64_MAX, ~std::uint64_t{0}},
                        {1, 2, 0, 3}, {4, 5, 0, 6},
                        {7, 8, 0, 9}, std::nullopt};
  // A picture whose outputs are being renamed from number 11, its thumbnail and view copy
  // still to make.
  record.pictures[8] = {kKeyB, {1, 2, 3, 4}, {5, 6, 0, 7}, kNoOutput, kNoOutput, 11};
  // What album pages show: captions that hold the record's own separators, an empty one,
  // none kept, dates before 1970, without an offset and west of UTC.
  const auto described = [&](std::size_t number, ShownDescription shown) {
    // The stamps are the same for each described picture, so that only the description varies.
    record.pictures[number] = {kKeyA, {1, 2, 3, 4}, {5, 6, 0, 7}, {8, 9, 0, 10}, {11, 12, 0, 13}};
    record.pictures[number].shown = std::move(shown);
  };
  // A date is seconds, nanoseconds and an optional offset from UTC in seconds: 7200 is two hours
  // east, and -18'000 below is five hours west.
  described(10, {ExifDateTime{1'784'052'185, 250'000'000, 7200}, "Na pláži\t\\ so\npsom"});
  // An empty caption is not the same as none: this one must come back as "", and the nullopt of
  // picture 12 as nullopt.
  described(11, {ExifDateTime{-86'400, 0, -18'000}, ""});
  described(12, {ExifDateTime{0, 999'999'999, std::nullopt}, std::nullopt});
  // This caption and the "-" of picture 14 are the very marks that end the line of a picture
  // without a description. The "=" written before a caption keeps them apart from the marks.
  described(13, {std::nullopt, "?"});
  record.pictures[14] = {kKeyB,       {1, 2, 3, 4}, {5, 6, 0, 7},
                         {8, 9, 0, 10}, kNoViewCopy,  3,
                         ShownDescription{std::nullopt, "-"}};
  return record;
}

// The record is compared first through text alone and then through a file, so a failure shows
// which of the two steps lost something.
TEST(RunRecord, WhatIsWrittenIsReadBackWhateverTheNames) {
  const RunRecord record = AwkwardRecord();
  EXPECT_EQ(ParseRunRecord(FormatRunRecord(record)), record);

  TempDir dir;
  WriteRunRecord(dir.path().string(), record);
  // The folder holds the record and nothing else, so a write may leave no temporary file behind.
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{".lumora-record"});
  EXPECT_EQ(ReadRunRecord(dir.path().string()), record);

  // A record without pictures is still a whole record, and must not be taken for a missing one. It
  // is tried with metadata kept and not kept, as each has its own word in the text.
  RunRecord empty{record.settings, kSalt, {}};
  EXPECT_EQ(ParseRunRecord(FormatRunRecord(empty)), empty);
  empty.settings.keepMetadata = false;
  EXPECT_EQ(ParseRunRecord(FormatRunRecord(empty)), empty);
}

// Every thumbnail style has its own line, and is read back as itself.
TEST(RunRecord, EveryThumbnailStyleIsWrittenAndReadBack) {
  struct Case {
    ThumbnailStyle style;
    std::string line;
  };
  const Case cases[] = {
      {{ThumbnailShape::Stretch, false}, "thumbnail-style\tstretch\tsampled\n"},
      {{ThumbnailShape::Stretch, true}, "thumbnail-style\tstretch\tsmooth\n"},
      {{ThumbnailShape::Crop, false}, "thumbnail-style\tcrop\tsampled\n"},
      {{ThumbnailShape::Crop, true}, "thumbnail-style\tcrop\tsmooth\n"},
      {{ThumbnailShape::Fit, false}, "thumbnail-style\tfit\tsampled\n"},
      {{ThumbnailShape::Fit, true}, "thumbnail-style\tfit\tsmooth\n"},
  };
  for (const Case& c : cases) {
    RunRecord record = AwkwardRecord();
    record.settings.thumbnailStyle = c.style;
    const std::string text = FormatRunRecord(record);
    // The lines before and after are part of the searched text, which fixes the place of the style
    // line as well as its words: after the metadata and before the view size and the salt.
    EXPECT_NE(text.find("\nmetadata\tkeep\n" + c.line + "view\t2048\nsalt\t"), std::string::npos)
        << text;
    EXPECT_EQ(ParseRunRecord(text), record) << c.line;
  }
}

TEST(RunRecord, OneLineAPictureAfterTheHeaderSettingsAndSalt) {
  RunRecord record;
  // The fields left out keep their defaults, which the expected text shows as metadata "none",
  // style "stretch sampled" and view size 0.
  record.settings = {"Lumora 1.0", 100, 80, "orig", "thumb"};
  record.salt = kSalt;
  record.pictures[3] = {kKeyA, {1, 2, 3, 4}, {5, 6, 0, 7}, {8, 9, 0, 10}, kNoViewCopy};
  record.pictures[4] = {kKeyB, {1, 2, 3, 4}, {5, 6, 0, 7}, {8, 9, 0, 10}, kNoViewCopy};
  // The tab in the caption has to be written as a backslash and a "t", since a bare one would
  // start another field.
  record.pictures[4].shown = {ExifDateTime{1'784'052'185, 5, 7200}, "At\tsea"};
  // A picture's line is its number, its key, four fields for each of four stamps, the date and the
  // caption. Here the view stamp is 0, -1, 0, 0, which is how kNoViewCopy is written. The last
  // line counts the pictures, not the lines. A change to any of this text changes the format, and
  // records already on disk depend on its version number.
  EXPECT_EQ(FormatRunRecord(record),
            "lumora-record 5\n"
            "made-by\tLumora 1.0\n"
            "thumbnail\t100\t80\n"
            "names\torig\tthumb\n"
            "metadata\tnone\n"
            "thumbnail-style\tstretch\tsampled\n"
            "view\t0\n"
            "salt\t" +
                std::string(kSalt) +
                "\n"
                "picture\t3\t" +
                kKeyA +
                "\t1\t2\t3\t4\t5\t6\t0\t7\t8\t9\t0\t10\t0\t-1\t0\t0\t?\t-\n"
                "picture\t4\t" +
                kKeyB +
                "\t1\t2\t3\t4\t5\t6\t0\t7\t8\t9\t0\t10\t0\t-1\t0\t0\t1784052185,5,7200\t=At\\tsea\n"
                "end\t2\n");
}

// A record of the format before the sources' change times and keys: it names its sources,
// and their stamps could hide a change, so none of its pictures is taken as current. (The
// format before this one, without view copies, is TheFormerFormatVersion below.)
TEST(RunRecord, AFormatOfSourcePathsIsNoRecord) {
  EXPECT_EQ(ParseRunRecord("lumora-record 3\n"
                           "made-by\tLumora 1.0\n"
                           "thumbnail\t100\t80\n"
                           "names\torig\tthumb\n"
                           "metadata\tnone\n"
                           "thumbnail-style\tstretch\tsampled\n"
                           "picture\t3\t/a b.jpg\t1\t2\t3\t4\t5\t6\t7\t8\t9\n"
                           "end\t1\n"),
            std::nullopt);
}

// What a record tells of its sources: nothing of their paths, and keys that differ from one
// gallery's salt to another's.
TEST(RunRecord, NamesNoSourceButAKeyOfItsPathAndTheSalt) {
  const std::string path = "/home/alice/Pictures/holiday/IMG_0001.jpg";
  const std::string salt = NewRecordSalt();
  EXPECT_EQ(salt.size(), 32u);
  EXPECT_NE(NewRecordSalt(), salt);
  EXPECT_EQ(SourceKey(salt, path), SourceKey(salt, path));
  // The same path under another salt has another key, so the keys of two galleries can't be
  // matched to find the pictures they share.
  EXPECT_NE(SourceKey(salt, path), SourceKey(NewRecordSalt(), path));
  EXPECT_NE(SourceKey(salt, path), SourceKey(salt, path + "x"));

  RunRecord record;
  record.salt = salt;
  record.pictures[0] = {
      SourceKey(salt, path), {1, 2, 3, 4}, {5, 6, 0, 7}, {8, 9, 0, 10}, kNoViewCopy};
  const std::string text = FormatRunRecord(record);
  // The parts are searched for one by one, since a piece of the path would tell something of the
  // source even where the whole path is absent.
  for (const char* part : {"alice", "Pictures", "holiday", "IMG_0001"})
    EXPECT_EQ(text.find(part), std::string::npos) << part;
  EXPECT_EQ(ParseRunRecord(text), record);
}

TEST(RunRecord, ATruncatedRecordIsNoRecordWhereverItIsCut) {
  // The awkward record makes the cuts fall inside escapes, long numbers and optional fields too.
  // The longest cut lacks just the final line break, and even that is no record.
  const std::string text = FormatRunRecord(AwkwardRecord());
  for (std::size_t length = 0; length < text.size(); ++length)
    EXPECT_EQ(ParseRunRecord(text.substr(0, length)), std::nullopt) << "cut at " << length;
}

// One change that turns a good record's text into no record. The first place where `from` occurs
// is the one replaced, so `from` must be long enough to hit the intended field.
struct Damage {
  std::string name;
  std::string from;  // replaced, once, in a good record's text
  std::string to;
};
// GoogleTest finds this by argument-dependent lookup and prints the damage's name in place of the
// struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedRecordTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedRecordTest, IsNoRecord) {
  RunRecord record;
  record.settings = {"Lumora 1.0", 100, 80, "orig", "thumb"};
  record.settings.viewSize = 2048;
  record.salt = kSalt;
  // The numbers are chosen so that the damages can find their fields: "\t7\t8\t0\t9\t" is the
  // thumbnail stamp of picture 0, and "\t40\t50" begins the copy's stamp of picture 1. Changing
  // them means changing the damages below.
  record.pictures[0] = {kKeyA, {1, 2, 3, 4}, {4, 5, 0, 6}, {7, 8, 0, 9}, kNoViewCopy};
  record.pictures[1] = {
      kKeyB, {10, 20, 30, 35}, {40, 50, 0, 60}, {70, 80, 0, 90}, {100, 110, 0, 120}};
  record.pictures[1].shown = {ExifDateTime{100, 5, 3600}, "Beach"};
  std::string text = FormatRunRecord(record);
  // The text must parse before it is damaged; otherwise the nullopt at the end could come from
  // something else in the record.
  ASSERT_TRUE(ParseRunRecord(text));
  const auto at = text.find(GetParam().from);
  // Should the format change so that a damage no longer finds its text, the test fails here
  // instead of checking an undamaged record.
  ASSERT_NE(at, std::string::npos) << GetParam().from;
  text.replace(at, GetParam().from.size(), GetParam().to);
  EXPECT_EQ(ParseRunRecord(text), std::nullopt);
}

// Each damage breaks one rule of the format. Some are less plain than their names:
// PicturesOutOfOrder gives two lines the number 0, so numbers may not repeat, and ANegativeSize
// concerns sizes alone, as times before 1970 are valid. The names become parts of test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedRecordTest,
    testing::Values(Damage{"TheFormerFormatVersion", "lumora-record 5", "lumora-record 4"},
                    Damage{"AForeignFile", "lumora-record 5\nmade-by", "<html>\nmade-by"},
                    Damage{"TheViewLineMissing", "view\t2048\n", ""},
                    Damage{"AViewSizeNotANumber", "view\t2048", "view\tbig"},
                    Damage{"AViewStampMissing", "\t0\t-1\t0\t0\t?", "\t?"},
                    Damage{"SettingsOutOfOrder", "thumbnail\t100\t80\nnames\torig\tthumb",
                           "names\torig\tthumb\nthumbnail\t100\t80"},
                    Damage{"ANameMissing", "names\torig\tthumb", "names\torig"},
                    Damage{"ASizeNotANumber", "thumbnail\t100", "thumbnail\t1e2"},
                    Damage{"TheMetadataLineMissing", "metadata\tnone\n", ""},
                    Damage{"AnUnknownMetadataWord", "metadata\tnone", "metadata\tyes"},
                    Damage{"TheThumbnailStyleLineMissing", "thumbnail-style\tstretch\tsampled\n",
                           ""},
                    Damage{"TheThumbnailStyleBeforeTheMetadata",
                           "metadata\tnone\nthumbnail-style\tstretch\tsampled",
                           "thumbnail-style\tstretch\tsampled\nmetadata\tnone"},
                    Damage{"AnUnknownShape", "\tstretch\t", "\tsquare\t"},
                    Damage{"AShapeInCapitals", "\tstretch\t", "\tStretch\t"},
                    Damage{"AnUnknownFilter", "\tsampled", "\tblurred"},
                    Damage{"TheFilterMissing", "\tstretch\tsampled", "\tstretch"},
                    Damage{"AFieldMissing", "\t7\t8\t0\t9\t", "\t7\t8\t9\t"},
                    Damage{"TwoFieldsTooMany", "\t?\t-\n", "\t?\t-\t10\t11\n"},
                    Damage{"TheDescriptionMissing", "\t?\t-\n", "\n"},
                    Damage{"ADateWithoutItsNanoseconds", "\t100,5,3600", "\t100"},
                    Damage{"ADateNotANumber", "\t100,5,3600", "\t100,5,x"},
                    Damage{"ACaptionWithoutItsMark", "\t=Beach", "\tBeach"},
                    Damage{"ACaptionOfNoDescription", "\t?\t-", "\t?\t=Beach"},
                    Damage{"ABrokenEscapeInACaption", "=Beach", "=Be\\ach"},
                    Damage{"ANumberWithASign", "\t4\t5\t0\t6", "\t+4\t5\t0\t6"},
                    Damage{"ANumberWithTextAfterIt", "\t40\t50", "\t40x\t50"},
                    Damage{"ANegativeSize", "\t10\t20", "\t-10\t20"},
                    Damage{"TheSaltMissing", "salt\t00112233445566778899aabbccddeeff\n", ""},
                    Damage{"ASaltTooShort", "salt\t00112233445566778899aabbccddeeff",
                           "salt\t00112233445566778899aabbccddee"},
                    Damage{"ASaltInCapitals", "salt\t00112233445566778899aabbccddeeff",
                           "salt\t00112233445566778899AABBCCDDEEFF"},
                    Damage{"APathForAKey", std::string(64, 'a'), "/a.jpg"},
                    Damage{"AKeyTooLong", std::string(64, 'a'), std::string(65, 'a')},
                    Damage{"PicturesOutOfOrder", "picture\t1", "picture\t0"},
                    Damage{"AnUnknownLine", "end\t", "extra\nend\t"},
                    Damage{"ACountThatDoesNotMatch", "end\t2", "end\t3"},
                    Damage{"TextAfterTheEnd", "end\t2\n", "end\t2\nmore\n"},
                    Damage{"WindowsLineBreaks", "end\t2\n", "end\t2\r\n"}),
    [](const auto& info) { return info.param.name; });

// Anything but a regular file of at most kMaxRunRecordBytes at the record's name is no
// record: never followed, waited on (a pipe would block the run for ever) or read whole.
TEST(RunRecord, ReadingFindsNoRecordWhereThereIsNoneOrItIsNotAPlainFile) {
  TempDir dir;
  const std::string destination = dir.path().string();
  const std::string record = RunRecordPath(destination);
  // No record is an ordinary state, as before a first run, and gives an empty record, not an
  // error. The same holds when the folder itself is missing.
  EXPECT_EQ(ReadRunRecord(destination), RunRecord{});  // none
  EXPECT_EQ(ReadRunRecord(dir / "missing-folder"), RunRecord{});

  const std::string good = FormatRunRecord(AwkwardRecord());
  test::WriteBytes(dir / "elsewhere", good);
  // Each entry puts something else at the record's name. The link leads to a good record, so a
  // reader that followed it would return that record's contents and fail the comparison.
  const std::pair<std::string, std::function<void()>> layouts[] = {
      {"a folder", [&] { fs::create_directory(record); }},
      {"a link to a record", [&] { fs::create_symlink(dir / "elsewhere", record); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
      {"a file over the cap",
       [&] {
         test::WriteBytes(record, good);
         fs::resize_file(record, kMaxRunRecordBytes + 1);
       }},
  };
  for (const auto& [name, make] : layouts) {
    SCOPED_TRACE(name);
    make();
    EXPECT_EQ(ReadRunRecord(destination), RunRecord{});
    // This removes a link itself and not its target, and leaves the name free for the next layout.
    fs::remove(record);
  }
  test::WriteBytes(record, good);  // as a check of the layouts' record
  EXPECT_EQ(ReadRunRecord(destination), AwkwardRecord());
}

// A record is written over whatever stands at its name, never through it.
TEST(RunRecord, AWriteReplacesALinkAtItsName) {
  TempDir dir;
  // The link in the gallery leads to this file outside it. A write that opened the record's name
  // directly would follow the link and overwrite "mine".
  const std::string owners = dir / "owners-file";
  test::WriteBytes(owners, "mine");
  fs::create_directory(dir / "gallery");
  fs::create_symlink(owners, RunRecordPath(dir / "gallery"));
  WriteRunRecord(dir / "gallery", AwkwardRecord());
  EXPECT_EQ(test::ReadBytes(owners), "mine");
  EXPECT_FALSE(fs::is_symlink(RunRecordPath(dir / "gallery")));
  EXPECT_EQ(ReadRunRecord(dir / "gallery"), AwkwardRecord());
}

TEST(RunRecord, AWriteThatFailsNamesTheRecord) {
  TempDir dir;
  const std::string missing = dir / "missing-folder";
  try {
    WriteRunRecord(missing, AwkwardRecord());
    // Reached only when the write throws nothing, which would otherwise let the test pass without
    // a check.
    ADD_FAILURE() << "no error";
  } catch (const LumoraError& error) {
    // The message carries the record's path, and the system's own text for the error is kept apart
    // in reason().
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + RunRecordPath(missing));
    EXPECT_EQ(error.reason(), std::strerror(ENOENT));
  }
}

// A source's stamp follows a link and has its change time; an output's does neither.
TEST(FileStamp, OfARegularFileAndOfNothingElse) {
  TempDir dir;
  const std::string file = dir / "a.jpg";
  test::WriteBytes(file, "12345");
  test::SetModifiedTime(file, 1'600'000'000'987654321);
  struct stat st {};
  // Read after the modification time is set, because setting it moves the change time too; an
  // earlier stat could give another value than StampOf sees.
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  const FileStamp expected{5, 1'600'000'000'987654321,
                           st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec,
                           static_cast<std::uint64_t>(st.st_ino)};
  EXPECT_EQ(StampOf(file), expected);
  FileStamp output = expected;
  output.changedNs = 0;
  EXPECT_EQ(OutputStampOf(file), output);

  fs::create_symlink(file, dir / "link.jpg");
  EXPECT_EQ(StampOf(dir / "link.jpg"), expected);
  EXPECT_EQ(OutputStampOf(dir / "link.jpg"), std::nullopt);
  // Both functions give nullopt, not an error, for a missing path and for a folder.
  for (const auto& stampOf : {StampOf, OutputStampOf}) {
    EXPECT_EQ(stampOf(dir / "missing.jpg"), std::nullopt);
    EXPECT_EQ(stampOf(dir.path().string()), std::nullopt);  // a folder
  }
}

// A file rewritten with its size and modification time kept (exiftool -P, a backup
// restored) has another stamp: its change time, which no tool can set back.
TEST(FileStamp, ChangesWithTheFileEvenWhenItsTimeIsSetBack) {
  TempDir dir;
  const std::string file = dir / "a.jpg";
  test::WriteBytes(file, "12345");
  test::SetModifiedTime(file, 1'600'000'000'000000000);
  const FileStamp before = *StampOf(file);
  // The clock of the file system ticks in steps; wait for the next.
  while (StampOf(file)->changedNs == before.changedNs) {
    // Setting the same modification time again still updates the change time from the file
    // system's clock, so the loop ends once that clock has moved on. Without this wait the rewrite
    // below could fall in the same tick and leave the change time equal.
    test::SetModifiedTime(file, 1'600'000'000'000000000);
  }
  // As many bytes as before, so the size can't give the change away.
  test::WriteBytes(file, "54321");
  test::SetModifiedTime(file, 1'600'000'000'000000000);
  const FileStamp after = *StampOf(file);
  EXPECT_EQ(after.size, before.size);
  EXPECT_EQ(after.modifiedNs, before.modifiedNs);
  // With size and modification time equal, the difference has to come from the change time or the
  // inode number.
  EXPECT_NE(after, before);
}

}  // namespace
}  // namespace lumora
