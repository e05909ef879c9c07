/*
 * Climbs from a wished path towards the root until a folder is found, and sends each candidate for
 * the start folder through that same climb.
 */
#include "browse_start.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace lumora {

QString NearestExistingFolder(const QString& path) {
  QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  while (!QFileInfo(folder).isDir()) {
    const QString parent = QFileInfo(folder).path();
    // The root is its own parent, so this comparison ends a climb that could otherwise go round
    // forever.
    if (parent == folder) return u"/"_s;
    folder = parent;
  }
  return folder;
}

QString BrowseStartFolder(const QString& shownLastTime) {
  if (!shownLastTime.isEmpty()) return NearestExistingFolder(shownLastTime);
  // Without XDG_PICTURES_DIR Qt names ~/Pictures, which need not exist.
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return NearestExistingFolder(pictures);
  return NearestExistingFolder(QDir::homePath());
}

}  // namespace lumora
