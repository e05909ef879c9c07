#pragma once
// The desktop's shared thumbnail cache, as the freedesktop.org thumbnail specification has
// it: $XDG_CACHE_HOME/thumbnails (~/.cache/thumbnails without it), "normal" for pictures of
// up to 128 pixels a side and "large" for up to 256, each a PNG named by the MD5 of the
// file's URI, whose text chunks Thumb::URI and Thumb::MTime say which file, as it was when,
// it shows. File managers read and write the same files, so a picture one of them has seen
// shows at once here, and the other way round.
// Safe on any thread: nothing here keeps state.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace lumora {

enum class ThumbnailCacheSize { Normal, Large };

// 128 or 256: the longest side a thumbnail of that folder may have.
int ThumbnailCacheSide(ThumbnailCacheSize size);

// The file's URI: "file://" and its absolute path, percent-encoded as QUrl encodes it.
QByteArray ThumbnailUri(const QString& path);

// Where the thumbnail of `path` is kept: <cache>/thumbnails/<normal|large>/<md5 of URI>.png.
QString ThumbnailCachePath(const QString& path, ThumbnailCacheSize size);

// The kept thumbnail of `path` when it is one of the file as it is now: its Thumb::URI is
// the file's URI and its Thumb::MTime `modified` (the file's modification time in whole
// seconds since 1970). A null image otherwise (none kept, unreadable, or of another time).
QImage ReadCachedThumbnail(const QString& path, qint64 modified, ThumbnailCacheSize size);

// Keeps `thumbnail` as the thumbnail of `path` modified at `modified`, with its text chunks,
// readable by the user alone (0600; the folders it makes 0700). Written under a temporary
// name in the same folder and renamed into place, so that another program reading it never
// sees half a file. False when it cannot be written (a read-only cache): the thumbnail is
// then made again next time, which is no error for anyone to see.
bool WriteCachedThumbnail(const QString& path, qint64 modified, const QImage& thumbnail,
                          ThumbnailCacheSize size);

}  // namespace lumora
