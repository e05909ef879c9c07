#include "thumbnail_loader.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QPixmap>
#include <exception>
#include <utility>

#include "picture_thumbnail.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

// Thumbnails kept for drawing: some 2,000 of 128 x 96 pixels. One scrolled away and
// dropped comes back from the desktop's cache.
constexpr qsizetype kKeptBytes = 100 * 1024 * 1024;

// The window's thread comes first: a worker yields to it (and to the preview's reads) when
// the cores are busy. Linux gives each thread its own nice value.
void LowerThisThreadsPriority() { ::setpriority(PRIO_PROCESS, ::gettid(), 5); }

}  // namespace

ThumbnailLoader::ThumbnailLoader(QObject* parent) : QObject(parent) {
  ready_.setMaxCost(kKeptBytes);
  for (Worker& worker : workers_)
    connect(&worker.thumbnail.watcher(), &QFutureWatcherBase::finished, this,
            [this, &worker] { finished(worker); });
}

// Everything called off, each worker then waits for its thread as it goes.
ThumbnailLoader::~ThumbnailLoader() { clear(); }

ThumbnailLoader::Key ThumbnailLoader::KeyOf(const QString& path, qint64 modified) {
  return path + u'\n' + QString::number(modified);
}

QIcon ThumbnailLoader::thumbnail(const QString& path, qint64 modified) const {
  const QIcon* icon = ready_.object(KeyOf(path, modified));
  return icon ? *icon : QIcon();
}

void ThumbnailLoader::request(const QList<std::pair<QString, qint64>>& pictures) {
  waiting_.clear();
  QSet<Key> asked;
  for (const auto& picture : pictures) {
    const Key key = KeyOf(picture.first, picture.second);
    asked.insert(key);
    if (!ready_.contains(key) && !inProgress_.contains(key) && !unreadable_.contains(key))
      waiting_.append(picture);
  }
  // A worker making a picture scrolled away (or sorted away as the folder is read) is freed
  // for one in sight.
  for (auto it = inProgress_.begin(); it != inProgress_.end();) {
    if (asked.contains(it.key())) {
      ++it;
      continue;
    }
    *it.value() = true;
    it = inProgress_.erase(it);
  }
  startMore();
}

void ThumbnailLoader::clear() {
  for (const CancelFlag& cancelled : std::as_const(inProgress_)) *cancelled = true;
  inProgress_.clear();
  waiting_.clear();
  unreadable_.clear();
  ready_.clear();
}

void ThumbnailLoader::startMore() {
  for (Worker& worker : workers_) {
    if (waiting_.isEmpty()) return;
    if (worker.thumbnail.isRunning()) continue;
    const auto [path, modified] = waiting_.takeFirst();
    worker.key = KeyOf(path, modified);
    worker.path = path;
    worker.cancelled = std::make_shared<std::atomic<bool>>(false);
    inProgress_.insert(worker.key, worker.cancelled);
    worker.thumbnail.start([path = path, cancelled = worker.cancelled] {
      LowerThisThreadsPriority();
      try {
        return PictureThumbnail(path, *cancelled);
      } catch (...) {
        return QImage();  // unreadable or called off: the list keeps the file's icon
      }
    });
  }
}

void ThumbnailLoader::finished(Worker& worker) {
  const QImage image = worker.thumbnail.takeResult();
  // A picture called off meanwhile (another folder, or scrolled away) is not kept.
  if (inProgress_.value(worker.key) == worker.cancelled) {
    inProgress_.remove(worker.key);
    if (image.isNull()) {
      unreadable_.insert(worker.key);
    } else {
      ready_.insert(worker.key, new QIcon(QPixmap::fromImage(image)), image.sizeInBytes());
      emit thumbnailReady(worker.path);
    }
  }
  startMore();
}

}  // namespace lumora
