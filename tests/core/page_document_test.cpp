/*
 * Tests the text a page editor adds to a page and the bytes a page becomes on disk. The append and
 * wrap functions leave the page alone and return a PageChange, which says where its text goes, so
 * the tests compare that place and text or apply them by hand. Page text is UTF-8 with LF line
 * ends, while a page file is Latin-1 with CR LF, and characters beyond Latin-1 are written as
 * numeric references. Saving encodes and loading decodes, so the coding tests work on strings
 * first and the file tests then go through a temporary folder. The last tests cover failures and
 * the order of the system calls in a save.
 */
#include "page_document.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "test_support.h"

namespace lumora {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The new page: the skeleton appended to an empty text, which is all the change's text.
std::string SkeletonText() { return AppendLines("", PageSkeleton()).text; }

TEST(PageSkeleton, IsTheNineLinesOfAnEmptyTransitionalPage) {
  // The two DOCTYPE literals have no comma between them, so they join into one line. A comma there
  // would make ten elements instead of nine.
  const std::vector<std::string> expected = {
      R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" )"
      R"("http://www.w3.org/TR/html4/loose.dtd">)",
      "<html>",
      "<head>",
      "<title>Untitled Document</title>",
      R"(<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">)",
      "</head>",
      "<body>",
      "</body>",
      "</html>",
  };
  EXPECT_EQ(PageSkeleton(), expected);
}

TEST(PageSkeleton, AppendedToAnEmptyPageEndsEveryLineWithABreak) {
  std::string expected;
  for (const std::string& line : PageSkeleton()) expected += line + "\n";
  EXPECT_EQ(SkeletonText(), expected);

  // Appended line by line gives the same text: each change goes after the last character.
  std::string page;
  for (const std::string& line : PageSkeleton()) {
    const PageChange change = AppendLine(page, line);
    // ASSERT stops the loop here because adding the text to the end of the page is only right for
    // a change that goes there.
    ASSERT_EQ(change.where, PageChange::Where::AtEnd);
    page += change.text;
  }
  EXPECT_EQ(page, expected);
}

TEST(PageSkeleton, SurvivesSavingAndLoading) {
  TempDir dir;
  const std::string path = dir / "index.html";
  SavePageFile(path, SkeletonText());

  // The skeleton is plain ASCII, so its file differs from its text only in the line ends.
  std::string expectedBytes;
  for (const std::string& line : PageSkeleton()) expectedBytes += line + "\r\n";
  EXPECT_EQ(ReadBytes(path), expectedBytes);
  EXPECT_EQ(LoadPageFile(path), SkeletonText());
}

struct AppendCase {
  const char* name;
  std::string page;
  std::string line;
  std::string added;  // after the page's last character
};

class AppendLineTest : public testing::TestWithParam<AppendCase> {};

// The added text depends on how the page ends. After a final break, or on an empty page, the line
// brings its own break behind it. After an unbroken last line the break goes in front, and the
// page still ends without one: "<body>\n</body>" gets "\n<br>".
TEST_P(AppendLineTest, GoesAfterTheLastLine) {
  const AppendCase& c = GetParam();
  const PageChange change = AppendLine(c.page, c.line);
  EXPECT_EQ(change.where, PageChange::Where::AtEnd);
  EXPECT_EQ(change.text, c.added);
}

const AppendCase kAppendLineCases[] = {
    AppendCase{"EmptyPage", "", "<br>", "<br>\n"},
    AppendCase{"AfterFinalBreak", "<body>\n</body>\n", "<br>", "<br>\n"},
    AppendCase{"AfterUnbrokenLastLine", "<body>\n</body>", "<br>", "\n<br>"},
    AppendCase{"AfterEmptyLastLines", "a\n\n", "<br>", "<br>\n"},
    AppendCase{"PageTitle", "</html>\n", std::string(kPageTitleLine),
               "<font size=\"+1\" face=\"tahoma\">      Nazov stranky        </font>\n"},
};

