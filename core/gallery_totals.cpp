/*
 * Sums up a list of paths as two display strings, a file count and a size. UpdateGalleryTotals
 * looks at each path itself and hands folders to FolderSizeKB, which recurses and adds to the same
 * file counter.
 */
#include "gallery_totals.h"

#include <sys/stat.h>

#include <cmath>

#include "file_system.h"
#include "picture_names.h"

namespace lumora {
namespace {

// Rounds to the nearest whole number, halves to even (the default rounding mode).
std::int64_t RoundHalfEven(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

}  // namespace

// Halves go to the even neighbour: 2560 bytes are 2.5 kB and give 2, 3584 bytes are 3.5 kB and
// give 4.
std::int64_t WholeKilobytes(std::uint64_t bytes) {
  return RoundHalfEven(static_cast<double>(bytes) / kBytesPerKilobyte);
}

double FolderSizeKB(const std::string& path, std::int64_t& fileCounter) {
  if (path.empty()) return 0;
  const std::string folder = path.back() == '/' ? path : path + '/';
  double sum = 0;
  for (const auto& entry : ListFolder(folder)) {
    if (entry.isRegularFile) {
      ++fileCounter;
      sum += static_cast<double>(entry.size) / kBytesPerKilobyte;
    } else if (entry.isFolder) {
      sum += FolderSizeKB(folder + entry.name, fileCounter);
    }
  }
  return sum;
}

GalleryTotals UpdateGalleryTotals(const std::vector<std::string>& entries) {
  double totalKB = 0;
  std::int64_t files = 0;
  for (const auto& entry : entries) {
    // Counted before the look-up, so a path that no longer exists still counts, and a folder
    // holding 3 files adds 4.
    ++files;
    struct stat st {};  // one look-up an entry
    if (::stat(entry.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode) && IsPictureName(entry))
      totalKB += static_cast<double>(WholeKilobytes(static_cast<std::uint64_t>(st.st_size)));
    else if (S_ISDIR(st.st_mode))
      totalKB += FolderSizeKB(entry, files);
  }
  return {"Added files:" + std::to_string(files),
          "Total size:" + std::to_string(RoundHalfEven(totalKB)) + "kB"};
}

}  // namespace lumora
