#pragma once
// What the windows and lumora-make give an album run beyond its settings: the folder the
// album's files are copied from, and the viewer's texts and the pages' language in the
// user's language.

#include "gallery_run.h"

namespace lumora {

// The album's files (core/album_files.h): installed beside the program
// (share/lumora/album-assets beside its bin folder), else those of the build tree, which
// the tests and a program run from there use.
std::string AlbumAssetsFolder();

// Album settings with `title` (empty: the destination folder's name) and `perPage`, the
// assets folder, and the pages' language and the viewer's texts in the program's language
// (the translation installed; English without one).
AlbumSettings AlbumSettingsFor(const std::string& title, std::size_t perPage);

}  // namespace lumora
