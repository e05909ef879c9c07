#include "preview_surface.h"

#include <QPainter>
#include <QPromise>
#include <utility>

using namespace Qt::StringLiterals;

namespace lumora {

PreviewSurface::PreviewSurface(QWidget* parent)
    : QWidget(parent), watcher_(new QFutureWatcher<Outcome>(this)) {
  setObjectName(u"Image1"_s);
  setMinimumSize(1, 1);
  connect(watcher_, &QFutureWatcher<Outcome>::finished, this, &PreviewSurface::jobFinished);
}

PreviewSurface::~PreviewSurface() {
  // The worker holds only its own copies and the flag; it stops at its next row.
  dropPendingWork();
  watcher_->disconnect(this);
  if (worker_.joinable()) worker_.join();
}

void PreviewSurface::rebuild() {
  dropPendingWork();
  surface_ = QImage(size(), QImage::Format_RGB32);
  surface_.fill(kGray);
  update();
}

void PreviewSurface::fillGray() {
  dropPendingWork();
  surface_.fill(kGray);
  update();
}

void PreviewSurface::drawPicture(const QString& path, PictureFormat format) {
  Job job{path, format, surface_.size()};
  if (job_) {
    dropPendingWork();
    next_ = std::move(job);
    return;
  }
  start(std::move(job));
}

void PreviewSurface::dropPendingWork() {
  next_.reset();
  if (job_) {
    job_->cancelled->store(true);
    jobIsCurrent_ = false;
  }
}

// Each picture gets a thread of its own rather than one of Qt's shared pool: it never waits
// there behind other work (the gallery list's totals), and the hand-over to a new thread is
// one that ThreadSanitizer sees, where the pool's is hidden inside Qt.
void PreviewSurface::start(Job job) {
  job_ = std::move(job);
  jobIsCurrent_ = true;
  QPromise<Outcome> promise;
  watcher_->setFuture(promise.future());
  worker_ = std::thread([promise = std::move(promise), path = job_->path, format = job_->format,
                         area = job_->area, cancelled = job_->cancelled]() mutable {
    promise.start();
    Outcome outcome;
    try {
      outcome.picture = RenderPreviewPicture(path, format, area, *cancelled);
    } catch (...) {
      outcome.error = std::current_exception();
    }
    promise.addResult(std::move(outcome));
    promise.finish();
  });
}

void PreviewSurface::jobFinished() {
  worker_.join();  // it has reported: only its return is left
  const Outcome outcome = watcher_->result();
  const bool wanted = std::exchange(jobIsCurrent_, false);
  job_.reset();
  if (next_) {
    start(std::move(*next_));
    next_.reset();
  }
  if (!wanted) return;
  if (outcome.error) {
    emit drawFailed(outcome.error);
    return;
  }
  if (!outcome.picture.image.isNull()) {
    QPainter painter(&surface_);
    painter.drawImage(outcome.picture.rect.topLeft(), outcome.picture.image);
    update();
  }
  emit pictureDrawn(outcome.picture.statusText);
}

void PreviewSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(kGray));  // where a resized widget has no surface yet
  painter.drawImage(0, 0, surface_);
}

void PreviewSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}

}  // namespace lumora
