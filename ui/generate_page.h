#pragma once
// The "Generate" page: the five settings of a gallery run, the aspect-ratio lock of the
// thumbnail size, "Create Gallery", and the word at the end of a run.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "gallery_run.h"
#include "preferences.h"
#include "run_report.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumora {

class ProgressWindow;
class SkippedPicturesWindow;

class GeneratePage : public QWidget {
  Q_OBJECT

 public:
  // Asks for a file name, starting in the destination folder given, saves the Edit page's
  // page there and returns the file's name; empty when the user cancelled the dialog (the
  // run goes on without a page). Throws WorkAborted when the user called the run off: it
  // ends there, without a box.
  using SavePage = std::function<QString(const QString& destination)>;

  // A run shows its progress in `progressWindow` and first calls `savePage`.
  GeneratePage(const GalleryList& galleryList, ProgressWindow& progressWindow, SavePage savePage,
               QWidget* parent = nullptr);

  // The fields' texts and the preferences, as the run takes them.
  GallerySettings settings() const;

  // The preferences the next run follows.
  const Preferences& preferences() const { return preferences_; }
  void setPreferences(const Preferences& preferences);

  // Stops a run in progress before its next picture.
  void cancelRun();

 public slots:
  // Menu "Generate HTML ...": the run only; the progress window stays as the run left it.
  void generateHtml();

 signals:
  // A run started or ended; the commands that start one are disabled meanwhile.
  void runningChanged(bool running);

 private slots:
  // "Create Gallery": the run, then the progress window is hidden.
  void createGallery();
  // "Aspect Ratio": toggles the height field and sets the height from the width.
  void toggleAspectRatio();
  // The width changed: a locked height follows it.
  void followWidth();

 private:
  void runGallery();
  void setRunning(bool running);
  void setHeightFromWidth();
  // Marks the width field as not holding a number, for `problem`; an empty text clears the
  // mark.
  void markWidthProblem(const QString& problem);
  // Says how the run ended, in boxes that block nothing.
  void reportRunEnd(const RunEnd& end);

  const GalleryList& galleryList_;
  ProgressWindow& progressWindow_;
  SavePage savePage_;
  Preferences preferences_;
  bool running_ = false;

  QLineEdit* destinationEdit_;
  QLineEdit* fullSizeNameEdit_;
  QLineEdit* thumbnailNameEdit_;
  QLineEdit* thumbnailWidthEdit_;
  QLineEdit* thumbnailHeightEdit_;
  QLabel* widthProblemLabel_;  // under the width field: why it holds no number
  QPushButton* createButton_;
  QPointer<RunReportBox> runReport_;  // the last run's; gone once the user closed it
  SkippedPicturesWindow* skippedPicturesWindow_;
};

}  // namespace lumora
