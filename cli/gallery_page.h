#pragma once
// The page lumora-make writes when it is given none: what the Edit page gives for a new
// page, its title line and its thumbnail table, in that order.

#include <cstddef>
#include <optional>
#include <string>

namespace lumora {

// The title line of the Edit page's "Title" button with `title` in place of its
// placeholder; '&', '<' and '>' of the title are written as entities.
std::string PageTitleLineWith(const std::string& title);

// The page skeleton, then the title line when `title` is given, then the thumbnail table
// of `imageCount` pictures in `columns` columns under the given base names.
std::string NewGalleryPage(const std::optional<std::string>& title, std::size_t imageCount,
                           int columns, const std::string& fullSizeName,
                           const std::string& thumbnailName);

}  // namespace lumora
