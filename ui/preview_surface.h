#pragma once
// The Browse page's preview area: a raster the size of the widget, filled gray and
// drawn on by the preview. Pictures are read and drawn on a worker thread, one at a time;
// the newest request wins, and a picture meant for an older state of the surface is dropped.

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "preview_picture.h"

namespace lumora {

class PreviewSurface : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kGray = qRgb(128, 128, 128);

  explicit PreviewSurface(QWidget* parent = nullptr);
  ~PreviewSurface() override;

  const QImage& surface() const { return surface_; }
  // A picture is being read or drawn.
  bool isDrawing() const { return job_.has_value(); }

  // A new surface of the widget's size, filled gray.
  void rebuild();
  // Fills the whole surface gray.
  void fillGray();
  // Starts drawing the picture in `path` into the surface; pictureDrawn or drawFailed
  // follows, unless the surface is changed again first.
  void drawPicture(const QString& path, PictureFormat format);

 signals:
  void resized();
  void pictureDrawn(const QString& statusText);
  void drawFailed(std::exception_ptr error);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Job {
    QString path;
    PictureFormat format;
    QSize area;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  };
  struct Outcome {
    PreviewPicture picture;
    std::exception_ptr error;
  };

  void start(Job job);
  void jobFinished();
  // Whatever is being drawn will not be shown.
  void dropPendingWork();

  QImage surface_;
  QFutureWatcher<Outcome>* watcher_;
  std::thread worker_;         // the thread drawing job_, joined once it has reported
  std::optional<Job> job_;     // the one the worker is on
  std::optional<Job> next_;    // the newest request, started when the worker is free
  bool jobIsCurrent_ = false;  // job_'s result is still wanted
};

}  // namespace lumora
