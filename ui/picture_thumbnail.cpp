#include "picture_thumbnail.h"

#include <QDateTime>
#include <QFileInfo>

#include "desktop_thumbnails.h"
#include "errors.h"
#include "preview_picture.h"
#include "qt_text.h"

namespace lumora {

QImage PictureThumbnail(const QString& path, const std::atomic<bool>& cancelled) {
  const qint64 modified = QFileInfo(path).lastModified().toSecsSinceEpoch();
  QImage kept = ReadCachedThumbnail(path, modified, ThumbnailCacheSize::Normal);
  if (!kept.isNull()) return kept;
  const int side = ThumbnailCacheSide(ThumbnailCacheSize::Normal);
  // A large one a file manager made does as well, brought down to the normal size.
  kept = ReadCachedThumbnail(path, modified, ThumbnailCacheSize::Large);
  if (!kept.isNull())
    return kept.width() <= side && kept.height() <= side
               ? kept
               : kept.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  if (cancelled) throw WorkAborted{};
  // The preview fits a picture strictly inside its area and never enlarges it: at most the
  // side both ways.
  const QImage drawn = RenderPreviewPicture(path, QSize(side, side), true, cancelled).image;
  if (drawn.isNull()) throw LumoraError("Cannot read file " + ToPath(path), ToPath(path));
  WriteCachedThumbnail(path, modified, drawn, ThumbnailCacheSize::Normal);
  return drawn;
}

}  // namespace lumora
