#pragma once
// The words that stand for a thumbnail shape wherever it is written down as text: the run's
// record, lumora-make's --shape and the stored preferences. One list, so that the three
// always agree.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "thumbnail_style.h"

namespace lumora {

inline constexpr std::array<std::pair<ThumbnailShape, std::string_view>, 3> kShapeWords = {{
    {ThumbnailShape::Stretch, "stretch"},
    {ThumbnailShape::Crop, "crop"},
    {ThumbnailShape::Fit, "fit"},
}};

constexpr std::string_view ShapeWord(ThumbnailShape shape) {
  for (const auto& [each, word] : kShapeWords)
    if (each == shape) return word;
  return kShapeWords.front().second;  // not reached: every shape has its word
}

// The shape a word stands for, letter for letter; none for any other text.
constexpr std::optional<ThumbnailShape> ShapeOfWord(std::string_view word) {
  for (const auto& [shape, each] : kShapeWords)
    if (each == word) return shape;
  return std::nullopt;
}

}  // namespace lumora