// The case name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits or underscores. The other tables follow the same rule.
INSTANTIATE_TEST_SUITE_P(Pages, AppendLineTest, testing::ValuesIn(kAppendLineCases),
                         [](const testing::TestParamInfo<AppendCase>& info) {
                           return std::string(info.param.name);
                         });

// An empty list changes nothing: "a" does not even get the break that its unbroken last line would
// need before a new line.
TEST(AppendLines, KeepThePageEndingAsItWas) {
  EXPECT_EQ(AppendLines("a\n", {"x", "y"}).text, "x\ny\n");
  EXPECT_EQ(AppendLines("a", {"x", "y"}).text, "\nx\ny");
  EXPECT_EQ(AppendLines("a", {}).text, "");
}

TEST(WrapOrAppend, WrapsTheSelectionInPlace) {
  const std::string page = "<body>\nmy photo here\n</body>\n";
  const std::size_t start = page.find("photo");
  // The end is one past the selection, 5 being the length of "photo".
  const std::size_t end = start + 5;
  const PageChange change = WrapOrAppend(page, page.substr(start, end - start), kBoldTags);
  EXPECT_EQ(change.where, PageChange::Where::ReplaceSelection);
  EXPECT_EQ(change.text, "<b>photo</b>");
}

TEST(WrapOrAppend, WrapsASelectionOverTwoLinesAsAWhole) {
  const std::string page = "<body>\nfirst line\nsecond line\n</body>\n";
  // From "line" of the first line to "second" of the next, the line break between included.
  const std::size_t start = page.find("line");
  // The first "line" is at 13 and "second" at 18, so the end is 24 and the selection is the 11
  // characters "line\nsecond". One pair of tags goes around all of it, not one pair per line.
  const std::size_t end = page.find("second") + 6;
  const PageChange change = WrapOrAppend(page, page.substr(start, end - start), kCenterTags);
  EXPECT_EQ(change.where, PageChange::Where::ReplaceSelection);
  EXPECT_EQ(change.text, "<center>line\nsecond</center>");
}

TEST(WrapOrAppend, KeepsCharactersBeyondLatin1) {
  const std::string page = "Ko\u0161ice a \u010cierna\n";
  const std::size_t start = page.find("\u010c");
  // Offsets count UTF-8 bytes, and the final break is left out. The selection runs from 10 to 17:
  // seven bytes for six letters, since the first letter takes two.
  const std::size_t end = page.size() - 1;
  const PageChange change = WrapOrAppend(page, page.substr(start, end - start), kFontTags);
  EXPECT_EQ(change.text, "<font color=\"#\" size=\"\" face=\"\">\u010cierna</font>");
}

struct EmptySelectionCase {
  const char* name;
  TagPair tags;
  std::string line;
};

class WrapWithoutSelectionTest : public testing::TestWithParam<EmptySelectionCase> {};

// With nothing selected, wrapping falls back to appending, under the same rule for breaks as
// AppendLine. The skeleton ends in a break, so the pair is followed by one.
TEST_P(WrapWithoutSelectionTest, AppendsTheEmptyPairAfterTheLastLine) {
  const EmptySelectionCase& c = GetParam();
  const std::string page = SkeletonText();
  const PageChange change = WrapOrAppend(page, "", c.tags);
  EXPECT_EQ(change.where, PageChange::Where::AtEnd);
  EXPECT_EQ(change.text, c.line + "\n");  // after "</html>"
}

