#pragma once
// The totals of the gallery-list window: how many files were added and their size.

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

inline constexpr double kBytesPerKilobyte = 1024.0;

// A size in whole kilobytes, rounded half to even: what one file entry of the list weighs.
std::int64_t WholeKilobytes(std::uint64_t bytes);

// The size of every regular file below a folder, in kilobytes, not rounded; adds one to
// `fileCounter` for each. Symbolic links are neither followed nor counted.
double FolderSizeKB(const std::string& path, std::int64_t& fileCounter);

struct GalleryTotals {
  std::string countText;  // "Added files:12"
  std::string sizeText;   // "Total size:5230kB"
};

// The totals of the gallery list's entries. Every entry counts as a file; an existing file
// with a picture's name (IsPictureName) weighs its WholeKilobytes, a folder counts and weighs
// every file below it (FolderSizeKB), and nothing else weighs anything. Safe on any thread:
// it takes a copy of the entries, never the list.
GalleryTotals UpdateGalleryTotals(const std::vector<std::string>& entries);

}  // namespace lumora
