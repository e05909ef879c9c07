#pragma once
// "File" > "Prefereneces ...": the dialog that shows the preferences and lets the user
// change them. It only edits a copy: whoever opened it takes preferences() when it is
// accepted, and Cancel leaves everything as it was.

#include <QDialog>

#include "preferences.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace lumora {

class PreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PreferencesDialog(const Preferences& current, QWidget* parent = nullptr);

  // The preferences as the controls show them now.
  Preferences preferences() const;

 private:
  QCheckBox* remakeEveryBox_;
  QCheckBox* keepMetadataBox_;
  QRadioButton* stopTheRunButton_;
  QRadioButton* skipThemButton_;
  QButtonGroup* shapeButtons_;  // a button for each ThumbnailShape, its id the shape's value
  QCheckBox* smoothThumbnailsBox_;
  QRadioButton* editPageButton_;
  QRadioButton* albumPagesButton_;
  QLineEdit* albumTitleEdit_;
  QSpinBox* viewSizeBox_;
  QComboBox* captionsBox_;  // each item's data a CaptionSource's value
  QRadioButton* everyPictureButton_;
  QRadioButton* onlyJpgButton_;
};

}  // namespace lumora
