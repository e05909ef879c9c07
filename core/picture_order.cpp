/*
 * Sorts positions, not paths: each path's keys go into an array parallel to `paths`, and the
 * comparison looks them up by position, so the caller's list stays as it is.
 */
#include "picture_order.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "date_taken.h"
#include "name_order.h"

namespace lumora {

std::string_view FileNameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  // "a/b.jpg" gives "b.jpg"; a path that ends in "/" gives an empty name.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::vector<std::size_t> SortedOrder(const std::vector<std::string>& paths, PictureOrder order,
                                     const NameCollation& collation) {
  std::vector<std::size_t> positions(paths.size());
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  if (order == PictureOrder::Given) return positions;

  // Each path's keys are made once, not at every comparison.
  struct Keys {
    bool undated = false;  // sorts after every dated one
    PictureTime taken;
    std::string name;
  };
  std::vector<Keys> keys(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    keys[i].name = collation.KeyOf(FileNameOf(paths[i]));
    if (order == PictureOrder::Date) {
      const std::optional<PictureTime> taken = DateTaken(paths[i]);
      keys[i].undated = !taken;
      // Undated files share one default time, so their names decide among them.
      keys[i].taken = taken.value_or(PictureTime{});
    }
  }
  // False sorts before true, which puts undated files last. By name, the first two keys are equal
  // throughout.
  std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(keys[a].undated, keys[a].taken, keys[a].name) <
           std::tie(keys[b].undated, keys[b].taken, keys[b].name);
  });
  return positions;
}

}  // namespace lumora
