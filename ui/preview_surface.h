#pragma once
// The Browse page's preview area: a raster the size of the widget, filled gray and drawn on
// by the preview. Pictures are read and drawn on worker threads, at most kReaders at once:
// the picture asked for first, then the neighbours the page expects to be asked for next,
// whose previews are kept (PreviewCache) so that they show at once when they are. A
// picture that cannot be shown says so on the surface itself; its failure is kept only
// until then, so that asking for it again (F5) reads it again.

#include <QImage>
#include <QList>
#include <QWidget>
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>

#include "preview_cache.h"
#include "thread_job.h"

namespace lumora {

// A picture file to preview; what its bytes are decides how it is read.
struct PictureFile {
  QString path;
};

class PreviewSurface : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kGray = qRgb(128, 128, 128);
  // Two cores: one picture asked for and one read ahead, or two read ahead.
  static constexpr int kReaders = 2;
  // Enough for the picture shown, the neighbours read ahead, and a few walked past.
  static constexpr std::size_t kKeptPreviews = 8;
  static constexpr qint64 kKeptBytes = 96 * 1024 * 1024;

  explicit PreviewSurface(QWidget* parent = nullptr);
  ~PreviewSurface() override;

  const QImage& surface() const { return surface_; }
  // The picture asked for last is not drawn yet.
  bool isDrawing() const { return wanted_.has_value(); }
  const PreviewCache& cache() const { return cache_; }
  // Pictures being read now, read ahead or asked for.
  int readsRunning() const;

  // A new surface of the widget's size, filled gray; previews made for another size are
  // dropped, and so is all work in progress.
  void rebuild();
  // Fills the whole surface gray; the picture asked for before is no longer drawn.
  void fillGray();
  // Draws `picture` into the surface, at once when its preview is kept, and reads
  // `readAhead` (the likeliest next first) into the kept previews. pictureDrawn or
  // drawFailed follows, unless the surface is changed again first. Reading a picture that
  // is neither asked for nor in `readAhead` stops.
  void drawPicture(const PictureFile& picture, const QList<PictureFile>& readAhead = {});
  // Pictures asked for from now on are drawn smooth (the box filter of smooth thumbnails)
  // or sampled; what is on the surface stays until then.
  void setSmooth(bool smooth) { smooth_ = smooth; }
  bool smooth() const { return smooth_; }

 signals:
  void resized();
  void pictureDrawn(const QString& statusText);
  // `path` could not be shown; the surface says so.
  void drawFailed(const QString& path, std::exception_ptr error);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Request {
    PreviewKey key;
  };
  struct Job {
    Request request;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  };
  // One worker thread (joined once it has reported) and the job it is on.
  struct Reader {
    ThreadJob<RenderedPreview> read;
    std::optional<Job> job;
  };

  Request requestFor(const PictureFile& picture) const;
  // Starts reading what is wanted and not kept, while readers are free.
  void startReads();
  void makeRoomForTheWantedPicture();
  bool isBeingRead(const PreviewKey& key) const;
  void start(Reader& reader, const Request& request);
  void readFinished(Reader& reader);
  // Stops the reads nobody waits for any more.
  void cancelUnwantedReads();
  void cancelAllReads();
  void show(const Request& request, const RenderedPreview& preview);
  void drawFailure(const QString& path, std::exception_ptr error);

  QImage surface_;
  PreviewCache cache_{kKeptPreviews, kKeptBytes};
  std::array<Reader, kReaders> readers_;
  std::optional<Request> wanted_;  // asked for and not drawn yet
  QList<Request> readAhead_;       // the likeliest next first
  bool smooth_ = false;
};

}  // namespace lumora
