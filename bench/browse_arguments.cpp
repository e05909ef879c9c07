/*
 * Turns command-line text into a drawing size and one folder to list, gathering separate files as
 * links in the caller's temporary folder, which must outlive the listing.
 */
#include "browse_arguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace lumora::bench {

std::optional<QSize> ParseSize(const QString& text) {
  const QStringList sides = text.split(u'x');
  if (sides.size() != 2) return std::nullopt;
  const QSize size(sides[0].toInt(), sides[1].toInt());
  // toInt gives 0 for text that is no number, so "ax460" is turned away here just as "0x460" is.
  if (size.isEmpty()) return std::nullopt;
  return size;
}

std::optional<ListedFolder> FolderToList(const QStringList& paths, const QTemporaryDir& links) {
  if (paths.size() == 1 && QFileInfo(paths.first()).isDir())
    return ListedFolder{QDir(paths.first()).absolutePath(), {}};
  if (!links.isValid()) {
    std::fprintf(stderr, "Cannot make a temporary folder: %s\n", qPrintable(links.errorString()));
    return std::nullopt;
  }
  ListedFolder listed{links.path(), {}};
  for (int i = 0; i < paths.size(); ++i) {
    const QFileInfo file(paths[i]);
    // A third file b.jpg becomes 00002-b.jpg; the index also keeps files of the same name apart.
    const QString link =
        listed.folder + u"/%1-%2"_s.arg(i, 5, 10, QChar(u'0')).arg(file.fileName());
    // A relative target would be looked up from the link's own folder, hence the absolute path.
    if (!QFile::link(file.absoluteFilePath(), link)) {
      std::fprintf(stderr, "Cannot link %s into %s\n", qPrintable(paths[i]),
                   qPrintable(listed.folder));
      return std::nullopt;
    }
    listed.links.append(link);
  }
  return listed;
}

}  // namespace lumora::bench
