#pragma once
// Adding files and folders to the gallery list, as "Add to gallery", a drop on the
// gallery-list window and the command line do, and what the windows say of it.

#include <QString>
#include <QStringList>
#include <cstddef>

#include "folder_pictures.h"
#include "gallery_list.h"

namespace lumora {

// Appends the paths in order: a folder adds the pictures below it that `fromFolders` asks
// for (its own files in name order, then those of each sub-folder, hidden folders left out);
// anything else is appended as it is. Returns how many files the folders held that are not
// pictures, and were passed over.
std::size_t AddToGallery(GalleryList& list, const QStringList& paths,
                         FolderPictures fromFolders = FolderPictures::Every);

// "Passed over 3 files that are not pictures.", for the status bar; empty for none.
QString PassedOverText(std::size_t count);

}  // namespace lumora
