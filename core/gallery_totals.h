#pragma once
// The totals of the gallery-list window: how many files were added and their size.

#include <cstdint>
#include <string>

#include "gallery_list.h"

namespace lumora {

// The size of a file in whole kilobytes (1024 bytes), rounded half to even; 0 when `path`
// is not a regular file.
std::int64_t FileSizeKB(const std::string& path);

// The size of every regular file below a folder, in kilobytes, not rounded; adds one to
// `fileCounter` for each. Symbolic links are neither followed nor counted.
double FolderSizeKB(const std::string& path, std::int64_t& fileCounter);

struct GalleryTotals {
  std::string countText;  // "Added files:12"
  std::string sizeText;   // "Total size:5230kB"
};

GalleryTotals UpdateGalleryTotals(const GalleryList& list);

}  // namespace lumora
