#pragma once
// The line that ends a run of lumora-make: how many pictures, what became of them, how long
// it took and where the page is.

#include <optional>
#include <string>

#include "gallery_run.h"

namespace lumora {

// "27 pictures: 3 made, 24 unchanged, 0 skipped, 2 removed, in 1.2 s; page DEST/index.html",
// without "; page ..." when the run has no page. Made are the pictures in place that were
// neither unchanged nor skipped (their placeholders count as skipped).
std::string RunSummaryText(const GalleryRunSummary& summary, double seconds,
                           const std::optional<std::string>& page);

}  // namespace lumora
