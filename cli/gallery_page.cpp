#include "gallery_page.h"

#include <vector>

#include "page_document.h"
#include "thumbnail_table.h"

namespace lumora {

std::string PageTitleLineWith(const std::string& title) {
  std::string escaped;
  for (const char c : title) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  // The placeholder is all that stands between the font tag and its end tag.
  const std::string_view line = kPageTitleLine;
  const auto open = line.find('>') + 1;
  const auto close = line.rfind('<');
  return std::string(line.substr(0, open)) + escaped + std::string(line.substr(close));
}

std::string NewGalleryPage(const std::optional<std::string>& title, std::size_t imageCount,
                           int columns, const std::string& fullSizeName,
                           const std::string& thumbnailName) {
  // Line by line as the Edit page's buttons add them: "New", "Title", "Thumbnaily".
  std::string page = AppendLines({}, PageSkeleton()).text;
  if (title) page += AppendLine(page, PageTitleLineWith(*title)).text;
  page += AppendLines(page, ThumbnailTableLines(imageCount, columns, fullSizeName,
                                                thumbnailName)).text;
  return page;
}

}  // namespace lumora
