#include "gallery_totals.h"

#include <sys/stat.h>

#include <cmath>

#include "file_system.h"

namespace lumora {
namespace {

// Rounds to the nearest whole number, halves to even (the default rounding mode).
std::int64_t RoundHalfEven(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

bool HasDotFourFromEnd(const std::string& entry) {
  if (entry.empty()) return false;
  return (entry.size() >= 4 ? entry[entry.size() - 4] : entry.front()) == '.';
}

}  // namespace

std::int64_t FileSizeKB(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return RoundHalfEven(static_cast<double>(st.st_size) / 1024.0);
}

double FolderSizeKB(const std::string& path, std::int64_t& fileCounter) {
  if (path.empty()) return 0;
  const std::string folder = path.back() == '/' ? path : path + '/';
  double sum = 0;
  for (const auto& entry : ListFolder(folder)) {
    if (entry.isRegularFile) {
      ++fileCounter;
      sum += static_cast<double>(entry.size) / 1024.0;
    } else if (entry.isFolder) {
      sum += FolderSizeKB(folder + entry.name, fileCounter);
    }
  }
  return sum;
}

GalleryTotals UpdateGalleryTotals(const GalleryList& list) {
  double totalKB = 0;
  std::int64_t files = 0;
  for (const auto& entry : list.Entries()) {
    ++files;
    // One look-up an entry: a file with a dot four from the end weighs its size (what
    // FileSizeKB gives), a folder weighs everything below it (FolderSizeKB); nothing else
    // weighs anything.
    struct stat st {};
    if (::stat(entry.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode) && HasDotFourFromEnd(entry))
      totalKB += static_cast<double>(RoundHalfEven(static_cast<double>(st.st_size) / 1024.0));
    else if (S_ISDIR(st.st_mode))
      totalKB += FolderSizeKB(entry, files);
  }
  return {"Added files:" + std::to_string(files),
          "Total size:" + std::to_string(RoundHalfEven(totalKB)) + "kB"};
}

}  // namespace lumora