const EmptySelectionCase kWrapWithoutSelectionCases[] = {
    EmptySelectionCase{"Bold", kBoldTags, "<b></b>"},
    EmptySelectionCase{"Center", kCenterTags, "<center></center>"},
    EmptySelectionCase{"Font", kFontTags, R"(<font color="#" size="" face=""></font>)"},
};

INSTANTIATE_TEST_SUITE_P(Buttons, WrapWithoutSelectionTest,
                         testing::ValuesIn(kWrapWithoutSelectionCases),
                         [](const testing::TestParamInfo<EmptySelectionCase>& info) {
                           return std::string(info.param.name);
                         });

// Page-file bytes and the page text they stand for, both ways.
struct CodingCase {
  const char* name;
  std::string bytes;
  std::string text;
};

class PageFileCodingTest : public testing::TestWithParam<CodingCase> {};

// Each case must hold in both directions, so a file with bare LFs cannot be listed here: it would
// come back with CR LF.
TEST_P(PageFileCodingTest, DecodesAndEncodesBack) {
  const CodingCase& c = GetParam();
  EXPECT_EQ(DecodePageFile(c.bytes), c.text);
  EXPECT_EQ(EncodePageFile(c.text), c.bytes);
}

// Only the CR directly before an LF belongs to a line end, so "a\r\r\n" keeps its first CR and a
// lone CR stays a character. Bytes 0x80 to 0x9F become the code points of the same number, not the
// Windows-1252 characters. References are not decoded, so a letter saved as "&#269;" is loaded as
// those six characters. The NUL case gives its length because a string built from the bare literal
// would end at the NUL.
const CodingCase kPageFileCodingCases[] = {
    CodingCase{"Empty", "", ""},
    CodingCase{"FinalBreak", "<p>\r\n</p>\r\n", "<p>\n</p>\n"},
    CodingCase{"NoFinalBreak", "<p>\r\n</p>", "<p>\n</p>"},
    CodingCase{"EmptyLines", "\r\n\r\n", "\n\n"},
    CodingCase{"Latin1Letters", "caf\xE9 \xFC\xDF \xA0\xFF", "caf\u00E9 \u00FC\u00DF \u00A0\u00FF"},
    CodingCase{"C1Controls", "\x80\x9F", "\u0080\u009F"},
    CodingCase{"NulByte", std::string("a\0b", 3), std::string("a\0b", 3)},
    CodingCase{"LoneCr", "a\rb\r\n", "a\rb\n"},
    CodingCase{"CrBeforeCrLf", "a\r\r\n", "a\r\n"},
    CodingCase{"CrAtEnd", "a\r", "a\r"},
    CodingCase{"ReferenceStaysText", "&#269;", "&#269;"},
    CodingCase{"RtfBytesAsRawText", "{\\rtf1\\ansi \\b bold\\b0\\par\r\n}",
               "{\\rtf1\\ansi \\b bold\\b0\\par\n}"},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageFileCodingTest, testing::ValuesIn(kPageFileCodingCases),
                         [](const testing::TestParamInfo<CodingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PageFileCoding, EveryByteSurvivesARoundTrip) {
  // Every byte value, with the one LF in a CR LF pair, since a bare LF is saved as CR LF.
  std::string bytes;
  // The counter is an int because an 8-bit one could never reach 256. The loop adds 255 bytes,
  // among them a CR with no LF after it, which must survive as it is.
  for (int b = 0; b < 256; ++b)
    if (b != '\n') bytes += static_cast<char>(b);
  bytes += "\r\nend";
  EXPECT_EQ(EncodePageFile(DecodePageFile(bytes)), bytes);
}

// Loading takes both kinds of line end, and the text no longer tells which one a line had, so
// saving gives them all CR LF.
TEST(PageFileCoding, BareLineFeedsAreSavedAsCrLf) {
  EXPECT_EQ(DecodePageFile("a\nb\r\nc\n"), "a\nb\nc\n");
  EXPECT_EQ(EncodePageFile(DecodePageFile("a\nb\r\nc\n")), "a\r\nb\r\nc\r\n");
}

// Checked in one direction only: the references are not turned back into characters, and replaced
// bytes cannot be recovered.
struct EncodeCase {
  const char* name;
  std::string text;
  std::string bytes;
};

class EncodeBeyondLatin1Test : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeBeyondLatin1Test, WritesCharacterReferences) {
  EXPECT_EQ(EncodePageFile(GetParam().text), GetParam().bytes);
}

// References are decimal: U+010C is 268 and U+FFFD is 65533. E2 82 is a valid start of a
// three-byte character, so both bytes share one replacement when "x" follows. C0 can start no
// character, ED cannot be followed by A0, nor F4 by 90, so in those cases each byte is replaced on
// its own: two, three and four replacements.
const EncodeCase kEncodeBeyondLatin1Cases[] = {
    EncodeCase{"SlovakLetter", "\u010Cierna \u010D", "&#268;ierna &#269;"},
    EncodeCase{"Euro", "5 \u20AC\n", "5 &#8364;\r\n"},
    EncodeCase{"OutsideTheBmp", "\U0001F600", "&#128512;"},
    EncodeCase{"LastLatin1AndFirstBeyond", "\u00FF\u0100", "\xFF&#256;"},
    // Not UTF-8: one U+FFFD per ill-formed run, and the characters after it kept.
    EncodeCase{"StrayByte", "a\xFF!", "a&#65533;!"},
    EncodeCase{"Latin1ByteInsteadOfUtf8", "caf\xE9!", "caf&#65533;!"},
    EncodeCase{"TruncatedAtEnd", "a\xC3", "a&#65533;"},
    EncodeCase{"TruncatedThreeByte", "\xE2\x82x", "&#65533;x"},
    EncodeCase{"LoneContinuation", "\x80\n", "&#65533;\r\n"},
    EncodeCase{"Overlong", "\xC0\xAF", "&#65533;&#65533;"},
    EncodeCase{"Surrogate", "\xED\xA0\x80", "&#65533;&#65533;&#65533;"},
    EncodeCase{"AboveUnicode", "\xF4\x90\x80\x80", "&#65533;&#65533;&#65533;&#65533;"},
};

INSTANTIATE_TEST_SUITE_P(Texts, EncodeBeyondLatin1Test, testing::ValuesIn(kEncodeBeyondLatin1Cases),
                         [](const testing::TestParamInfo<EncodeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PageFile, SavesCrLfAndCharacterReferences) {
  TempDir dir;
  const std::string path = dir / "page.html";
  SavePageFile(path, "<p>\u010Cau</p>\n<br>");
  EXPECT_EQ(ReadBytes(path), "<p>&#268;au</p>\r\n<br>");
}

class PageFileRoundTripTest : public testing::TestWithParam<std::string> {};

TEST_P(PageFileRoundTripTest, LoadingAndSavingUnchangedGivesTheSameBytes) {
  TempDir dir;
  const std::string path = dir / "page.htm";
  WriteBytes(path, GetParam());
  SavePageFile(path, LoadPageFile(path));
  EXPECT_EQ(ReadBytes(path), GetParam());
}

// These files have no bare LF, which is what lets them come back byte for byte. They include an
// empty file, an unbroken last line and lone CRs, one of them at the very end.
const std::string kPageFileRoundTripCases[] = {
    std::string(),
    std::string("<html>\r\n</html>\r\n"),
    std::string("<html>\r\n</html>"),
    std::string("\xE9t\xE9\r\n\r\nx\ry\r"),
};

INSTANTIATE_TEST_SUITE_P(Files, PageFileRoundTripTest, testing::ValuesIn(kPageFileRoundTripCases));

TEST(PageFile, LoadingBareLineFeedsAndSavingWritesCrLf) {
  TempDir dir;
  const std::string path = dir / "unix.html";
  WriteBytes(path, "<html>\n<body>\n</html>\n");
  SavePageFile(path, LoadPageFile(path));
  EXPECT_EQ(ReadBytes(path), "<html>\r\n<body>\r\n</html>\r\n");
}

// The name has no extension and must not be given one. The listing holds just that name, which
// also shows that the temporary file is gone.
TEST(PageFile, KeepsTheNameAsGivenAndLeavesNoTemporaryFile) {
  TempDir dir;
  SavePageFile(dir / "index", "x\n");
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"index"});
  EXPECT_EQ(ReadBytes(dir / "index"), "x\r\n");
}

