#pragma once
// Where the Browse page opens: the folder shown last time, else the user's pictures folder,
// else the home folder; a folder gone since is replaced by its nearest parent that exists.

#include <QString>

namespace lumora {

// `path` made absolute and clean when it is a folder, else its nearest parent that is one;
// "/" at worst.
QString NearestExistingFolder(const QString& path);

// The folder the Browse page opens in, given the one it showed last time (empty: none kept):
// that one, else QStandardPaths' pictures folder (XDG_PICTURES_DIR) when it exists, else the
// home folder; each through NearestExistingFolder.
QString BrowseStartFolder(const QString& shownLastTime);

}  // namespace lumora
