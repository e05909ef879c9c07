#pragma once
// The words that stand for a thumbnail shape wherever it is written down as text: the run's
// record, lumora-make's --shape and the stored preferences. One list, so that the three
// always agree.

#include <optional>
#include <string_view>

#include "choice_words.h"
#include "thumbnail_style.h"

namespace lumora {

inline constexpr ChoiceWords<ThumbnailShape, 3> kShapeWords = {{
    {ThumbnailShape::Stretch, "stretch"},
    {ThumbnailShape::Crop, "crop"},
    {ThumbnailShape::Fit, "fit"},
}};

constexpr std::string_view ShapeWord(ThumbnailShape shape) { return WordOf(kShapeWords, shape); }

// The shape a word stands for, letter for letter; none for any other text.
constexpr std::optional<ThumbnailShape> ShapeOfWord(std::string_view word) {
  return ChoiceOfWord(kShapeWords, word);
}

}  // namespace lumora
