#pragma once
// "Creating Gallery": the progress of a gallery run and its "Cancel" button. The window
// supplies the run's progress hooks and owns the flag that "Cancel" clears.

#include <QWidget>
#include <atomic>

#include "gallery_run.h"

class QLabel;
class QProgressBar;

namespace lumora {

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressWindow(QWidget* parent = nullptr);

  // Set by the run; cleared by "Cancel", which stops the run before its next picture.
  std::atomic<bool>& galleryRunning() { return galleryRunning_; }

  // Fills the progress hooks of a run (show, text, gauge, hide) with this window's.
  void addProgressHooks(GalleryRunHooks& hooks);

  void showProgress();
  void hideProgress();

 public slots:
  // "Cancel" (also Escape): the run stops before its next picture and the window hides.
  void cancelRun();

 private:
  void setProgressText(const QString& text);
  // The gauge takes `percent` clamped to 0..100.
  void setGauge(int percent);

  QLabel* progressText_;
  QProgressBar* gauge_;
  std::atomic<bool> galleryRunning_{false};
};

}  // namespace lumora
