#include "gallery_additions.h"

#include <QFileInfo>
#include <string>
#include <vector>

#include "qt_text.h"

namespace lumora {

void AddToGallery(GalleryList& list, const QStringList& paths) {
  // Runs of plain files are appended together, so that the window showing the list takes
  // them in one change.
  std::vector<std::string> files;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isDir()) {
      files.push_back(ToPath(path));
      continue;
    }
    list.Append(files);
    files.clear();
    AddFolderToGallery(list, FolderPictures::Every,
                       ToPath(path.endsWith(u'/') ? path : path + u'/'));
  }
  list.Append(files);
}

}  // namespace lumora
