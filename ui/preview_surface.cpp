#include "preview_surface.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "core_messages.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

PreviewSurface::PreviewSurface(QWidget* parent) : QWidget(parent) {
  setObjectName(u"Image1"_s);
  setMinimumSize(1, 1);
  for (Reader& reader : readers_)
    connect(&reader.read.watcher(), &QFutureWatcherBase::finished, this,
            [this, &reader] { readFinished(reader); });
}

PreviewSurface::~PreviewSurface() {
  // The workers hold only their own copies and the flags; they stop at their next row.
  cancelAllReads();
  // Each reader then waits for its thread as it goes.
  for (Reader& reader : readers_) reader.read.watcher().disconnect(this);
}

int PreviewSurface::readsRunning() const {
  return int(std::count_if(readers_.begin(), readers_.end(),
                           [](const Reader& reader) { return reader.job.has_value(); }));
}

void PreviewSurface::rebuild() {
  cancelAllReads();
  wanted_.reset();
  readAhead_.clear();
  surface_ = QImage(size(), QImage::Format_RGB32);
  surface_.fill(kGray);
  cache_.keepOnlyArea(surface_.size());
  update();
}

void PreviewSurface::fillGray() {
  wanted_.reset();
  surface_.fill(kGray);
  update();
}

PreviewSurface::Request PreviewSurface::requestFor(const PictureFile& picture) const {
  PreviewKey key = PreviewKeyOf(picture.path, surface_.size());
  key.smooth = smooth_;
  return {key};
}

void PreviewSurface::drawPicture(const PictureFile& picture, const QList<PictureFile>& readAhead) {
  // The files' status is looked at now: one changed on disk since its preview was kept
  // has another key, and is read again.
  const Request request = requestFor(picture);
  readAhead_.clear();
  for (const PictureFile& next : readAhead) readAhead_.append(requestFor(next));
  wanted_ = request;
  cancelUnwantedReads();
  if (const auto kept = cache_.find(request.key)) show(request, *kept);
  startReads();
}

void PreviewSurface::cancelUnwantedReads() {
  for (Reader& reader : readers_) {
    if (!reader.job) continue;
    const PreviewKey& key = reader.job->request.key;
    const bool wanted = (wanted_ && wanted_->key == key) ||
                        std::any_of(readAhead_.begin(), readAhead_.end(),
                                    [&](const Request& next) { return next.key == key; });
    if (!wanted) reader.job->cancelled->store(true);
  }
}

void PreviewSurface::cancelAllReads() {
  for (Reader& reader : readers_)
    if (reader.job) reader.job->cancelled->store(true);
}

// The picture asked for never waits behind one read ahead: when the walk outruns the reads,
// the read of the neighbour least likely to be needed stops (within a row) for it.
void PreviewSurface::makeRoomForTheWantedPicture() {
  if (!wanted_ || cache_.contains(wanted_->key) || isBeingRead(wanted_->key)) return;
  Reader* leastNeeded = nullptr;
  qsizetype leastNeededPlace = -1;
  for (Reader& reader : readers_) {
    if (!reader.job || reader.job->cancelled->load()) return;  // one is or soon will be free
    const PreviewKey& key = reader.job->request.key;
    const auto place = std::find_if(readAhead_.begin(), readAhead_.end(),
                                    [&](const Request& next) { return next.key == key; }) -
                       readAhead_.begin();
    if (place > leastNeededPlace) {
      leastNeeded = &reader;
      leastNeededPlace = place;
    }
  }
  if (leastNeeded) leastNeeded->job->cancelled->store(true);
}

bool PreviewSurface::isBeingRead(const PreviewKey& key) const {
  return std::any_of(readers_.begin(), readers_.end(), [&](const Reader& reader) {
    return reader.job && !reader.job->cancelled->load() && reader.job->request.key == key;
  });
}

void PreviewSurface::startReads() {
  makeRoomForTheWantedPicture();
  QList<Request> candidates;
  if (wanted_) candidates.append(*wanted_);
  candidates += readAhead_;
  for (const Request& request : candidates) {
    if (cache_.contains(request.key) || isBeingRead(request.key)) continue;
    const auto free = std::find_if(readers_.begin(), readers_.end(),
                                   [](const Reader& reader) { return !reader.job; });
    if (free == readers_.end()) return;
    start(*free, request);
  }
}

// Each picture gets a thread of its own (thread_job.h): it never waits behind other work.
void PreviewSurface::start(Reader& reader, const Request& request) {
  reader.job = Job{request};
  reader.read.start([path = request.key.path, area = request.key.area, smooth = request.key.smooth,
                     cancelled = reader.job->cancelled] {
    RenderedPreview preview;
    try {
      preview.picture = RenderPreviewPicture(path, area, smooth, *cancelled);
    } catch (...) {
      preview.error = std::current_exception();
    }
    return preview;
  });
}

void PreviewSurface::readFinished(Reader& reader) {
  const RenderedPreview preview = reader.read.takeResult();
  const Job job = std::move(*reader.job);
  reader.job.reset();
  if (!job.cancelled->load() && job.request.key.area == surface_.size()) {
    cache_.insert(job.request.key, preview);
    if (wanted_ && wanted_->key == job.request.key) show(job.request, preview);
  }
  startReads();
}

void PreviewSurface::show(const Request& request, const RenderedPreview& preview) {
  wanted_.reset();
  if (preview.error) {
    // Kept until shown, so that a broken picture read ahead shows at once; then dropped, so
    // that asking again (F5) reads it again: what stopped it may have been put right in a
    // way its status does not show.
    cache_.remove(request.key);
    drawFailure(request.key.path, preview.error);
    emit drawFailed(request.key.path, preview.error);
    return;
  }
  if (!preview.picture.image.isNull()) {
    QPainter painter(&surface_);
    painter.drawImage(preview.picture.rect.topLeft(), preview.picture.image);
    update();
  }
  emit pictureDrawn(preview.picture.statusText);
}

// The file's name and why it is not shown, in the middle of the gray surface.
void PreviewSurface::drawFailure(const QString& path, std::exception_ptr error) {
  const ErrorDescription description = DescribeTranslated(error);
  QString text = tr("%1 cannot be shown").arg(QFileInfo(path).fileName()) + u"\n\n"_s +
                 FromUtf8(description.text);
  if (!description.details.empty()) text += u'\n' + FromUtf8(description.details);
  surface_.fill(kGray);
  QPainter painter(&surface_);
  painter.setPen(Qt::black);
  painter.setFont(font());
  constexpr int kMargin = 12;
  painter.drawText(surface_.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                   Qt::AlignCenter | Qt::TextWordWrap, text);
  update();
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
