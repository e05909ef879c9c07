/*
 * Checks the HTML lines BuildThumbnailTable makes from a picture count and a typed column count,
 * and what HasThumbnailTable finds in a page. Written-out lines pin the exact text of a cell,
 * while the layout cases go through Rows, which reads the lines back into picture numbers. Bad
 * answers must raise a LumoraError with its full text. The last tests join the table to a page
 * skeleton and try several spellings of an image tag.
 */
#include "thumbnail_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "errors.h"
#include "page_document.h"

namespace lumora {
namespace {

const std::string kTableLine = R"(<table border="1" cellspacing="1" cellpadding="5">)";

std::string Cell(int n) {
  const std::string number = std::to_string(n);
  return R"(     <td><a href="orig/orig)" + number + R"(.jpg"><img border="0" src="thumb/thumb)" +
         number + R"(.jpg"></a></td>)";
}

TEST(ThumbnailTable, ThreePicturesInTwoColumns) {
  // Three pictures fill one row of two and leave one over: the last row closes right after
  // Cell(2), with no empty cell to pad it.
  const std::vector<std::string> expected = {
      kTableLine, "<tr>", Cell(0), Cell(1), "</tr>", "<tr>", Cell(2), "</tr>", "</table>",
  };
  EXPECT_EQ(BuildThumbnailTable(3, "2", "orig", "thumb"), expected);
}

TEST(ThumbnailTable, CellLineWithTheDefaultNames) {
  EXPECT_EQ(
      ThumbnailCellLine(3, "orig", "thumb"),
      R"(     <td><a href="orig/orig3.jpg"><img border="0" src="thumb/thumb3.jpg"></a></td>)");
}

TEST(ThumbnailTable, LinksUseTheNamesGiven) {
  EXPECT_EQ(
      ThumbnailCellLine(12, "foto", "male"),
      R"(     <td><a href="orig/foto12.jpg"><img border="0" src="thumb/male12.jpg"></a></td>)");
  // The names given replace only the file prefixes; the folders orig/ and thumb/ stay. One picture
  // gives five lines, the cell third after the table and row starts, and the ASSERT keeps lines[2]
  // in range.
  const std::vector<std::string> lines = BuildThumbnailTable(1, "1", "big", "small");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2],
            R"(     <td><a href="orig/big0.jpg"><img border="0" src="thumb/small0.jpg"></a></td>)");
}

// A bare # or ? would end the path of a URL and a bare % would start an escape, so they are
// percent-encoded. An ampersand may stand in a path, so it is escaped for HTML instead.
TEST(ThumbnailTable, NamesThatWouldBreakTheLinkAreEscaped) {
  EXPECT_EQ(ThumbnailCellLine(0, "my #1 50%?", "a\"b&c"),
            R"(     <td><a href="orig/my%20%231%2050%25%3F0.jpg">)"
            R"(<img border="0" src="thumb/a%22b&amp;c0.jpg"></a></td>)");
}

// The cell numbers of each row, read back from the lines, after checking the lines around
// them and that every cell links thumbnail n to picture n.
std::vector<std::vector<int>> Rows(const std::vector<std::string>& lines) {
  static const std::regex cell(R"re(     <td><a href="orig/orig(\d+)\.jpg">)re"
                               R"re(<img border="0" src="thumb/thumb(\d+)\.jpg"></a></td>)re");
  std::vector<std::vector<int>> rows;
  // ASSERT_GE cannot be used in a function that returns a value, so the return below stops the
  // check; front() and back() need a line to read.
  EXPECT_GE(lines.size(), 2u);
  if (lines.size() < 2) return rows;
  EXPECT_EQ(lines.front(), kTableLine);
  EXPECT_EQ(lines.back(), "</table>");
  bool inRow = false;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    std::smatch match;
    if (lines[i] == "<tr>") {
      EXPECT_FALSE(inRow) << "line " << i;
      // The row is added at its opening tag, before any cell, so an empty row reads back as {} and
      // fails the comparison.
      rows.emplace_back();
      inRow = true;
    } else if (lines[i] == "</tr>") {
      EXPECT_TRUE(inRow) << "line " << i;
      inRow = false;
    } else if (std::regex_match(lines[i], match, cell)) {
      EXPECT_TRUE(inRow) << "line " << i;
      EXPECT_EQ(match[1], match[2]) << lines[i];
      if (!rows.empty()) rows.back().push_back(std::stoi(match[1]));
    } else {
      ADD_FAILURE() << "unexpected line " << i << ": " << lines[i];
    }
  }
  EXPECT_FALSE(inRow);
  return rows;
}

struct TableCase {
  const char* name;
  std::size_t images;
  std::string answer;
  std::vector<std::vector<int>> rows;
};

class ThumbnailTableShapeTest : public testing::TestWithParam<TableCase> {};

TEST_P(ThumbnailTableShapeTest, FillsRowsInReadingOrderWithNoEmptyRow) {
  const TableCase& c = GetParam();
  EXPECT_EQ(Rows(BuildThumbnailTable(c.images, c.answer, "orig", "thumb")), c.rows);
}

