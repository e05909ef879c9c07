#pragma once
// Adding files and folders to the gallery list, as "Add to gallery" and a drop on the
// gallery-list window do.

#include <QStringList>

#include "gallery_list.h"

namespace lumora {

// Appends the paths in order: a folder adds every picture below it (its own files in name
// order, then those of each sub-folder, hidden folders left out); anything else is appended
// as it is.
void AddToGallery(GalleryList& list, const QStringList& paths);

}  // namespace lumora
