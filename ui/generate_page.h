#pragma once
// The "Generate" page: the five settings of a gallery run, the aspect-ratio lock of the
// thumbnail size, and "Create Gallery".

#include <QWidget>

#include "gallery_run.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace lumora {

class EditPage;
class TForm3;

class GeneratePage : public QWidget {
  Q_OBJECT

 public:
  GeneratePage(const GalleryList& galleryList, EditPage& editPage, QWidget* parent = nullptr);

  // The window that shows a run's progress; needed before the first run.
  void setProgressWindow(TForm3* progressWindow) { progressWindow_ = progressWindow; }

  // The fields' texts as the run takes them.
  GallerySettings Settings() const;

  bool isRunning() const { return running_; }
  // Stops a run in progress before its next picture.
  void CancelRun();

  // "Create Gallery": the run, then the progress window is hidden.
  void Button1Click();
  // Menu "Generate HTML ...": the run only; the progress window stays as the run left it.
  void GenerovaHTML1Click();
  // "Aspect Ratio": toggles the height field and sets the height from the width.
  void CheckBox1Click();
  // The width changed: a locked height follows it.
  void LabeledEdit2Change();

 signals:
  // A run started or ended; the commands that start one are disabled meanwhile.
  void runningChanged(bool running);

 private:
  void RunGallery();
  void SetRunning(bool running);
  void SetHeightFromWidth();

  const GalleryList& galleryList_;
  EditPage& editPage_;
  TForm3* progressWindow_ = nullptr;
  bool running_ = false;

  QGroupBox* GroupBox3;
  QLineEdit* LabeledEdit1;
  QLineEdit* LabeledEdit4;
  QLineEdit* LabeledEdit5;
  QGroupBox* GroupBox2;
  QLineEdit* LabeledEdit2;
  QLineEdit* LabeledEdit3;
  QCheckBox* CheckBox1;
  QPushButton* Button1;
};

}  // namespace lumora
