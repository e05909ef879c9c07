#include "album_page.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>

#include "html_text.h"

namespace lumora {
namespace {

// The screen that EagerPictures fills: a small phone's, the least of the first screens the
// page is made for, so that what loads at once is surely in sight in every window. In a
// larger window the browser fetches the lazy rest in sight once it has laid out the page.
constexpr double kFirstScreenWidth = 320;
constexpr double kFirstScreenHeight = 480;

// Where a page's pictures start: what tells an album page from any other (escaped text
// cannot hold it).
constexpr std::string_view kAlbumStart = "<main class=\"album\"";
constexpr std::string_view kLaterPagePrefix = "index-";
constexpr std::string_view kPageSuffix = ".html";

// A number as CSS takes it: at most four decimals, no trailing zeros, a point whatever the
// process's locale (a Slovak locale would write a comma).
std::string CssNumber(double value) {
  // Large enough for any basis: an int width times an int row height stays below 4.7e18, which is
  // 19 digits, a point and four decimals.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  std::string number(text, result.ptr);
  while (number.back() == '0') number.pop_back();
  // The zeros stop at the point, so those of the whole part survive: 150 goes from "150.0000" to
  // "150." to "150", and 1.5 ends as "1.5".
  if (number.back() == '.') number.pop_back();
  return number;
}

// Writes the value as it comes: texts and paths must be escaped by the caller, while plain numbers
// need nothing. The leading space lets attributes be chained straight after a tag's name.
std::string Attribute(std::string_view name, std::string_view escapedValue) {
  std::string attribute = " ";
  attribute.append(name).append("=\"").append(escapedValue).append("\"");
  return attribute;
}

// The links to the other pages: previous, every page's number, next. None for one page.
std::string PageLinks(std::size_t page, std::size_t pages) {
  if (pages < 2) return {};
  std::string links = "<nav class=\"pages\">";
  if (page > 0) links += "<a rel=\"prev\" href=\"" + AlbumPageName(page - 1) + "\">&larr;</a>";
  for (std::size_t each = 0; each < pages; ++each) {
    // Pages count from 0 here and from 1 for the reader.
    const std::string number = std::to_string(each + 1);
    if (each == page)
      links += "<span aria-current=\"page\">" + number + "</span>";
    else
      links += "<a href=\"" + AlbumPageName(each) + "\">" + number + "</a>";
  }
  if (page + 1 < pages)
    links += "<a rel=\"next\" href=\"" + AlbumPageName(page + 1) + "\">&rarr;</a>";
  links += "</nav>\n";
  return links;
}

std::string ViewerTextAttributes(const AlbumLayout& layout) {
  const AlbumViewerTexts& texts = layout.viewerTexts;
  return Attribute("data-text-close", EscapeHtml(texts.close)) +
         Attribute("data-text-zoom", EscapeHtml(texts.zoom)) +
         Attribute("data-text-previous", EscapeHtml(texts.previous)) +
         Attribute("data-text-next", EscapeHtml(texts.next)) +
         Attribute("data-text-download", EscapeHtml(texts.download)) +
         Attribute("data-text-error", EscapeHtml(texts.error));
}

std::string Cell(const AlbumPicture& picture, bool lazy, int rowHeight) {
  const AlbumCellFlex flex = CellFlex(picture.thumbnailWidth, picture.thumbnailHeight, rowHeight);
  std::string cell = "<a class=\"cell\"";
  cell += Attribute("href", HtmlLinkPath(picture.large));
  cell += Attribute("data-pswp-width", std::to_string(picture.largeWidth));
  cell += Attribute("data-pswp-height", std::to_string(picture.largeHeight));
  cell += Attribute("data-original", HtmlLinkPath(picture.original));
  if (picture.taken) cell += Attribute("data-taken", AlbumTakenText(*picture.taken));
  // The cell's own aspect ratio keeps its box whether its picture is there yet or not.
  cell += Attribute("style", "flex-grow:" + CssNumber(flex.grow) + ";flex-basis:" +
                                 CssNumber(flex.basis) + "px;aspect-ratio:" +
                                 std::to_string(std::max(picture.thumbnailWidth, 1)) + "/" +
                                 std::to_string(std::max(picture.thumbnailHeight, 1)));
  cell += ">";
  std::string image = "<img";
  image += Attribute("src", HtmlLinkPath(picture.thumbnail));
  image += Attribute("width", std::to_string(picture.thumbnailWidth));
  image += Attribute("height", std::to_string(picture.thumbnailHeight));
  image += Attribute("alt", EscapeHtml(picture.caption.empty() ? picture.name : picture.caption));
  if (!picture.caption.empty()) image += Attribute("title", EscapeHtml(picture.caption));
  image += Attribute("decoding", "async");
  if (lazy) image += Attribute("loading", "lazy");
  image += ">";
  // A browser spends some 80 microseconds on every <img> it parses, lazy or not: most of a
  // page of thousands' load. So past the first screen the picture is written as a <noscript>
  // the browser takes for text, and the page's script makes it when it comes near the
  // reader. With scripts off the browser makes it itself, as a lazy picture. Escaped text
  // holds no "<", so nothing in it can end the <noscript>.
  cell += lazy ? "<noscript>" + image + "</noscript>" : image;
  cell += "</a>\n";
  return cell;
}

std::string Page(const std::vector<AlbumPicture>& pictures, const AlbumLayout& layout,
                 std::size_t page, std::size_t pages) {
  const std::size_t perPage = layout.perPage == 0 ? pictures.size() : layout.perPage;
  const std::size_t first = std::min(page * perPage, pictures.size());
  const std::size_t count = std::min(perPage, pictures.size() - first);
  const std::string title = EscapeHtml(layout.title);
  std::string html =
      "<!DOCTYPE html>\n"
      "<html lang=\"" +
      EscapeHtml(layout.language) +
      "\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      title +
      "</title>\n"
      "<link rel=\"stylesheet\" href=\"assets/photoswipe.css\">\n"
      "<link rel=\"stylesheet\" href=\"assets/album.css\">\n"
      // Classic scripts, not modules: browsers refuse modules from file://.
      "<script defer src=\"assets/photoswipe.umd.min.js\"></script>\n"
      "<script defer src=\"assets/photoswipe-lightbox.umd.min.js\"></script>\n"
      "<script defer src=\"assets/album.js\"></script>\n"
      "</head>\n"
      "<body>\n"
      "<h1>" +
      title + "</h1>\n";
  const std::string links = PageLinks(page, pages);
  html += links;
  // What the viewer needs to move across pages: where this page starts, and the rest.
  html += std::string(kAlbumStart) + Attribute("data-first", std::to_string(first + 1)) +
          Attribute("data-total", std::to_string(pictures.size())) +
          Attribute("data-per-page", std::to_string(perPage)) +
          Attribute("data-pages", std::to_string(pages)) + ViewerTextAttributes(layout) + ">\n";
  const std::size_t eager = EagerPictures(pictures, first, count, layout.rowHeight);
  for (std::size_t i = 0; i < count; ++i)
    html += Cell(pictures[first + i], i >= eager, layout.rowHeight);
  html += "</main>\n";
  html += links;
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace

std::string AlbumPageName(std::size_t page) {
  return page == 0
             ? "index.html"
             : std::string(kLaterPagePrefix) + std::to_string(page + 1) + std::string(kPageSuffix);
}

std::optional<std::size_t> AlbumPageOf(std::string_view fileName) {
  if (fileName == AlbumPageName(0)) return 0;
  if (!fileName.starts_with(kLaterPagePrefix) || !fileName.ends_with(kPageSuffix)) return {};
  const std::string_view digits = fileName.substr(
      kLaterPagePrefix.size(), fileName.size() - kLaterPagePrefix.size() - kPageSuffix.size());
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number < 2 ||
      digits.front() == '0')
    return {};
  return number - 1;
}

bool IsAlbumPage(std::string_view html) { return html.find(kAlbumStart) != std::string_view::npos; }

std::size_t AlbumPageCount(std::size_t pictures, std::size_t perPage) {
  // Also keeps a perPage of 0 out of the division below.
  if (perPage == 0 || pictures == 0) return 1;
  // Rounds up: at 500 a page, 1000 pictures give 1499 / 500 = 2 pages and 1001 give 3.
  return (pictures + perPage - 1) / perPage;
}

int TypicalRowHeight(const std::vector<AlbumPicture>& pictures, int fallback) {
  if (pictures.empty()) return fallback;
  std::vector<int> heights;
  heights.reserve(pictures.size());
  for (const AlbumPicture& picture : pictures) heights.push_back(picture.thumbnailHeight);
  const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
  // Puts only the middle element in its sorted place, which is all a median needs. Heights 90,
  // 100, 120 and 130 have their middle at index 2, giving 120.
  std::nth_element(heights.begin(), middle, heights.end());
  return *middle;
}

AlbumCellFlex CellFlex(int width, int height, int rowHeight) {
  const double aspect = static_cast<double>(std::max(width, 1)) / std::max(height, 1);
  const double basis = aspect * std::max(rowHeight, 1);
  return {basis, basis};
}

std::size_t EagerPictures(const std::vector<AlbumPicture>& pictures, std::size_t first,
                          std::size_t count, int rowHeight) {
  const int height = std::max(rowHeight, 1);
  // Rounds up, so a row partly on the screen counts: rows 250 high give 5. The result is at least
  // 1, however high the rows.
  const auto rows = static_cast<std::size_t>((kFirstScreenHeight + height - 1) / height);
  std::size_t row = 0;
  double rowWidth = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const AlbumPicture& picture = pictures[first + i];
    const double basis = CellFlex(picture.thumbnailWidth, picture.thumbnailHeight, height).basis;
    // A cell that does not fit starts the next row, as the browser wraps it.
    if (rowWidth > 0 && rowWidth + basis > kFirstScreenWidth) {
      // Picture i opens the first row below the screen, so the i pictures before it are the eager
      // ones. With 150 x 100 thumbnails in rows 100 high, 12 fit a row and 12 rows fit the screen:
      // 144.
      if (++row == rows) return std::max<std::size_t>(i, 1);
      rowWidth = 0;
    }
    rowWidth += basis;
  }
  // The page ends before the screen is full, so none of its pictures is lazy.
  return count;
}

std::string AlbumTakenText(const ExifDateTime& taken) {
  const auto seconds = static_cast<std::time_t>(taken.clockSeconds);
  std::tm clock{};
  if (::gmtime_r(&seconds, &clock) == nullptr) return {};
  char text[80];  // room for any int GCC's check can think of; a real date takes 19
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", clock.tm_year + 1900,
                clock.tm_mon + 1, clock.tm_mday, clock.tm_hour, clock.tm_min, clock.tm_sec);
  return text;
}

std::vector<AlbumPageFile> BuildAlbumPages(const std::vector<AlbumPicture>& pictures,
                                           const AlbumLayout& layout) {
  // At least 1 even without pictures, so the loop below still writes an index.html with no cells.
  const std::size_t pages = AlbumPageCount(pictures.size(), layout.perPage);
  std::vector<AlbumPageFile> files;
  files.reserve(pages);
  for (std::size_t page = 0; page < pages; ++page)
    files.push_back({AlbumPageName(page), Page(pictures, layout, page, pages)});
  return files;
}

}  // namespace lumora
