/*
 * Builds the options form from one Preferences value and reads the controls back into a new one.
 * The constructor copies `current` into the controls and keeps no reference to it; preferences()
 * can then be asked at any time, also after the dialog has closed. Nothing is stored or applied
 * here: OK and Cancel just end the dialog with a result, and acting on it is left to the caller.
 * The album's title, captions and view size follow the album radio button, which enables and
 * disables them but leaves their contents alone.
 */
#include "preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "jpeg_codec.h"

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
// | +- "Gallery page:" --------------------------+ |
// | | (o) "The page from the Edit page"          | |
// | | ( ) "Album pages made by the run"          | |
// | | "Album title:" [                         ] | |
// | | "View copies, longest side:" [ 2048 px ]   | |
// | | "Captions:" [ "The photos' own"        v ] | |
// | +--------------------------------------------+ |
// | +- "From a folder, add:" --------------------+ |
// | | (o) "Every picture"                        | |
// | | ( ) "Only *.JPG files"                     | |
// | +--------------------------------------------+ |
// |                              [ OK ] [ Cancel ] |
// +------------------------------------------------+
PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent)
    : QDialog(parent) {
  // Object names stay outside tr(), so a lookup with findChild() or a style sheet works in every
  // language.
  setObjectName(u"PreferencesDialog"_s);
  setWindowTitle(tr("Preferences"));

  // The letter after & is the control's Alt shortcut. Each letter marked in this dialog's texts is
  // used once (M, P, S, K, T, R, F, H, D, A, L, I, V, E, J); a repeated one would make the
  // shortcut ambiguous, so a new control needs a free letter.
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

  // Radio buttons with the same parent exclude each other. Giving each question its own group box
  // as parent keeps a choice here from clearing one in another box.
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
  // This group adds what the shared parent does not: an id for each button, so the choice can be
  // read and set as a number. It does not own the buttons; their group box does.
  shapeButtons_ = new QButtonGroup(this);
  // One row for each shape, in the order shown. A shape without a row would leave every button
  // unchecked when it is the current one, and checkedId() would then be -1.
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
    // True for the one row that matches the current shape. The others get false, which changes
    // nothing on a button that is still unchecked.
    button->setChecked(choice.shape == current.thumbnailStyle.shape);
    // The id is the enum's own value, which preferences() casts back and the album button uses to
    // find Fit. Without an explicit id the group would hand out negative numbers that stand for no
    // shape.
    shapeButtons_->addButton(button, static_cast<int>(choice.shape));
    thumbnailsLayout->addWidget(button);
  }
  // A check box outside shapeButtons_, so smoothing combines with each of the three shapes.
  smoothThumbnailsBox_ = new QCheckBox(tr("Smoot&h thumbnails"), thumbnailsGroup);
  smoothThumbnailsBox_->setObjectName(u"SmoothThumbnailsBox"_s);
  smoothThumbnailsBox_->setToolTip(
      tr("Each pixel of a thumbnail is the average of the part of the picture it covers, "
         "rather than one pixel of it: no jagged edges or shimmering patterns"));
  smoothThumbnailsBox_->setChecked(current.thumbnailStyle.smooth);
  thumbnailsLayout->addWidget(smoothThumbnailsBox_);

  auto* galleryPageGroup = new QGroupBox(tr("Gallery page:"), this);
  galleryPageGroup->setObjectName(u"GalleryPageGroup"_s);
  editPageButton_ = new QRadioButton(tr("The page from the E&dit page"), galleryPageGroup);
  editPageButton_->setObjectName(u"EditPageButton"_s);
  editPageButton_->setToolTip(
      tr("\"Create Gallery\" asks where to save the page the Edit page holds"));
  albumPagesButton_ = new QRadioButton(tr("&Album pages made by the run"), galleryPageGroup);
  albumPagesButton_->setObjectName(u"AlbumPagesButton"_s);
  albumPagesButton_->setToolTip(
      tr("\"Create Gallery\" writes index.html into the destination itself: rows of thumbnails "
         "that keep each picture's proportions, sharp on every screen, and a viewer that shows "
         "the pictures large, one after another"));
  (current.albumPages ? albumPagesButton_ : editPageButton_)->setChecked(true);
  albumTitleEdit_ = new QLineEdit(current.albumTitle, galleryPageGroup);
  albumTitleEdit_->setObjectName(u"AlbumTitleEdit"_s);
  // Shown while the field is empty, which is the case where the album takes the folder's name. The
  // text is not part of text(), so it cannot be saved as a title.
  albumTitleEdit_->setPlaceholderText(tr("The destination folder's name"));
  // The starting state is set by hand, because the radio button was checked before the connection
  // below exists and its toggled signal has already gone by.
  albumTitleEdit_->setEnabled(current.albumPages);
  auto* albumTitleLabel = new QLabel(tr("Album tit&le:"), galleryPageGroup);
  albumTitleLabel->setObjectName(u"AlbumTitleLabel"_s);
  // The label's shortcut, Alt+L, moves the focus to its buddy, as a line edit has no caption of
  // its own to carry one.
  albumTitleLabel->setBuddy(albumTitleEdit_);
  // toggled also fires when the other radio button takes the choice away, with false, so this one
  // connection both enables and disables the field.
  connect(albumPagesButton_, &QRadioButton::toggled, albumTitleEdit_, &QWidget::setEnabled);
  // The album's rows keep each picture's proportions: choosing them offers fitted thumbnails,
  // which the person can still change.
  connect(albumPagesButton_, &QRadioButton::clicked, this, [this] {
    // clicked, unlike toggled, is not sent by setChecked(), so a dialog opened with album pages
    // and Crop stored still shows Crop. Clicking the album button again selects Fit again, and
    // going back to the Edit page leaves the shape at Fit.
    shapeButtons_->button(static_cast<int>(ThumbnailShape::Fit))->setChecked(true);
  });
  captionsBox_ = new QComboBox(galleryPageGroup);
  captionsBox_->setObjectName(u"CaptionsBox"_s);
  captionsBox_->setToolTip(
      tr("The caption under each picture in the viewer, also its thumbnail's alternative text: "
         "what a photo manager wrote into the photo, its file name, or nothing. Nothing else "
         "of the photos' metadata reaches the pages"));
  // Each item carries its enum value as data. The value is set and read through that data, so the
  // items can be reordered or translated without changing what is stored.
  captionsBox_->addItem(tr("The photos' own"), static_cast<int>(CaptionSource::Metadata));
  captionsBox_->addItem(tr("File names"), static_cast<int>(CaptionSource::FileName));
  captionsBox_->addItem(tr("None"), static_cast<int>(CaptionSource::None));
  // findData() turns the enum value into the item's position; a caption source without an item
  // would give -1 and leave the box with nothing selected.
  captionsBox_->setCurrentIndex(captionsBox_->findData(static_cast<int>(current.captions)));
  captionsBox_->setEnabled(current.albumPages);
  auto* captionsLabel = new QLabel(tr("Capt&ions:"), galleryPageGroup);
  captionsLabel->setObjectName(u"CaptionsLabel"_s);
  captionsLabel->setBuddy(captionsBox_);
  connect(albumPagesButton_, &QRadioButton::toggled, captionsBox_, &QWidget::setEnabled);
  auto* galleryPageLayout = new QVBoxLayout(galleryPageGroup);
  galleryPageLayout->addWidget(editPageButton_);
  galleryPageLayout->addWidget(albumPagesButton_);
  // Made without a parent: addLayout() below hands the row to the group's layout, which then owns
  // it. The two other rows work the same way.
  auto* albumTitleRow = new QHBoxLayout;
  albumTitleRow->addWidget(albumTitleLabel);
  albumTitleRow->addWidget(albumTitleEdit_);
  galleryPageLayout->addLayout(albumTitleRow);
  viewSizeBox_ = new QSpinBox(galleryPageGroup);
  viewSizeBox_->setObjectName(u"ViewSizeBox"_s);
  // The same limits that LoadPreferences accepts, so each size chosen here is read back at the
  // next start. The range has to come before setValue(), which clamps: with a spin box's default
  // maximum of 99, a stored 2048 would become 99.
  viewSizeBox_->setRange(0, kMaxJpegSide);
  // The arrows go from 2048 to 2304 or 1792; sizes in between can still be typed.
  viewSizeBox_->setSingleStep(256);
  viewSizeBox_->setSuffix(tr(" px"));
  // Shown in place of "0 px" when the box is at its minimum. It stands for "no view copies" just
  // because that minimum is 0, so raising the lower limit would give the word another meaning.
  viewSizeBox_->setSpecialValueText(tr("None"));
  viewSizeBox_->setToolTip(
      tr("The viewer shows each picture larger than this as a copy of this size on its longest "
         "side, quick to load, and offers the full-size copy as a download; None: it shows the "
         "full-size copies"));
  viewSizeBox_->setValue(current.viewSize);
  viewSizeBox_->setEnabled(current.albumPages);
  auto* viewSizeLabel = new QLabel(tr("&View copies, longest side:"), galleryPageGroup);
  viewSizeLabel->setObjectName(u"ViewSizeLabel"_s);
  viewSizeLabel->setBuddy(viewSizeBox_);
  connect(albumPagesButton_, &QRadioButton::toggled, viewSizeBox_, &QWidget::setEnabled);
  auto* viewSizeRow = new QHBoxLayout;
  viewSizeRow->addWidget(viewSizeLabel);
  viewSizeRow->addWidget(viewSizeBox_);
  // Takes up the spare width, so the spin box stays beside its label instead of growing across the
  // dialog.
  viewSizeRow->addStretch();
  galleryPageLayout->addLayout(viewSizeRow);
  auto* captionsRow = new QHBoxLayout;
  captionsRow->addWidget(captionsLabel);
  // The stretch factor of 1 gives the combo box the spare width of the row.
  captionsRow->addWidget(captionsBox_, 1);
  galleryPageLayout->addLayout(captionsRow);

  auto* fromFoldersGroup = new QGroupBox(tr("From a folder, add:"), this);
  fromFoldersGroup->setObjectName(u"FromFoldersGroup"_s);
  everyPictureButton_ = new QRadioButton(tr("&Every picture"), fromFoldersGroup);
  everyPictureButton_->setObjectName(u"EveryPictureButton"_s);
  everyPictureButton_->setToolTip(
      tr("JPEG, HEIC, AVIF, PNG, TIFF, WebP and BMP pictures, whatever the case of their names; "
         "the other files are passed over and counted in the status bar"));
  onlyJpgButton_ = new QRadioButton(tr("Only *.&JPG files"), fromFoldersGroup);
  onlyJpgButton_->setObjectName(u"OnlyJpgButton"_s);
  onlyJpgButton_->setToolTip(
      tr("The files named *.JPG, in any case, as earlier versions added them: .jpeg, HEIC, PNG "
         "and the other pictures are left out"));
  (current.fromFolders == FolderPictures::JpgOnly ? onlyJpgButton_ : everyPictureButton_)
      ->setChecked(true);
  auto* fromFoldersLayout = new QVBoxLayout(fromFoldersGroup);
  fromFoldersLayout->addWidget(everyPictureButton_);
  fromFoldersLayout->addWidget(onlyJpgButton_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(u"ButtonBox"_s);
  // The button box just reports which kind of button was pressed; these two connections are what
  // closes the dialog, with Accepted for OK and Rejected for Cancel.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(remakeEveryBox_);
  layout->addWidget(keepMetadataBox_);
  layout->addWidget(unreadableGroup);
  layout->addWidget(thumbnailsGroup);
  layout->addWidget(galleryPageGroup);
  layout->addWidget(fromFoldersGroup);
  // Spare height gathers here when the dialog is made taller, so the groups keep together at the
  // top and the buttons stay at the bottom.
  layout->addStretch();
  layout->addWidget(buttons);
  // Made in reading order, so Tab goes down the dialog and ends on the buttons; the arrow
  // keys move between the choices of a group.
}