// The new text is shorter than the old, so writing over the old bytes without cutting the file
// would leave a tail that this comparison finds.
TEST(PageFile, SavingReplacesTheWholeOldFile) {
  TempDir dir;
  const std::string path = dir / "page.html";
  WriteBytes(path, "a much longer old page\r\n");
  SavePageFile(path, "new\n");
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

// Here the message includes the system's reason, and it says "read" where a missing file gives
// "open".
TEST(PageFile, LoadingAFolderNamesItAndTheReason) {
  TempDir dir;
  try {
    LoadPageFile(dir.path().string());
    // FAIL returns from the test, so reaching it means that nothing was thrown.
    FAIL() << "no error";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot read file " + dir.path().string() + ": Is a directory");
  }
}

// A page that cannot be opened or saved: the text names the file, the system's reason is
// given apart, and nothing in the folder changes.
struct PageFileFailure {
  const char* name;
  const char* fileName;
  std::function<void(const std::string& path)> action;
  std::string text;  // before the path
  int reason;
};
// Lets GoogleTest print a failing case by its name. It is found through the type of its argument,
// so it must stay in the same namespace as PageFileFailure.
void PrintTo(const PageFileFailure& failure, std::ostream* out) { *out << failure.name; }

class PageFileFailureTest : public testing::TestWithParam<PageFileFailure> {};

TEST_P(PageFileFailureTest, NamesTheFileAndGivesTheReasonApart) {
  TempDir dir;
  // The folder is the target of the case that saves over a folder, and the file inside it shows
  // whether its contents were touched. The other cases check that it stays the only entry.
  std::filesystem::create_directory(dir.path() / "folder.html");
  WriteBytes(dir / "folder.html/kept.txt", "kept");
  const std::string path = dir / GetParam().fileName;
  try {
    GetParam().action(path);
    FAIL() << "no error";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().text + path);
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.reason(), std::strerror(GetParam().reason));
  }
  // A temporary file left by the failed rename, or a missing folder made on the way, would show up
  // as a second name here.
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"folder.html"});
  EXPECT_EQ(ReadBytes(dir / "folder.html/kept.txt"), "kept");
}

