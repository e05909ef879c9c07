#include "preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lumora {

// +-- "Preferences" -------------------------------+
// | [ ] "Make every picture again"                 |
// | [x] "Keep orientation and colour profile"      |
// | +- "When a picture cannot be read:" ---------+ |
// | | (o) "Stop the run"                         | |
// | | ( ) "Skip it and go on"                    | |
// | +--------------------------------------------+ |
// | +- "Thumbnails" -----------------------------+ |
// | | (o) "Stretch to W x H"                     | |
// | | ( ) "Crop to fill W x H"                   | |
// | | ( ) "Fit inside W x H"                     | |
// | | [ ] "Smooth thumbnails"                    | |
// | +--------------------------------------------+ |
// |                              [ OK ] [ Cancel ] |
// +------------------------------------------------+
PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(u"PreferencesDialog"_s);
  setWindowTitle(tr("Preferences"));

  remakeEveryBox_ = new QCheckBox(tr("&Make every picture again"), this);
  remakeEveryBox_->setObjectName(u"RemakeEveryBox"_s);
  remakeEveryBox_->setToolTip(
      tr("Also the pictures that an earlier run into the same folder left up to date"));
  remakeEveryBox_->setChecked(current.remakeEvery);

  keepMetadataBox_ = new QCheckBox(tr("Keep orientation and colour &profile"), this);
  keepMetadataBox_->setObjectName(u"KeepMetadataBox"_s);
  keepMetadataBox_->setToolTip(
      tr("The gallery's pictures show the photos upright and in their true colours; nothing "
         "else of the photos' metadata, such as where they were taken, goes into them"));
  keepMetadataBox_->setChecked(current.keepMetadata);

  auto* unreadableGroup = new QGroupBox(tr("When a picture cannot be read:"), this);
  unreadableGroup->setObjectName(u"UnreadableGroup"_s);
  stopTheRunButton_ = new QRadioButton(tr("&Stop the run"), unreadableGroup);
  stopTheRunButton_->setObjectName(u"StopTheRunButton"_s);
  skipThemButton_ = new QRadioButton(tr("S&kip it and go on"), unreadableGroup);
  skipThemButton_->setObjectName(u"SkipThemButton"_s);
  (current.unreadable == UnreadablePictures::SkipThem ? skipThemButton_ : stopTheRunButton_)
      ->setChecked(true);
  auto* unreadableLayout = new QVBoxLayout(unreadableGroup);
  unreadableLayout->addWidget(stopTheRunButton_);
  unreadableLayout->addWidget(skipThemButton_);

  auto* thumbnailsGroup = new QGroupBox(tr("Thumbnails"), this);
  thumbnailsGroup->setObjectName(u"ThumbnailsGroup"_s);
  auto* thumbnailsLayout = new QVBoxLayout(thumbnailsGroup);
  shapeButtons_ = new QButtonGroup(this);
  const struct {
    ThumbnailShape shape;
    QString name;
    QString caption;
    QString toolTip;
  } shapes[] = {
      {ThumbnailShape::Stretch, u"StretchButton"_s, tr("S&tretch to W x H"),
       tr("The whole picture, squeezed or stretched to the thumbnail size")},
      {ThumbnailShape::Crop, u"CropButton"_s, tr("C&rop to fill W x H"),
       tr("The largest centred part of the picture with the thumbnail size's proportions, "
          "scaled to it")},
      {ThumbnailShape::Fit, u"FitButton"_s, tr("&Fit inside W x H"),
       tr("The whole picture with its proportions kept: one side as long as the thumbnail "
          "size's, the other shorter")},
  };
  for (const auto& choice : shapes) {
    auto* button = new QRadioButton(choice.caption, thumbnailsGroup);
    button->setObjectName(choice.name);
    button->setToolTip(choice.toolTip);
    button->setChecked(choice.shape == current.thumbnailStyle.shape);
    shapeButtons_->addButton(button, static_cast<int>(choice.shape));
    thumbnailsLayout->addWidget(button);
  }
  smoothThumbnailsBox_ = new QCheckBox(tr("Smoot&h thumbnails"), thumbnailsGroup);
  smoothThumbnailsBox_->setObjectName(u"SmoothThumbnailsBox"_s);
  smoothThumbnailsBox_->setToolTip(
      tr("Each pixel of a thumbnail is the average of the part of the picture it covers, "
         "rather than one pixel of it: no jagged edges or shimmering patterns"));
  smoothThumbnailsBox_->setChecked(current.thumbnailStyle.smooth);
  thumbnailsLayout->addWidget(smoothThumbnailsBox_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(u"ButtonBox"_s);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(remakeEveryBox_);
  layout->addWidget(keepMetadataBox_);
  layout->addWidget(unreadableGroup);
  layout->addWidget(thumbnailsGroup);
  layout->addStretch();
  layout->addWidget(buttons);
  // Made in reading order, so Tab goes down the dialog and ends on the buttons; the arrow
  // keys move between the choices of a group.
}

Preferences PreferencesDialog::preferences() const {
  Preferences preferences;
  preferences.remakeEvery = remakeEveryBox_->isChecked();
  preferences.keepMetadata = keepMetadataBox_->isChecked();
  preferences.unreadable =
      skipThemButton_->isChecked() ? UnreadablePictures::SkipThem : UnreadablePictures::StopTheRun;
  preferences.thumbnailStyle.shape = static_cast<ThumbnailShape>(shapeButtons_->checkedId());
  preferences.thumbnailStyle.smooth = smoothThumbnailsBox_->isChecked();
  return preferences;
}

}  // namespace lumora
