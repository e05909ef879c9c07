#pragma once
// "Creating Gallery": the progress of a gallery run and its "Cancel" button. The window
// supplies the run's progress hooks and owns the flag that "Cancel" clears.

#include <QWidget>
#include <atomic>

#include "gallery_run.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace lumora {

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  // Set by the run; cleared by "Cancel", which stops the run before its next picture.
  std::atomic<bool>& galleryRunning() { return GalleryRunning; }

  // Fills the progress hooks of a run (show, text, gauge, hide) with this window's.
  void AddProgressHooks(GalleryRunHooks& hooks);

  void ShowProgress();
  void SetProgressText(const QString& text);
  // The gauge takes `percent` clamped to 0..100.
  void SetGauge(int percent);
  void HideProgress();

  // "Cancel".
  void Button1Click();

 private:
  QLabel* Label1;
  QProgressBar* Gauge1;
  QPushButton* Button1;
  std::atomic<bool> GalleryRunning{false};
};

}  // namespace lumora
