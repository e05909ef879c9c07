#include "gallery_additions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <string>
#include <vector>

#include "qt_text.h"

namespace lumora {
namespace {

// Gives the texts below their context in the translations.
class AdditionTexts {
  Q_DECLARE_TR_FUNCTIONS(lumora::GalleryAdditions)
};

}  // namespace

std::size_t AddToGallery(GalleryList& list, const QStringList& paths, FolderPictures fromFolders) {
  // Runs of plain files are appended together, so that the window showing the list takes
  // them in one change.
  std::vector<std::string> files;
  std::size_t passedOver = 0;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isDir()) {
      files.push_back(ToPath(path));
      continue;
    }
    list.Append(files);
    files.clear();
    passedOver +=
        AddFolderToGallery(list, fromFolders, ToPath(path.endsWith(u'/') ? path : path + u'/'))
            .size();
  }
  list.Append(files);
  return passedOver;
}

QString PassedOverText(std::size_t count) {
  if (count == 0) return {};
  return AdditionTexts::tr("Passed over %n file(s) that are not pictures.", nullptr,
                           static_cast<int>(count));
}

}  // namespace lumora
