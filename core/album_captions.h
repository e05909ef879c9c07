#pragma once
// What an album's pages say of each picture besides the picture: its caption, which the
// person chooses to take from the photo's own description, from its file name, or not at
// all, and the date it was taken. The words for the choice stand on lumora-make's
// --captions and in the stored preferences.
//
// A photo's caption is published on purpose, and only when the pages show it: what is kept
// of a description (in the run's record, which is often published with the gallery) is what
// the pages show and nothing more.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "choice_words.h"
#include "date_taken.h"
#include "photo_description.h"

namespace lumora {

enum class CaptionSource { Metadata, FileName, None };

inline constexpr ChoiceWords<CaptionSource, 3> kCaptionWords = {{
    {CaptionSource::Metadata, "metadata"},
    {CaptionSource::FileName, "filename"},
    {CaptionSource::None, "none"},
}};

constexpr std::string_view CaptionWord(CaptionSource source) {
  return WordOf(kCaptionWords, source);
}

// The choice a word stands for, letter for letter; none for any other text.
constexpr std::optional<CaptionSource> CaptionSourceOfWord(std::string_view word) {
  return ChoiceOfWord(kCaptionWords, word);
}

// What the pages show of a photo's description: the date it was taken and, when the pages
// show the photos' own captions, its caption.
struct ShownDescription {
  std::optional<ExifDateTime> taken;
  // None when the photo's caption is not shown (and so not kept); empty when it has none.
  std::optional<std::string> caption;
  bool operator==(const ShownDescription&) const = default;
};

// What pages whose captions come from `source` show of `description`.
ShownDescription ShownOf(const PhotoDescription& description, CaptionSource source);

// `kept`, read for pages of another choice, as pages whose captions come from `source`
// show it; none when it lacks what they show (a caption kept for none), so that the photo
// is read again.
std::optional<ShownDescription> ShownFrom(const std::optional<ShownDescription>& kept,
                                          CaptionSource source);

// The caption a picture shows: the photo's own, its file name, or none (empty).
std::string CaptionText(const ShownDescription& shown, const std::string& fileName,
                        CaptionSource source);

}  // namespace lumora
