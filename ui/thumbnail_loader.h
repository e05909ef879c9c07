#pragma once
// Makes the thumbnails a file list asks for, off the window's thread, and keeps those made
// for it to draw. Pictures are asked for by the screenful: a new request replaces the last
// one, so the ones in sight come first (what is being made for a picture no longer asked
// for is called off), and a new folder drops everything. Each thumbnail is made on a thread
// of its own (thread_job.h).

#include <QCache>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <array>
#include <atomic>
#include <memory>

#include "thread_job.h"

namespace lumora {

class ThumbnailLoader : public QObject {
  Q_OBJECT

 public:
  explicit ThumbnailLoader(QObject* parent = nullptr);
  // Calls off what is being made and waits for it.
  ~ThumbnailLoader() override;

  // The thumbnail of the picture `path` as modified at `modified` (any count of time that
  // changes with the file), when one is ready; a null icon otherwise.
  QIcon thumbnail(const QString& path, qint64 modified) const;

  // Makes the thumbnails of these pictures, in this order, in place of the last request:
  // what it left waiting is dropped, and what is being made for a picture not asked for
  // again is called off. Those ready, being made, or that could not be read are passed over.
  void request(const QList<std::pair<QString, qint64>>& pictures);

  // Calls off every request and drops every thumbnail kept: the list shows another folder.
  void clear();

 signals:
  // The thumbnail of `path` is ready: whoever shows it draws it again.
  void thumbnailReady(const QString& path);

 private:
  using Key = QString;  // the path and its time
  static Key KeyOf(const QString& path, qint64 modified);
  using CancelFlag = std::shared_ptr<std::atomic<bool>>;
  // Makes one thumbnail at a time; busy also with a picture called off.
  struct Worker {
    ThreadJob<QImage> thumbnail;
    Key key;
    QString path;
    CancelFlag cancelled;
  };
  void startMore();
  void finished(Worker& worker);

  // Two: the preview has two threads of its own, and the window wants a core too.
  std::array<Worker, 2> workers_;
  QList<std::pair<QString, qint64>> waiting_;
  // The pictures being made, each with the flag that calls it off; a result whose flag is
  // not here any more is dropped.
  QHash<Key, CancelFlag> inProgress_;
  QSet<Key> unreadable_;
  QCache<Key, QIcon> ready_;  // by size in bytes
};

}  // namespace lumora
