#pragma once
// Which files a folder added to the gallery gives, and the words that stand for the choice
// wherever it is written down as text: lumora-make's --from-folders and the stored
// preferences. One list, so that the two always agree.

#include <optional>
#include <string_view>

#include "choice_words.h"

namespace lumora {

enum class FolderPictures {
  Every,    // every picture (IsPictureName), the default
  JpgOnly,  // only the files named "*.JPG", case ignored: how folders were collected before
};

inline constexpr ChoiceWords<FolderPictures, 2> kFolderPicturesWords = {{
    {FolderPictures::Every, "all"},
    {FolderPictures::JpgOnly, "jpg"},
}};

constexpr std::string_view FolderPicturesWord(FolderPictures which) {
  return WordOf(kFolderPicturesWords, which);
}

// The choice a word stands for, letter for letter; none for any other text.
constexpr std::optional<FolderPictures> FolderPicturesOfWord(std::string_view word) {
  return ChoiceOfWord(kFolderPicturesWords, word);
}

}  // namespace lumora
