/*
 * Builds the lines of an HTML table of thumbnails, each linked to its full-size picture, and
 * recognises page text that refers to such thumbnails. BuildThumbnailTable turns the column answer
 * into a number and ThumbnailTableLines lays out the rows, one ThumbnailCellLine a picture.
 * HasThumbnailTable looks for the "thumb/" source those cells carry, so the path and its test must
 * change together.
 */
#include "thumbnail_table.h"

#include "errors.h"
#include "html_text.h"
#include "integer_text.h"

namespace lumora {

int ParseColumnCount(const std::string& answer) {
  const int columns = ParseInteger(answer);
  if (columns < 1)
    throw LumoraError("The number of columns must be at least 1, not " + std::to_string(columns));
  return columns;
}

std::string ThumbnailCellLine(std::size_t n, const std::string& fullSizeName,
                              const std::string& thumbnailName) {
  const std::string number = std::to_string(n);
  return R"(     <td><a href="orig/)" + HtmlLinkPath(fullSizeName) + number +
         R"(.jpg"><img border="0" src="thumb/)" + HtmlLinkPath(thumbnailName) + number +
         R"(.jpg"></a></td>)";
}

std::vector<std::string> ThumbnailTableLines(std::size_t imageCount, int columns,
                                             const std::string& fullSizeName,
                                             const std::string& thumbnailName) {
  std::vector<std::string> lines;
  if (imageCount == 0 || columns < 1) return lines;
  const auto perRow = static_cast<std::size_t>(columns);
  // Room for the cells, a pair of tags a row and the table's own two: 5 pictures in 2 columns make
  // 5 + 6 + 2 = 13 lines. A count that divides evenly reserves two more than it needs.
  lines.reserve(imageCount + 2 * (imageCount / perRow + 1) + 2);
  lines.emplace_back(R"(<table border="1" cellspacing="1" cellpadding="5">)");
  for (std::size_t rowStart = 0; rowStart < imageCount; rowStart += perRow) {
    lines.emplace_back("<tr>");
    // The last row may be short: from picture 4 of 5 with 2 a row, 1 is left, so the row ends at
    // 5.
    const std::size_t rowEnd = imageCount - rowStart < perRow ? imageCount : rowStart + perRow;
    for (std::size_t n = rowStart; n < rowEnd; ++n)
      lines.push_back(ThumbnailCellLine(n, fullSizeName, thumbnailName));
    lines.emplace_back("</tr>");
  }
  lines.emplace_back("</table>");
  return lines;
}

std::vector<std::string> BuildThumbnailTable(std::size_t imageCount,
                                             const std::string& columnAnswer,
                                             const std::string& fullSizeName,
                                             const std::string& thumbnailName) {
  // Tested first, so that with no pictures an unusable answer raises no error.
  if (imageCount == 0) return {};
  return ThumbnailTableLines(imageCount, ParseColumnCount(columnAnswer), fullSizeName,
                             thumbnailName);
}

bool HasThumbnailTable(std::string_view pageText) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // Whether `word` (lower case) stands at `at`, in any case.
  const auto startsAt = [&](std::size_t at, std::string_view word) {
    // `at` may equal the text's length but not pass it, or the unsigned subtraction would wrap;
    // the scan below keeps to that.
    if (pageText.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (lower(pageText[at + i]) != word[i]) return false;
    return true;
  };
  for (std::size_t at = 0; at < pageText.size(); ++at) {
    if (!startsAt(at, "src")) continue;
    // "src" as an attribute of its own, after a blank: not "data-src".
    if (at > 0 && !isBlank(pageText[at - 1])) continue;
    std::size_t i = at + 3;
    while (i < pageText.size() && isBlank(pageText[i])) ++i;
    if (i == pageText.size() || pageText[i] != '=') continue;
    ++i;
    while (i < pageText.size() && isBlank(pageText[i])) ++i;
    if (i < pageText.size() && (pageText[i] == '"' || pageText[i] == '\'')) ++i;
    if (startsAt(i, "./")) i += 2;
    // SRC = './thumb/a0.jpg' is found as well; src="my/thumb/a0.jpg" is not, since the path must
    // begin here.
    if (startsAt(i, "thumb/")) return true;
  }
  return false;
}

}  // namespace lumora