// 2147483647 is the greatest 32-bit int, so adding it to a picture's index would overflow; the
// three pictures must still come out as one row. Blanks before the number are accepted, though one
// after it is an error.
const TableCase kThumbnailTableShapeCases[] = {
    TableCase{"ThreeInTwo", 3, "2", {{0, 1}, {2}}},
    TableCase{"FourInTwo", 4, "2", {{0, 1}, {2, 3}}},
    // 13 pictures with the default answer, as a cancelled question gives.
    TableCase{"ThirteenInSix", 13, "6", {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12}}},
    TableCase{"TwelveInSix", 12, "6", {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}},
    TableCase{"OneInOne", 1, "1", {{0}}},
    TableCase{"ThreeInOne", 3, "1", {{0}, {1}, {2}}},
    TableCase{"FewerThanOneRow", 2, "5", {{0, 1}}},
    TableCase{"HugeColumnCount", 3, "2147483647", {{0, 1, 2}}},
    TableCase{"LeadingBlanks", 2, "  2", {{0, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Counts, ThumbnailTableShapeTest,
                         testing::ValuesIn(kThumbnailTableShapeCases),
                         [](const testing::TestParamInfo<TableCase>& info) {
                           return std::string(info.param.name);
                         });

// The answer is not judged when there is nothing to lay out: the same "0" raises an error for five
// pictures.
TEST(ThumbnailTable, NoPicturesGiveNoLinesWhateverTheAnswer) {
  EXPECT_TRUE(BuildThumbnailTable(0, "6", "orig", "thumb").empty());
  EXPECT_TRUE(BuildThumbnailTable(0, "not a number", "orig", "thumb").empty());
  EXPECT_TRUE(BuildThumbnailTable(0, "0", "orig", "thumb").empty());
}

struct AnswerErrorCase {
  const char* name;
  std::string answer;
  std::string error;
};

class ColumnAnswerErrorTest : public testing::TestWithParam<AnswerErrorCase> {};

TEST_P(ColumnAnswerErrorTest, RaisesBeforeAnyLine) {
  const AnswerErrorCase& c = GetParam();
  try {
    BuildThumbnailTable(5, c.answer, "orig", "thumb");
    FAIL() << "no error for '" << c.answer << "'";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()), c.error);
  }
}

// The first five cannot be read as an int; 99999999999 is among them because it exceeds 32 bits,
// and must not wrap to some other count. 0 and -3 are read, then refused by their range.
const AnswerErrorCase kColumnAnswerErrorCases[] = {
    AnswerErrorCase{"Empty", "", "'' is not a valid integer value"},
    AnswerErrorCase{"Word", "six", "'six' is not a valid integer value"},
    AnswerErrorCase{"Fraction", "2.5", "'2.5' is not a valid integer value"},
    AnswerErrorCase{"TrailingBlank", "6 ", "'6 ' is not a valid integer value"},
    AnswerErrorCase{"TooLarge", "99999999999", "'99999999999' is not a valid integer value"},
    AnswerErrorCase{"Zero", "0", "The number of columns must be at least 1, not 0"},
    AnswerErrorCase{"Negative", "-3", "The number of columns must be at least 1, not -3"},
};

INSTANTIATE_TEST_SUITE_P(Answers, ColumnAnswerErrorTest, testing::ValuesIn(kColumnAnswerErrorCases),
                         [](const testing::TestParamInfo<AnswerErrorCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ThumbnailTable, GoesAfterTheLastLineOfAnUnchangedSkeleton) {
  // Added to an empty page, the new text is the whole page, so it serves as the skeleton. In the
  // second call, text holds the table's lines alone, without the skeleton before them.
  const std::string skeleton = AppendLines("", PageSkeleton()).text;
  const PageChange change = AppendLines(skeleton, BuildThumbnailTable(1, "6", "orig", "thumb"));
  EXPECT_EQ(change.where, PageChange::Where::AtEnd);
  EXPECT_EQ(change.text, kTableLine + "\n<tr>\n" + Cell(0) + "\n</tr>\n</table>\n");
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

struct TableInPageCase {
  const char* name;
  std::string page;
  bool hasTable;
};

class TableInPageTest : public testing::TestWithParam<TableInPageCase> {};

TEST_P(TableInPageTest, FindsAThumbnailOfTheGallery) {
  EXPECT_EQ(HasThumbnailTable(GetParam().page), GetParam().hasTable) << GetParam().page;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The folder in an image's src decides, not the file name: "small" thumbnails count, a plain link
// to one does not. "thumbnails/" shows that the slash must follow "thumb", data-src that the
// attribute name must match whole, and the last case that a page ending inside a value is handled.
const TableInPageCase kTableInPageCases[] = {
    {"Skeleton", Lines(PageSkeleton()), false},
    {"SkeletonWithTheTable",
     Lines(PageSkeleton()) + Lines(BuildThumbnailTable(3, "2", "big", "small")), true},
    {"Empty", "", false},
    {"UpperCaseSingleQuotes", "<IMG SRC='thumb/a.jpg'>", true},
    {"BlanksAroundTheSign", "<img src = \"./thumb/a.jpg\">", true},
    {"Unquoted", "<img border=0\nsrc=thumb/a1.jpg>", true},
    {"TableWithoutThumbnails", "<table><tr><td>text</td></tr></table>", false},
    {"LinkToAThumbnailOnly", "<a href=\"thumb/thumb0.jpg\">", false},
    {"OtherFolder", "<img src=\"thumbnails/a.jpg\">", false},
    {"LongerAttributeName", "<img data-src=\"thumb/a.jpg\">", false},
    {"CutShort", "<img src=\"thu", false},
};

INSTANTIATE_TEST_SUITE_P(Pages, TableInPageTest, testing::ValuesIn(kTableInPageCases),
                         [](const testing::TestParamInfo<TableInPageCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lumora