// The loaded text is dropped, since these cases only look at the error thrown.
const auto kLoad = [](const std::string& path) { LoadPageFile(path); };
const auto kSave = [](const std::string& path) { SavePageFile(path, "x\n"); };

INSTANTIATE_TEST_SUITE_P(
    Paths, PageFileFailureTest,
    testing::Values(
        PageFileFailure{"LoadingAMissingFile", "missing.html", kLoad, "Cannot open file ", ENOENT},
        PageFileFailure{"SavingIntoAMissingFolder", "no-such-folder/page.html", kSave,
                        "Cannot create file ", ENOENT},
        // The rename fails after the text was written.
        PageFileFailure{"SavingOverAFolder", "folder.html", kSave, "Cannot create file ", EISDIR}),
    [](const auto& info) { return std::string(info.param.name); });

// The page is what a person typed: it is on the disk before it replaces the old one, and
// the rename is on the disk before the save is over.
TEST(PageFile, SavingSyncsThePageBeforeTheRenameAndTheFolderAfter) {
  TempDir dir;
  const std::string path = dir / "page.html";
  WriteBytes(path, "old\r\n");
  test::RecordingFileCalls calls;
  SavePageFile(path, "new\n", LinkAtName::Replace, calls);
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  // Guards the use of the first entry below, which would be undefined on an empty log.
  ASSERT_FALSE(calls.log.empty());
  // The temporary name is not known beforehand, so it is cut from the first entry, after "write ".
  // The full comparison then requires that same name in the sync and the rename. Syncing the file
  // after the rename could leave the page's name on incomplete contents after a crash, and without
  // the folder's sync the rename itself could be lost.
  const std::string temporary = calls.log[0].substr(std::string("write ").size());
  EXPECT_EQ(calls.log, (std::vector<std::string>{"write " + temporary, "fsync " + temporary,
                                                  "rename " + temporary + " " + path,
                                                  "fsync folder " + dir.path().string()}));
}

}  // namespace
}  // namespace lumora
