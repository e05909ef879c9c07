#pragma once
// The album pages a run writes itself when asked to: HTML5 pages of justified rows of
// thumbnails, each linking to its large picture, which the viewer (assets/album.js) shows
// over the page. Built from what the run knows once the pictures are made: each thumbnail's
// and each large picture's real size.
//
// The rows need no script and never shift while pictures load: every cell's flex-basis is
// its thumbnail's width at the row height, and its flex-grow the same number, so the space
// a row has left is shared in proportion and every cell of a row keeps one height (a grow
// in pixels rather than the bare aspect ratio: grows that add up to less than 1, as a lone
// portrait's would, share out only that part of the space);
// the <img> has its width and height, from which the browser reserves its box. The last row
// is not stretched (album.css gives the row's end a huge flex-grow of its own).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "date_taken.h"

namespace lumora {

// One picture of the album. Paths are relative to the page, as the run names its files
// ("thumb/thumb3.jpg"); they are escaped for the page when written.
struct AlbumPicture {
  std::string name;       // the source's file name: the thumbnail's alt text
  std::string thumbnail;  // the thumbnail file
  // The thumbnail's size on the page in CSS pixels: its file's size over the density.
  int thumbnailWidth = 0;
  int thumbnailHeight = 0;
  std::string large;  // what the thumbnail links to and the viewer shows
  int largeWidth = 0;
  int largeHeight = 0;
  std::string original;  // the full-size copy, offered by the viewer as a download
  // The thumbnail's alt text and title, and the viewer's line under the picture; empty:
  // none, the alt text then the name.
  std::string caption;
  // When the photo was taken, shown by the viewer as the clock read where it was taken.
  std::optional<ExifDateTime> taken;
};

// The viewer's texts, in the reader's language: the titles of its buttons and what it shows
// for a picture that cannot be loaded.
struct AlbumViewerTexts {
  std::string close = "Close the picture";
  std::string zoom = "Zoom in or out";
  std::string previous = "Previous picture";
  std::string next = "Next picture";
  std::string download = "Download the original";
  std::string error = "The picture cannot be loaded";
};

struct AlbumLayout {
  std::string title;
  std::string language = "en";  // the pages' lang
  // Pictures a page at most; 0: all on one page.
  std::size_t perPage = 500;
  // The height, in CSS pixels, a row of cells has before it is stretched to the width.
  int rowHeight = 100;
  AlbumViewerTexts viewerTexts{};
};

// The file name of page `page` (from 0): "index.html", then "index-2.html", "index-3.html" ...
std::string AlbumPageName(std::size_t page);

// The page (from 0) that `fileName` names as AlbumPageName names it; none for any other name
// ("index-1.html", "index-02.html").
std::optional<std::size_t> AlbumPageOf(std::string_view fileName);

// Whether `html` is an album page as BuildAlbumPages writes them.
bool IsAlbumPage(std::string_view html);

// How many pages `pictures` pictures take: at least one, so that an empty album still has
// its index.html.
std::size_t AlbumPageCount(std::size_t pictures, std::size_t perPage);

// The row height that shows most thumbnails at their own size: the median of their heights
// (the higher middle one of an even count), or `fallback` when there are none.
int TypicalRowHeight(const std::vector<AlbumPicture>& pictures, int fallback);

// How a cell stands in its row: its flex-grow and flex-basis (CSS pixels), as written.
struct AlbumCellFlex {
  double grow = 0;
  double basis = 0;
};
// A thumbnail of width x height shown in rows `rowHeight` high. A side below 1 counts as 1.
AlbumCellFlex CellFlex(int width, int height, int rowHeight);

// How many of a page's first pictures are loaded at once, without loading="lazy": those that
// fill the first screen of a small phone (320 x 480) in rows `rowHeight` high, at least one.
// The page's script makes the others' pictures (each written in a <noscript>): those in the
// window's sight at once, the rest near the reader first.
std::size_t EagerPictures(const std::vector<AlbumPicture>& pictures, std::size_t first,
                          std::size_t count, int rowHeight);

// A date taken as the pages write it for the viewer: the clock's reading, to the second,
// "2026-07-14T18:03:05" (the offset left out: a photo shows the time of day where it was
// taken, wherever it is looked at).
std::string AlbumTakenText(const ExifDateTime& taken);

// The pages of the album, in order: AlbumPageCount of them, each its file name and its
// text (UTF-8). Every text (title, names, captions, paths) is escaped; picture numbers in the
// viewer's addresses (#12) count from 1 across all the pages.
struct AlbumPageFile {
  std::string fileName;
  std::string html;
};
std::vector<AlbumPageFile> BuildAlbumPages(const std::vector<AlbumPicture>& pictures,
                                           const AlbumLayout& layout);

}  // namespace lumora
