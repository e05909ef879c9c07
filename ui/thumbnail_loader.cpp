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

// Two workers: the preview has two threads of its own, and the window wants a core too.
constexpr int kWorkers = 2;
// Thumbnails kept for drawing: some 2,000 of 128 x 96 pixels. One scrolled away and
// dropped comes back from the desktop's cache.
constexpr qsizetype kKeptBytes = 100 * 1024 * 1024;

// The window's thread comes first: a worker yields to it (and to the preview's reads) when
// the cores are busy. Linux gives each thread its own nice value; once for each worker.
void LowerThisThreadsPriority() {
  thread_local const bool lowered = ::setpriority(PRIO_PROCESS, ::gettid(), 5) == 0;
  Q_UNUSED(lowered);
}

}  // namespace

ThumbnailLoader::ThumbnailLoader(QObject* parent) : QObject(parent) {
  workers_.setMaxThreadCount(kWorkers);
  ready_.setMaxCost(kKeptBytes);
}

ThumbnailLoader::~ThumbnailLoader() {
  clear();
  workers_.waitForDone();
}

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
  while (running_ < kWorkers && !waiting_.isEmpty()) {
    const auto [path, modified] = waiting_.takeFirst();
    const Key key = KeyOf(path, modified);
    const CancelFlag cancelled = std::make_shared<std::atomic<bool>>(false);
    inProgress_.insert(key, cancelled);
    ++running_;
    workers_.start([this, path = path, key, cancelled] {
      LowerThisThreadsPriority();
      QImage image;
      try {
        image = PictureThumbnail(path, *cancelled);
      } catch (...) {
        // Unreadable or called off: the list keeps the file's icon.
      }
      // The loader waits for its workers before it goes, so it is there to be told.
      QMetaObject::invokeMethod(
          this, [=, this] { finished(key, cancelled, path, image); }, Qt::QueuedConnection);
    });
  }
}

void ThumbnailLoader::finished(const Key& key, const CancelFlag& cancelled, const QString& path,
                               const QImage& image) {
  --running_;
  // A picture called off meanwhile (another folder, or scrolled away) is not kept.
  if (inProgress_.value(key) == cancelled) {
    inProgress_.remove(key);
    if (image.isNull()) {
      unreadable_.insert(key);
    } else {
      ready_.insert(key, new QIcon(QPixmap::fromImage(image)), image.sizeInBytes());
      emit thumbnailReady(path);
    }
  }
  startMore();
}

}  // namespace lumora
