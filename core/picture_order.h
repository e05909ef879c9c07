#pragma once
// The orders a gallery's pictures can be put in before a run numbers them, and the words
// that stand for them on lumora-make's --sort.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {

class NameCollation;

enum class PictureOrder {
  Given,  // as added: the order of the paths, a folder's pictures in its listing's order
  Name,   // natural name order (name_order.h) of the file names, folders left out
  Date,   // the time each was taken (date_taken.h), equal times by name
};

inline constexpr std::array<std::pair<PictureOrder, std::string_view>, 3> kPictureOrderWords = {{
    {PictureOrder::Given, "given"},
    {PictureOrder::Name, "name"},
    {PictureOrder::Date, "date"},
}};

// The order a word stands for, letter for letter; none for any other text.
constexpr std::optional<PictureOrder> PictureOrderOfWord(std::string_view word) {
  for (const auto& [order, each] : kPictureOrderWords)
    if (each == word) return order;
  return std::nullopt;
}

// The file name of `path`: what follows its last "/".
std::string_view FileNameOf(std::string_view path);

// The positions of `paths` in the order `order` puts them: result[i] is the position in
// `paths` of the one that comes i-th. The sort is stable: paths that sort alike (the same
// name in two folders, the same time and name) keep their order. Sorting by date reads the
// start of each file (DateTaken); a file that cannot be read at all comes last, by name.
// Nothing here fails on a broken file.
std::vector<std::size_t> SortedOrder(const std::vector<std::string>& paths, PictureOrder order,
                                     const NameCollation& collation);

}  // namespace lumora
