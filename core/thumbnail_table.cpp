#include "thumbnail_table.h"

#include "errors.h"
#include "integer_text.h"

namespace lumora {
namespace {

// A base name as it stands in a relative link: the characters that would end the path early
// or be read as an escape are percent-encoded, and "&" is written as the entity it must be
// inside an HTML attribute. Other characters go as they are; the browser encodes the rest.
std::string LinkPath(const std::string& name) {
  constexpr std::string_view kPercentEncoded = " \"#%?";
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string path;
  path.reserve(name.size());
  for (const char c : name) {
    if (c == '&') {
      path += "&amp;";
    } else if (kPercentEncoded.find(c) != std::string_view::npos) {
      path += '%';
      path += kHexDigits[(c >> 4) & 0xF];
      path += kHexDigits[c & 0xF];
    } else {
      path += c;
    }
  }
  return path;
}

}  // namespace

int ParseColumnCount(const std::string& answer) {
  const int columns = ParseInteger(answer);
  if (columns < 1)
    throw LumoraError("The number of columns must be at least 1, not " + std::to_string(columns));
  return columns;
}

std::string ThumbnailCellLine(std::size_t n, const std::string& fullSizeName,
                              const std::string& thumbnailName) {
  const std::string number = std::to_string(n);
  return R"(     <td><a href="orig/)" + LinkPath(fullSizeName) + number +
         R"(.jpg"><img border="0" src="thumb/)" + LinkPath(thumbnailName) + number +
         R"(.jpg"></a></td>)";
}

std::vector<std::string> ThumbnailTableLines(std::size_t imageCount, int columns,
                                             const std::string& fullSizeName,
                                             const std::string& thumbnailName) {
  std::vector<std::string> lines;
  if (imageCount == 0 || columns < 1) return lines;
  const auto perRow = static_cast<std::size_t>(columns);
  lines.reserve(imageCount + 2 * (imageCount / perRow + 1) + 2);
  lines.emplace_back(R"(<table border="1" cellspacing="1" cellpadding="5">)");
  for (std::size_t rowStart = 0; rowStart < imageCount; rowStart += perRow) {
    lines.emplace_back("<tr>");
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
    if (startsAt(i, "thumb/")) return true;
  }
  return false;
}

}  // namespace lumora
