#pragma once
// What the benchmarks that drive the Browse page's file list take from their command line
// alike: the size of the area they draw in, and the pictures they list, as one folder or as
// picture files.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace lumora::bench {

// "WxH", both sides above zero; nothing otherwise.
std::optional<QSize> ParseSize(const QString& text);

struct ListedFolder {
  QString folder;
  // The links made to the files given, in their order; none when given a folder.
  QStringList links;
};

// Given one folder, that folder. Given files, a link to each in `links`, named so that the
// links sort in the order the files are given. Nothing, with the reason on standard error,
// when a link cannot be made.
std::optional<ListedFolder> FolderToList(const QStringList& paths, const QTemporaryDir& links);

}  // namespace lumora::bench