// Starts from the defaults and overwrites them from the controls. An option added to Preferences
// but not read here would come back as its default, and saving the result would lose the stored
// value.
Preferences PreferencesDialog::preferences() const {
  Preferences preferences;
  preferences.remakeEvery = remakeEveryBox_->isChecked();
  preferences.keepMetadata = keepMetadataBox_->isChecked();
  preferences.unreadable =
      skipThemButton_->isChecked() ? UnreadablePictures::SkipThem : UnreadablePictures::StopTheRun;
  // Reverses the cast made when the buttons were added: the checked id is the shape's enum value.
  preferences.thumbnailStyle.shape = static_cast<ThumbnailShape>(shapeButtons_->checkedId());
  preferences.thumbnailStyle.smooth = smoothThumbnailsBox_->isChecked();
  preferences.albumPages = albumPagesButton_->isChecked();
  // Read whether or not album pages are chosen, as are the view size and captions, so the entries
  // are still there when the person switches back to an album later.
  preferences.albumTitle = albumTitleEdit_->text();
  // 0 when the box shows "None", since the special text changes the display and not the value.
  preferences.viewSize = viewSizeBox_->value();
  preferences.captions = static_cast<CaptionSource>(captionsBox_->currentData().toInt());
  preferences.fromFolders =
      onlyJpgButton_->isChecked() ? FolderPictures::JpgOnly : FolderPictures::Every;
  return preferences;
}

}  // namespace lumora
