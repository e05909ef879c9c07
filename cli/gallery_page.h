#pragma once
// The page lumora-make writes when it is given none and makes no album pages: what the Edit
// page gives for a new page, with its title line and its thumbnail table inside the body.

#include <cstddef>
#include <optional>
#include <string>

namespace lumora {

// The title line of the Edit page's "Title" button with `title` in place of its
// placeholder, escaped as EscapeHtml does.
std::string PageTitleLineWith(const std::string& title);

// The page skeleton with `title`, when given, in its <title> and its title line in the body,
// followed there by the thumbnail table of `imageCount` pictures in `columns` columns under
// the given base names.
std::string NewGalleryPage(const std::optional<std::string>& title, std::size_t imageCount,
                           int columns, const std::string& fullSizeName,
                           const std::string& thumbnailName);

}  // namespace lumora
