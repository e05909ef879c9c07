#pragma once
// The Browse page's previews kept once drawn: the picture shown and its neighbours, so that
// walking back and forth through a folder shows each at once. A preview belongs to one
// file as it was on disk (its size, modification and change times and inode), to one size
// of the preview area and to one filter: a file changed since, an area resized or the
// filter changed never finds the old one.
// Used on the window's thread only.

#include <QSize>
#include <QString>
#include <cstddef>
#include <exception>
#include <list>
#include <memory>

#include "preview_picture.h"

namespace lumora {

struct PreviewKey {
  QString path;
  QSize area;
  // The file as its status says; size -1 when it cannot be looked at (gone, unreadable
  // folder), which is never kept.
  qint64 size = -1;
  qint64 modifiedNs = 0;
  // When its status last changed, which also moves when its permissions or owner change (a
  // picture that could not be read may be now) or when it is written with its modification
  // time set back.
  qint64 changedNs = 0;
  quint64 inode = 0;
  // Drawn through the smooth thumbnails' filter rather than sampled.
  bool smooth = false;

  bool operator==(const PreviewKey&) const = default;
};

// The key of the file `path` as it is now, for a preview area of `area`: one stat() call.
PreviewKey PreviewKeyOf(const QString& path, QSize area);

// A preview drawn, or why it could not be: exactly one of the two is set.
struct RenderedPreview {
  PreviewPicture picture;
  std::exception_ptr error;
};

class PreviewCache {
 public:
  // At most `maxCount` previews taking at most `maxBytes` together; the least recently used
  // go first.
  PreviewCache(std::size_t maxCount, qint64 maxBytes);

  // The preview kept for `key`, now the most recently used; null when there is none.
  std::shared_ptr<const RenderedPreview> find(const PreviewKey& key);
  bool contains(const PreviewKey& key) const;
  // Keeps `preview` for `key` in place of any kept for the same file and area. A preview
  // larger than the whole budget, or one for a file that cannot be looked at, is not kept.
  void insert(const PreviewKey& key, RenderedPreview preview);
  // Drops the preview kept for `key`, if any.
  void remove(const PreviewKey& key);
  // Drops the previews made for any other area size.
  void keepOnlyArea(QSize area);

  std::size_t count() const { return entries_.size(); }
  qint64 bytes() const { return bytes_; }

 private:
  struct Entry {
    PreviewKey key;
    std::shared_ptr<const RenderedPreview> preview;
    qint64 bytes;
  };
  void erase(std::list<Entry>::iterator entry);

  std::size_t maxCount_;
  qint64 maxBytes_;
  std::list<Entry> entries_;  // the most recently used first
  qint64 bytes_ = 0;
};

}  // namespace lumora
