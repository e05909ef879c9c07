#pragma once
// The thumbnail table that "Thumbnaily" appends to the page: an HTML table with one cell per
// image entry of the gallery list, cell n showing thumbnail n and linking it to full-size
// picture n, under the names a gallery run writes.
//
// The Edit page does the asking and the appending:
// 1. K = CountGalleryImages(list). With K = 0 it tells "add some files first" and asks
//    nothing (BuildThumbnailTable would give no lines).
// 2. It asks for the number of columns with an input box (kColumnQuestionCaption,
//    kColumnQuestionPrompt, default answer kDefaultColumnAnswer). A cancelled box counts as
//    the default answer "6".
// 3. lines = BuildThumbnailTable(K, answer, fullSizeName, thumbnailName), with the names of
//    the Generate page's fields. A bad answer raises LumoraError before anything is appended.
// 4. It appends the lines after the last line of the page: AppendLines in page_document.h.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

inline constexpr std::string_view kColumnQuestionCaption = "cooperate, please :) ";
inline constexpr std::string_view kColumnQuestionPrompt = "Kolko stlpcov thumbnailov na stranku ?";
inline constexpr std::string_view kDefaultColumnAnswer = "6";

// The number of columns typed by the user. Raises LumoraError
// "'<answer>' is not a valid integer value" for a text that is not a whole number, and
// "The number of columns must be at least 1, not <number>" for 0 or a negative number.
int ParseColumnCount(const std::string& answer);

// The line of cell n: five blanks, then a link to "orig/" + fullSizeName + n + ".jpg" around
// the image "thumb/" + thumbnailName + n + ".jpg". With the names "orig" and "thumb":
//      <td><a href="orig/orig3.jpg"><img border="0" src="thumb/thumb3.jpg"></a></td>
// The names stand in the links as HtmlLinkPath writes them (html_text.h): blank, '"', '#',
// '%' and '?' as %20, %22, %23, %25 and %3F, '&' as "&amp;".
std::string ThumbnailCellLine(std::size_t n, const std::string& fullSizeName,
                              const std::string& thumbnailName);

// The table for `imageCount` pictures in `columns` columns: the <table> line,
// then for each row "<tr>", its cells left to right, "</tr>", and "</table>". Cells are
// numbered 0 to imageCount - 1 row by row; there are imageCount / columns rows, rounded up,
// so no row is empty and only the last may be short. No pictures, or fewer than one column
// (which ParseColumnCount never gives), give no lines.
std::vector<std::string> ThumbnailTableLines(std::size_t imageCount, int columns,
                                             const std::string& fullSizeName,
                                             const std::string& thumbnailName);

// The lines to append for `imageCount` pictures and the user's column answer: no lines when
// imageCount is 0 (the answer is then not looked at), else ParseColumnCount(columnAnswer)
// and ThumbnailTableLines.
std::vector<std::string> BuildThumbnailTable(std::size_t imageCount,
                                             const std::string& columnAnswer,
                                             const std::string& fullSizeName,
                                             const std::string& thumbnailName);

// Whether the page text shows a thumbnail of the gallery, as the table of "Thumbnaily"
// does: an attribute src (in any case, not part of a longer name such as data-src) whose
// value, quoted or not, starts with "thumb/" or "./thumb/". A run's page without one shows
// none of its pictures.
bool HasThumbnailTable(std::string_view pageText);

}  // namespace lumora
