#include "desktop_thumbnails.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QUrl>
#include <cerrno>
#include <string>

#include "errors.h"
#include "file_system.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

const QString kUriKey = u"Thumb::URI"_s;
const QString kModifiedKey = u"Thumb::MTime"_s;

// The specification's base folder: XDG_CACHE_HOME when it is an absolute path, else
// ~/.cache (QStandardPaths would move it in its test mode, where no other program looks).
QString CacheRoot() {
  const QString fromEnvironment = qEnvironmentVariable("XDG_CACHE_HOME");
  if (QDir::isAbsolutePath(fromEnvironment)) return fromEnvironment;
  return QDir::homePath() + u"/.cache"_s;
}

QString FolderName(ThumbnailCacheSize size) {
  return size == ThumbnailCacheSize::Large ? u"large"_s : u"normal"_s;
}

// Each missing folder of `path` made for the user alone; false when one cannot be.
bool MakePrivateFolders(const QString& path) {
  if (QFileInfo(path).isDir()) return true;
  const QString parent = QFileInfo(path).path();
  if (parent == path || !MakePrivateFolders(parent)) return false;
  return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

int ThumbnailCacheSide(ThumbnailCacheSize size) {
  return size == ThumbnailCacheSize::Large ? 256 : 128;
}

QByteArray ThumbnailUri(const QString& path) {
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

QString ThumbnailCachePath(const QString& path, ThumbnailCacheSize size) {
  const QByteArray md5 = QCryptographicHash::hash(ThumbnailUri(path), QCryptographicHash::Md5);
  return CacheRoot() + u"/thumbnails/"_s + FolderName(size) + u'/' +
         QString::fromLatin1(md5.toHex()) + u".png"_s;
}

QImage ReadCachedThumbnail(const QString& path, qint64 modified, ThumbnailCacheSize size) {
  QImageReader reader(ThumbnailCachePath(path, size), "png");
  QImage thumbnail = reader.read();
  if (thumbnail.isNull()) return {};
  // The text chunks a file manager writes come before the pixels, but the specification
  // allows them after too: the image read has them all.
  if (thumbnail.text(kUriKey).toUtf8() != ThumbnailUri(path)) return {};
  if (thumbnail.text(kModifiedKey) != QString::number(modified)) return {};
  return thumbnail;
}

bool WriteCachedThumbnail(const QString& path, qint64 modified, const QImage& thumbnail,
                          ThumbnailCacheSize size) {
  const QString destination = ThumbnailCachePath(path, size);
  if (thumbnail.isNull() || !MakePrivateFolders(QFileInfo(destination).path())) return false;
  QImage tagged = thumbnail;
  tagged.setText(kUriKey, QString::fromUtf8(ThumbnailUri(path)));
  tagged.setText(kModifiedKey, QString::number(modified));
  tagged.setText(u"Software"_s, u"Lumora"_s);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!QImageWriter(&buffer, "png").write(tagged)) return false;
  try {
    TempFile file(ToPath(destination));
    file.Write(png.constData(), static_cast<std::size_t>(png.size()));
    file.Close();
    if (::chmod(file.temporaryPath().c_str(), 0600) != 0) return false;  // discarded
    file.Commit();
    return true;
  } catch (const LumoraError&) {
    return false;
  }
}

}  // namespace lumora
