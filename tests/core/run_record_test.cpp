#include "run_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "errors.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Names a person may give: spaces, a tab, a line break, backslashes, letters beyond ASCII.
RunRecord AwkwardRecord() {
  RunRecord record;
  record.settings = {"Lumora 0.1.0 with libjpeg-turbo 2.1.5", 160, 120, "full size\\", "t\tn\n",
                     true, {ThumbnailShape::Fit, true}};
  record.pictures[0] = {"/photos/My Trip/IMG 0001.jpg", {123456, 1'700'000'000'123456789, 42},
                        {2000, 1'800'000'000'000000001, 43}, {300, 1'800'000'000'000000002, 44}};
  record.pictures[2] = {"/photos/\xc4\x8dierny\tpes\\n.jpg", {1, -5, 0}, {0, 0, 0}, {7, 8, 9}};
  record.pictures[7] = {"relative/line\nbreak.jpg", {~std::uint64_t{0}, 0, ~std::uint64_t{0}},
                        {1, 2, 3}, {4, 5, 6}};
  return record;
}

TEST(RunRecord, WhatIsWrittenIsReadBackWhateverTheNames) {
  const RunRecord record = AwkwardRecord();
  EXPECT_EQ(ParseRunRecord(FormatRunRecord(record)), record);

  TempDir dir;
  WriteRunRecord(dir.path().string(), record);
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{".lumora-record"});
  EXPECT_EQ(ReadRunRecord(dir.path().string()), record);

  RunRecord empty{record.settings, {}};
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
    EXPECT_NE(text.find("\nmetadata\tkeep\n" + c.line + "picture\t"), std::string::npos) << text;
    EXPECT_EQ(ParseRunRecord(text), record) << c.line;
  }
}

TEST(RunRecord, OneLineAPictureAfterTheHeaderAndSettings) {
  RunRecord record;
  record.settings = {"Lumora 1.0", 100, 80, "orig", "thumb"};
  record.pictures[3] = {"/a b.jpg", {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  EXPECT_EQ(FormatRunRecord(record),
            "lumora-record 3\n"
            "made-by\tLumora 1.0\n"
            "thumbnail\t100\t80\n"
            "names\torig\tthumb\n"
            "metadata\tnone\n"
            "thumbnail-style\tstretch\tsampled\n"
            "picture\t3\t/a b.jpg\t1\t2\t3\t4\t5\t6\t7\t8\t9\n"
            "end\t1\n");
}

// A record of the format before the thumbnail style was recorded: its pictures may have
// any style, so none of them is taken as current.
TEST(RunRecord, TheFormerFormatIsNoRecord) {
  EXPECT_EQ(ParseRunRecord("lumora-record 2\n"
                           "made-by\tLumora 1.0\n"
                           "thumbnail\t100\t80\n"
                           "names\torig\tthumb\n"
                           "metadata\tnone\n"
                           "picture\t3\t/a b.jpg\t1\t2\t3\t4\t5\t6\t7\t8\t9\n"
                           "end\t1\n"),
            std::nullopt);
}

TEST(RunRecord, ATruncatedRecordIsNoRecordWhereverItIsCut) {
  const std::string text = FormatRunRecord(AwkwardRecord());
  for (std::size_t length = 0; length < text.size(); ++length)
    EXPECT_EQ(ParseRunRecord(text.substr(0, length)), std::nullopt) << "cut at " << length;
}

struct Damage {
  std::string name;
  std::string from;  // replaced, once, in a good record's text
  std::string to;
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedRecordTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedRecordTest, IsNoRecord) {
  RunRecord record;
  record.settings = {"Lumora 1.0", 100, 80, "orig", "thumb"};
  record.pictures[0] = {"/a.jpg", {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  record.pictures[1] = {"/b.jpg", {10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
  std::string text = FormatRunRecord(record);
  ASSERT_TRUE(ParseRunRecord(text));
  const auto at = text.find(GetParam().from);
  ASSERT_NE(at, std::string::npos) << GetParam().from;
  text.replace(at, GetParam().from.size(), GetParam().to);
  EXPECT_EQ(ParseRunRecord(text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedRecordTest,
    testing::Values(Damage{"TheFormerFormatVersion", "lumora-record 3", "lumora-record 2"},
                    Damage{"AForeignFile", "lumora-record 3\nmade-by", "<html>\nmade-by"},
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
                    Damage{"AFieldMissing", "\t7\t8\t9\n", "\t7\t8\n"},
                    Damage{"AFieldTooMany", "\t7\t8\t9\n", "\t7\t8\t9\t10\n"},
                    Damage{"ANumberWithASign", "\t4\t5\t6", "\t+4\t5\t6"},
                    Damage{"ANumberWithTextAfterIt", "\t40\t50", "\t40x\t50"},
                    Damage{"ANegativeSize", "\t10\t20", "\t-10\t20"},
                    Damage{"AnUnknownEscape", "/b.jpg", "/b\\q.jpg"},
                    Damage{"AnEscapeCutShort", "/b.jpg", "/b.jpg\\"},
                    Damage{"PicturesOutOfOrder", "picture\t1", "picture\t0"},
                    Damage{"AnUnknownLine", "end\t", "extra\nend\t"},
                    Damage{"ACountThatDoesNotMatch", "end\t2", "end\t3"},
                    Damage{"TextAfterTheEnd", "end\t2\n", "end\t2\nmore\n"},
                    Damage{"WindowsLineBreaks", "end\t2\n", "end\t2\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(RunRecord, ReadingFindsNoRecordWhereThereIsNoneOrItCannotBeRead) {
  TempDir dir;
  const std::string destination = dir.path().string();
  EXPECT_EQ(ReadRunRecord(destination), RunRecord{});  // none
  EXPECT_EQ(ReadRunRecord(dir / "missing-folder"), RunRecord{});

  fs::create_directory(RunRecordPath(destination));  // a folder with the record's name
  EXPECT_EQ(ReadRunRecord(destination), RunRecord{});
  fs::remove(RunRecordPath(destination));

  // A large file that is not a record is not read to its end (it has no line break).
  test::WriteBytes(RunRecordPath(destination), std::string(8 << 20, 'x'));
  EXPECT_EQ(ReadRunRecord(destination), RunRecord{});
}

TEST(RunRecord, AWriteThatFailsNamesTheRecord) {
  TempDir dir;
  const std::string missing = dir / "missing-folder";
  try {
    WriteRunRecord(missing, AwkwardRecord());
    ADD_FAILURE() << "no error";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + RunRecordPath(missing));
    EXPECT_EQ(error.reason(), std::strerror(ENOENT));
  }
}

TEST(FileStamp, OfARegularFileFollowingLinksAndOfNothingElse) {
  TempDir dir;
  const std::string file = dir / "a.jpg";
  test::WriteBytes(file, "12345");
  test::SetModifiedTime(file, 1'600'000'000'987654321);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  const FileStamp expected{5, 1'600'000'000'987654321, static_cast<std::uint64_t>(st.st_ino)};
  EXPECT_EQ(StampOf(file), expected);

  fs::create_symlink(file, dir / "link.jpg");
  EXPECT_EQ(StampOf(dir / "link.jpg"), expected);
  EXPECT_EQ(StampOf(dir / "missing.jpg"), std::nullopt);
  EXPECT_EQ(StampOf(dir.path().string()), std::nullopt);  // a folder
}

}  // namespace
}  // namespace lumora
