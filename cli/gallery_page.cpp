#include "gallery_page.h"

#include <vector>

#include "html_text.h"
#include "page_document.h"
#include "thumbnail_table.h"

namespace lumora {

std::string PageTitleLineWith(const std::string& title) {
  const std::string escaped = EscapeHtml(title);
  // The placeholder is all that stands between the font tag and its end tag.
  const std::string_view line = kPageTitleLine;
  const auto open = line.find('>') + 1;
  const auto close = line.rfind('<');
  return std::string(line.substr(0, open)) + escaped + std::string(line.substr(close));
}

std::string NewGalleryPage(const std::optional<std::string>& title, std::size_t imageCount,
                           int columns, const std::string& fullSizeName,
                           const std::string& thumbnailName) {
  // The skeleton of "New", the title in its <title> and the lines "Title" and "Thumbnaily"
  // would add inside the body, so that the page is whole HTML.
  std::vector<std::string> lines;
  for (std::string& line : PageSkeleton()) {
    if (line == "</body>") {
      if (title) lines.push_back(PageTitleLineWith(*title));
      for (std::string& cell :
           ThumbnailTableLines(imageCount, columns, fullSizeName, thumbnailName))
        lines.push_back(std::move(cell));
    }
    if (title && line.starts_with("<title>")) line = "<title>" + EscapeHtml(*title) + "</title>";
    lines.push_back(std::move(line));
  }
  return AppendLines({}, lines).text;
}

}  // namespace lumora
