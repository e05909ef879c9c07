#pragma once
// "Skipped pictures": after a run that skipped pictures it could not read, every one of
// them with the reason, as text that can be selected and copied. It blocks nothing and
// closes with "Close".

#include <QString>
#include <QWidget>
#include <vector>

#include "gallery_run.h"

class QPlainTextEdit;

namespace lumora {

// The list: each picture's path on a line of its own, then why it could not be read (the
// error box's words, indented), a blank line between pictures.
QString SkippedPicturesText(const std::vector<SkippedPicture>& skipped);

class SkippedPicturesWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SkippedPicturesWindow(QWidget* parent = nullptr);

  // Shows the window listing these pictures.
  void showPictures(const std::vector<SkippedPicture>& skipped);

 private:
  QPlainTextEdit* list_;
};

}  // namespace lumora
