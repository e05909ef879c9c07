// "File" > "Prefereneces ...": the dialog, its keyboard, the preferences stored in the user's
// configuration folder and read as the program starts, and the settings of the next run.

#include "preferences.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <optional>
#include <utility>

#include "album_files.h"
#include "browse_page.h"
#include "generate_page.h"
#include "language.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "preferences_dialog.h"
#include "preview_surface.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

// Puts Preferences values through the dialog, the settings file, the run's settings and the main
// window, and compares what comes out with what went in. The dialog tests find widgets by
// objectName, then click or type, and read the result with preferences(). The storage tests go
// through SavePreferences(), LoadPreferences() and hand-written file text. They share one file in
// the test configuration folder, which init() empties before a test, so the names set in
// initTestCase() must be in place first. Declaring the metatype lets Preferences be a column of
// the data tables.
Q_DECLARE_METATYPE(lumora::Preferences)

namespace lumora::test {
namespace {

// Every option away from its default.
const Preferences kChanged = [] {
  // The braces fill remakeEvery, unreadable, keepMetadata and thumbnailStyle in that order, so a
  // new field put among them in Preferences would shift these values. The album fields keep their
  // defaults here, and so Follows() with kChanged expects settings without an album.
  Preferences preferences{true, UnreadablePictures::SkipThem, false, {ThumbnailShape::Crop, true}};
  preferences.fromFolders = FolderPictures::JpgOnly;
  return preferences;
}();

// The defaults but for the thumbnails.
Preferences WithThumbnails(ThumbnailShape shape, bool smooth) {
  // Starts from the defaults, so a row built with this differs in shape and smoothness alone, and
  // a failing comparison points at those two.
  Preferences preferences;
  preferences.thumbnailStyle = {shape, smooth};
  return preferences;
}

// The folder comes from QStandardPaths at each call and not from a constant, so it follows the
// test location that initTestCase() insists on before init() deletes anything in it.
QString ConfigFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The Browse preview follows "Smooth thumbnails".
bool SmoothPreview(LumoraWindows& windows) {
  // The search by type and name returns null when nothing matches, and the result is used at once:
  // renaming "Image1" or changing its class would crash the tests here rather than fail a check.
  return windows.mainWindow().browsePage().findChild<PreviewSurface*>(u"Image1"_s)->smooth();
}

// Where the program keeps its preferences: ~/.config/Lumora/Lumora.conf, here the test
// configuration folder of QStandardPaths.
QString PreferencesFile() { return ConfigFolder() + u"/Lumora/Lumora.conf"_s; }

// Makes the missing parent folders first, since open() creates a file but no folder. Truncate
// drops an earlier, longer text. The result is false when a step fails or fewer bytes are taken
// than given; the file is closed as the function returns, before a caller reads it through another
// object.
bool WriteTextFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  return QDir().mkpath(QFileInfo(path).absolutePath()) &&
         file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// This finder and those below go by objectName and not by the visible text, so they work in each
// language. They return null for a name that is not there, and the callers use the result without
// a check.
QCheckBox* RemakeEveryBox(QWidget* dialog) {
  return dialog->findChild<QCheckBox*>(u"RemakeEveryBox"_s);
}
QCheckBox* KeepMetadataBox(QWidget* dialog) {
  return dialog->findChild<QCheckBox*>(u"KeepMetadataBox"_s);
}
QCheckBox* SmoothThumbnailsBox(QWidget* dialog) {
  return dialog->findChild<QCheckBox*>(u"SmoothThumbnailsBox"_s);
}
// Takes the name as a parameter because the radio buttons are looked up in loops too. The type is
// part of the search: a check box of the same name would not be found.
QRadioButton* Choice(QWidget* dialog, const QString& name) {
  return dialog->findChild<QRadioButton*>(name);
}
// The objectName of each shape's button.
const std::pair<ThumbnailShape, QString> kShapeButtons[] = {
    {ThumbnailShape::Stretch, u"StretchButton"_s},
    {ThumbnailShape::Crop, u"CropButton"_s},
    {ThumbnailShape::Fit, u"FitButton"_s},
};
// Asks the button box by role, so OK and Cancel are found whatever text the platform or the
// language gives them.
QPushButton* DialogButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  return dialog->findChild<QDialogButtonBox*>(u"ButtonBox"_s)->button(which);
}

QLineEdit* AlbumTitleEdit(PreferencesDialog* dialog) {
  return dialog->findChild<QLineEdit*>(u"AlbumTitleEdit"_s);
}

QSpinBox* ViewSizeBox(PreferencesDialog* dialog) {
  return dialog->findChild<QSpinBox*>(u"ViewSizeBox"_s);
}

QComboBox* CaptionsBox(PreferencesDialog* dialog) {
  return dialog->findChild<QComboBox*>(u"CaptionsBox"_s);
}

// Compares what the run takes over from the preferences. Of the album it looks at presence alone;
// title, view size and captions are compared in albumPagesReachTheRun(). The fromFolders choice is
// left out because it belongs to the picture list and has no part in GallerySettings.
bool Follows(const GallerySettings& settings, const Preferences& preferences) {
  return settings.remakeEvery == preferences.remakeEvery &&
         settings.unreadable == preferences.unreadable &&
         settings.keepMetadata == preferences.keepMetadata &&
         settings.thumbnailStyle == preferences.thumbnailStyle &&
         settings.album.has_value() == preferences.albumPages;
}

// The letter after the "&" of a control's text, in lower case; none without one.
std::optional<QChar> Mnemonic(const QString& text) {
  // For "S&kip it and go on" the "&" is at 1, so the letter is the "k" at 2. Lower case makes
  // "&Make" and a later "s&mooth" count as the same letter, as Alt does. A text that ends in "&"
  // has no letter after it and gives none.
  const qsizetype at = text.indexOf(u'&');
  if (at < 0 || at + 1 >= text.size()) return std::nullopt;
  return text.at(at + 1).toLower();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot named with _data fills
// the table for the slot without it. No test may count on what another one stored, since init()
// runs before each function and each row.
class PreferencesTest : public QObject {
  Q_OBJECT

 private slots:
  // A QSettings made without arguments picks its file from these two names, so they have to be set
  // before the first one is made, which happens in this function.
  void initTestCase() {
    // As main() names the program.
    QCoreApplication::setOrganizationName(u"Lumora"_s);
    QCoreApplication::setApplicationName(u"Lumora"_s);
    // init() clears and deletes the settings file, so this makes sure it is the test folder's and
    // not the user's own. When a check in initTestCase() fails, Qt Test runs none of the test
    // functions.
    QVERIFY2(ConfigFolder().contains(u"qttest"_s), qPrintable(ConfigFolder()));
    // The tests write and look for the file by this path while the program goes through QSettings;
    // both have to mean the same file or the file tests would prove nothing.
    QCOMPARE(QSettings().fileName(), PreferencesFile());
  }
  void init() {
    // The values go first, through QSettings, and the file after that: the temporary writes its
    // change as it is destroyed, so the other order could leave an emptied file behind. With the
    // file gone, storedAndReadAgain() can tell that saving made it.
    QSettings().clear();
    QFile::remove(PreferencesFile());
  }

  // The texts are compared with their "&", because keyboard() presses these very letters: moving
  // one in the dialog means changing both tests.
  void dialogShowsTheOptions() {
    PreferencesDialog dialog(Preferences{});
    QCOMPARE(dialog.windowTitle(), u"Preferences"_s);
    QCOMPARE(RemakeEveryBox(&dialog)->text(), u"&Make every picture again"_s);
    QCOMPARE(KeepMetadataBox(&dialog)->text(), u"Keep orientation and colour &profile"_s);
    QCOMPARE(dialog.findChild<QGroupBox*>(u"UnreadableGroup"_s)->title(),
             u"When a picture cannot be read:"_s);
    QCOMPARE(Choice(&dialog, u"StopTheRunButton"_s)->text(), u"&Stop the run"_s);
    QCOMPARE(Choice(&dialog, u"SkipThemButton"_s)->text(), u"S&kip it and go on"_s);
    QCOMPARE(dialog.findChild<QGroupBox*>(u"ThumbnailsGroup"_s)->title(), u"Thumbnails"_s);
    QCOMPARE(Choice(&dialog, u"StretchButton"_s)->text(), u"S&tretch to W x H"_s);
    QCOMPARE(Choice(&dialog, u"CropButton"_s)->text(), u"C&rop to fill W x H"_s);
    QCOMPARE(Choice(&dialog, u"FitButton"_s)->text(), u"&Fit inside W x H"_s);
    QCOMPARE(SmoothThumbnailsBox(&dialog)->text(), u"Smoot&h thumbnails"_s);
    QCOMPARE(dialog.findChild<QGroupBox*>(u"FromFoldersGroup"_s)->title(),
             u"From a folder, add:"_s);
    QCOMPARE(Choice(&dialog, u"EveryPictureButton"_s)->text(), u"&Every picture"_s);
    QCOMPARE(Choice(&dialog, u"OnlyJpgButton"_s)->text(), u"Only *.&JPG files"_s);
    QVERIFY(DialogButton(&dialog, QDialogButtonBox::Ok));
    QVERIFY(DialogButton(&dialog, QDialogButtonBox::Cancel));
  }

  // The controls show what the dialog is given and give back what they show.
  void controlsFollowThePreferences_data() {
    // storedAndReadAgain_data() uses these rows too, so a row added here is checked against the
    // dialog and against the file.
    QTest::addColumn<Preferences>("preferences");
    QTest::newRow("defaults: only what changed, stop, metadata") << Preferences{};
    QTest::newRow("remake, stop, metadata")
        << Preferences{true, UnreadablePictures::StopTheRun, true};
    QTest::newRow("only what changed, skip, metadata")
        << Preferences{false, UnreadablePictures::SkipThem, true};
    QTest::newRow("only what changed, stop, no metadata")
        << Preferences{false, UnreadablePictures::StopTheRun, false};
    QTest::newRow("stretched smooth thumbnails")
        << WithThumbnails(ThumbnailShape::Stretch, true);
    QTest::newRow("cropped thumbnails") << WithThumbnails(ThumbnailShape::Crop, false);
    QTest::newRow("fitted thumbnails") << WithThumbnails(ThumbnailShape::Fit, false);
    QTest::newRow("fitted smooth thumbnails") << WithThumbnails(ThumbnailShape::Fit, true);
    Preferences album;
    album.albumPages = true;
    // The title holds spaces, angle brackets and an ampersand, which have to come back unchanged
    // from the edit field and, in storedAndReadAgain(), from the settings file.
    album.albumTitle = u"Leto <2026> & more"_s;
    QTest::newRow("album pages with a title") << album;
    // The one album object is changed from row to row, and each row keeps a copy of it as it
    // stands then. The changes add up: the two caption rows at the end still have no title and a
    // viewSize of 0.
    album.albumTitle.clear();
    QTest::newRow("album pages titled by their folder") << album;
    album.viewSize = 1600;
    QTest::newRow("album pages with smaller view copies") << album;
    album.viewSize = 0;
    QTest::newRow("album pages without view copies") << album;
    album.captions = CaptionSource::FileName;
    QTest::newRow("album pages captioned by file names") << album;
    album.captions = CaptionSource::None;
    QTest::newRow("album pages without captions") << album;
    // A new object, because album by now carries album pages and other changes that this row must
    // not have.
    Preferences onlyJpg;
    onlyJpg.fromFolders = FolderPictures::JpgOnly;
    QTest::newRow("only *.JPG from folders") << onlyJpg;
    QTest::newRow("remake, skip, no metadata, cropped smooth thumbnails, only *.JPG") << kChanged;
  }
  void controlsFollowThePreferences() {
    QFETCH(Preferences, preferences);
    // The dialog is not shown: checked states, texts and isEnabled() can be read without a window,
    // so this test needs no focus or waiting.
    PreferencesDialog dialog(preferences);
    QCOMPARE(RemakeEveryBox(&dialog)->isChecked(), preferences.remakeEvery);
    QCOMPARE(KeepMetadataBox(&dialog)->isChecked(), preferences.keepMetadata);
    const bool skip = preferences.unreadable == UnreadablePictures::SkipThem;
    QCOMPARE(Choice(&dialog, u"SkipThemButton"_s)->isChecked(), skip);
    QCOMPARE(Choice(&dialog, u"StopTheRunButton"_s)->isChecked(), !skip);
    // Going through the whole table checks that the wanted shape is chosen and also that the other
    // two are not.
    for (const auto& [shape, name] : kShapeButtons)
      QCOMPARE(Choice(&dialog, name)->isChecked(), shape == preferences.thumbnailStyle.shape);
    QCOMPARE(SmoothThumbnailsBox(&dialog)->isChecked(), preferences.thumbnailStyle.smooth);
    QCOMPARE(Choice(&dialog, u"AlbumPagesButton"_s)->isChecked(), preferences.albumPages);
    QCOMPARE(Choice(&dialog, u"EditPageButton"_s)->isChecked(), !preferences.albumPages);
    QCOMPARE(AlbumTitleEdit(&dialog)->text(), preferences.albumTitle);
    // Title, view size and captions can be edited with album pages alone, yet they show their
    // values in either state.
    QCOMPARE(AlbumTitleEdit(&dialog)->isEnabled(), preferences.albumPages);
    QCOMPARE(ViewSizeBox(&dialog)->value(), preferences.viewSize);
    QCOMPARE(ViewSizeBox(&dialog)->isEnabled(), preferences.albumPages);
    // The box is read by the data of its current item, which is the number of the CaptionSource,
    // and not by its row or its translated text.
    QCOMPARE(CaptionsBox(&dialog)->currentData().toInt(), static_cast<int>(preferences.captions));
    QCOMPARE(CaptionsBox(&dialog)->isEnabled(), preferences.albumPages);
    const bool onlyJpg = preferences.fromFolders == FolderPictures::JpgOnly;
    QCOMPARE(Choice(&dialog, u"OnlyJpgButton"_s)->isChecked(), onlyJpg);
    QCOMPARE(Choice(&dialog, u"EveryPictureButton"_s)->isChecked(), !onlyJpg);
    // The whole value is compared at the end, so a field added to Preferences and its comparison
    // but not to the dialog fails here as soon as a row sets it.
    QVERIFY(dialog.preferences() == preferences);
  }

  void defaultsAreTheRunsOwn() {
    const GallerySettings run;
    QVERIFY(!run.remakeEvery);
    QCOMPARE(run.unreadable, UnreadablePictures::StopTheRun);
    QVERIFY(run.keepMetadata);
    QCOMPARE(run.thumbnailStyle.shape, ThumbnailShape::Stretch);
    QVERIFY(!run.thumbnailStyle.smooth);
    QCOMPARE(Preferences{}.fromFolders, FolderPictures::Every);  // not the run's: the list's
    // This holds because init() has just removed the file; it shows that reading without a file
    // gives the defaults and not an error.
    QVERIFY(LoadPreferences() == Preferences{});                 // nothing stored yet
    // The unnamed LumoraWindows lives to the end of the whole expression, so the settings are
    // still there while Follows() reads them.
    QVERIFY(Follows(LumoraWindows().mainWindow().generatePage().settings(), Preferences{}));
  }

  // Alt and the underlined letter choose; Tab goes down the dialog; Enter is OK.
  void keyboard() {
    PreferencesDialog dialog(Preferences{});
    dialog.show();
    dialog.activateWindow();
    // Focus and Alt letters work in the active window, so nothing may be pressed before the window
    // system has made this one active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), RemakeEveryBox(&dialog));

    // A mnemonic presses its button as a click does, drawn down for a moment first.
    QTest::keyClick(&dialog, Qt::Key_K, Qt::AltModifier);
    // The check is repeated for a while, because the button changes its state when its short press
    // animation ends and not within keyClick().
    QTRY_VERIFY(Choice(&dialog, u"SkipThemButton"_s)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(RemakeEveryBox(&dialog)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(Choice(&dialog, u"StopTheRunButton"_s)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(!KeepMetadataBox(&dialog)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(Choice(&dialog, u"CropButton"_s)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(Choice(&dialog, u"FitButton"_s)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(SmoothThumbnailsBox(&dialog)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(Choice(&dialog, u"StretchButton"_s)->isChecked());
    // The shapes exclude one another: Alt+T has to release "Fit inside", chosen two steps before,
    // as well as choose "Stretch".
    QVERIFY(!Choice(&dialog, u"FitButton"_s)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_J, Qt::AltModifier);
    QTRY_VERIFY(Choice(&dialog, u"OnlyJpgButton"_s)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(Choice(&dialog, u"EveryPictureButton"_s)->isChecked());
    QVERIFY(!Choice(&dialog, u"OnlyJpgButton"_s)->isChecked());

    // Tab stops once in each group of choices, on the chosen one.
    RemakeEveryBox(&dialog)->setFocus();
    // The stops depend on the keys pressed above, which ended on "Stop the run", "Stretch" and
    // "Every picture". The album's title, view size and captions are missing because they are
    // disabled while the Edit page's page is chosen. The last entry is the starting box, so the
    // round closes.
    const QList<QWidget*> order{KeepMetadataBox(&dialog),
                                Choice(&dialog, u"StopTheRunButton"_s),
                                Choice(&dialog, u"StretchButton"_s),
                                SmoothThumbnailsBox(&dialog),
                                Choice(&dialog, u"EditPageButton"_s),
                                Choice(&dialog, u"EveryPictureButton"_s),
                                DialogButton(&dialog, QDialogButtonBox::Ok),
                                DialogButton(&dialog, QDialogButtonBox::Cancel),
                                RemakeEveryBox(&dialog)};
    // Each Tab goes to the widget that has the focus at that moment, as a real key press would,
    // and one wrong stop fails the test right there.
    for (QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    // The focus is back on a check box, which has no use for Enter, so the key goes on to the
    // dialog and presses its default button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  // Each control's underlined letter is its own, in every language.
  void noTwoControlsShareALetter_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << u"en_GB"_s;
    QTest::newRow("Slovak") << u"sk_SK"_s;
  }
  void noTwoControlsShareALetter() {
    QFETCH(QString, locale);
    // Made before the dialog and kept to the end of the test, since the dialog's texts are to be
    // in this language from the moment it is built.
    const Translations translations{QLocale(locale)};
    PreferencesDialog dialog(Preferences{});
    // The search for shared letters further down skips a control without a letter, so a
    // translation that lost its "&" would pass it. This loop therefore asks for a letter on each
    // of these controls.
    for (const QString& name :
         {u"RemakeEveryBox"_s, u"KeepMetadataBox"_s, u"StopTheRunButton"_s, u"SkipThemButton"_s,
          u"StretchButton"_s, u"CropButton"_s, u"FitButton"_s, u"SmoothThumbnailsBox"_s,
          u"EveryPictureButton"_s, u"OnlyJpgButton"_s, u"EditPageButton"_s, u"AlbumPagesButton"_s})
      QVERIFY2(Mnemonic(dialog.findChild<QAbstractButton*>(name)->text()), qPrintable(name));
    // OK and Cancel included, where the platform's texts give them letters.
    QMap<QChar, QString> owners;
    // Collects the letters seen so far with their texts. If "S&tretch" has entered "t", a later
    // "S&top" finds it taken, and the message shows both texts.
    for (const QAbstractButton* control : dialog.findChildren<QAbstractButton*>()) {
      const std::optional<QChar> letter = Mnemonic(control->text());
      if (!letter) continue;
      QVERIFY2(!owners.contains(*letter),
               qPrintable(owners.value(*letter) + u" and "_s + control->text()));
      owners.insert(*letter, control->text());
    }
  }

  // Goes through the album group by keyboard alone, in one session, so each step starts from what
  // the step before left in the dialog.
  void albumPagesChoice() {
    PreferencesDialog dialog(Preferences{});
    QCOMPARE(dialog.findChild<QGroupBox*>(u"GalleryPageGroup"_s)->title(), u"Gallery page:"_s);
    QCOMPARE(Choice(&dialog, u"EditPageButton"_s)->text(), u"The page from the E&dit page"_s);
    QCOMPARE(Choice(&dialog, u"AlbumPagesButton"_s)->text(), u"&Album pages made by the run"_s);
    auto* label = dialog.findChild<QLabel*>(u"AlbumTitleLabel"_s);
    QCOMPARE(label->text(), u"Album tit&le:"_s);
    // The label's letter moves the focus to its buddy. Without the buddy Alt+L would do nothing,
    // although the label would still show an underlined letter.
    QCOMPARE(label->buddy(), AlbumTitleEdit(&dialog));
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Choosing album pages offers the title and fitted thumbnails, which keep the rows'
    // proportions; the shape can still be changed.
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(Choice(&dialog, u"AlbumPagesButton"_s)->isChecked());
    QVERIFY(AlbumTitleEdit(&dialog)->isEnabled());
    // The dialog was given the defaults, with "Stretch" chosen, so "Fit" can only have come from
    // choosing album pages.
    QVERIFY(Choice(&dialog, u"FitButton"_s)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), AlbumTitleEdit(&dialog));
    QTest::keyClicks(AlbumTitleEdit(&dialog), u"Holiday"_s);
    QTest::keyClick(&dialog, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(ViewSizeBox(&dialog)->hasFocus());
    // The box already holds the default size; with its digits selected the typed 1024 replaces
    // them and is not added to them.
    ViewSizeBox(&dialog)->selectAll();
    QTest::keyClicks(ViewSizeBox(&dialog), u"1024"_s);
    QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
    // A shape picked after album pages has to stay, which the comparison with expected confirms
    // further down.
    QTRY_VERIFY(Choice(&dialog, u"CropButton"_s)->isChecked());
    // The captions: the photos' own, the file names, or none, chosen from the keyboard.
    auto* captionsLabel = dialog.findChild<QLabel*>(u"CaptionsLabel"_s);
    QCOMPARE(captionsLabel->text(), u"Capt&ions:"_s);
    QCOMPARE(captionsLabel->buddy(), CaptionsBox(&dialog));
    QCOMPARE(CaptionsBox(&dialog)->count(), 3);
    QCOMPARE(CaptionsBox(&dialog)->itemText(0), u"The photos' own"_s);
    QCOMPARE(CaptionsBox(&dialog)->itemText(1), u"File names"_s);
    QCOMPARE(CaptionsBox(&dialog)->itemText(2), u"None"_s);
    QTest::keyClick(&dialog, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), CaptionsBox(&dialog));
    // Down moves the closed box from its first entry to its second, "File names", without opening
    // the list.
    QTest::keyClick(CaptionsBox(&dialog), Qt::Key_Down);
    QCOMPARE(CaptionsBox(&dialog)->currentText(), u"File names"_s);
    // Built from the defaults with just the five values chosen above, so the comparison also shows
    // that the keys changed nothing else.
    Preferences expected;
    expected.albumPages = true;
    expected.albumTitle = u"Holiday"_s;
    expected.viewSize = 1024;
    expected.captions = CaptionSource::FileName;
    expected.thumbnailStyle.shape = ThumbnailShape::Crop;
    QVERIFY(dialog.preferences() == expected);
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(Choice(&dialog, u"EditPageButton"_s)->isChecked());
    // Going back to the Edit page's page closes the three album fields again, not just when the
    // dialog is first built.
    QVERIFY(!AlbumTitleEdit(&dialog)->isEnabled());
    QVERIFY(!ViewSizeBox(&dialog)->isEnabled());
    QVERIFY(!CaptionsBox(&dialog)->isEnabled());
  }

  // The run's settings: album pages with their title, made by the run, thumbnails at twice
  // their size; the Edit page's page without.
  void albumPagesReachTheRun() {
    Preferences preferences;
    preferences.albumPages = true;
    preferences.albumTitle = u"Dovolenka"_s;
    // The same settings object goes through each call below, so ApplyPreferences() has to
    // overwrite what an earlier call left and not merely add to it.
    GallerySettings settings;
    ApplyPreferences(preferences, settings);
    QVERIFY(settings.album);
    QCOMPARE(QString::fromStdString(settings.album->title), u"Dovolenka"_s);
    // viewSize was not set, so 2048 is the default arriving at the run.
    QCOMPARE(settings.album->viewSize, 2048);
    QCOMPARE(settings.thumbnailDensity, 2);
    preferences.viewSize = 0;
    ApplyPreferences(preferences, settings);
    // A size of 0 is a choice of its own, meaning no view copies: the album stays, and the 0 must
    // not be taken for "not set" and turned back into 2048.
    QCOMPARE(settings.album->viewSize, 0);
    QCOMPARE(settings.album->captions, CaptionSource::Metadata);
    preferences.captions = CaptionSource::None;
    ApplyPreferences(preferences, settings);
    QCOMPARE(settings.album->captions, CaptionSource::None);
    CheckAlbumAssets(settings.album->assetsFolder);  // throws when the files are not there
    preferences.albumPages = false;
    ApplyPreferences(preferences, settings);
    // The album set by the earlier calls has to go and the density has to fall from 2 to 1;
    // otherwise a run for the Edit page's page would still make the larger thumbnails.
    QVERIFY(!settings.album);
    QCOMPARE(settings.thumbnailDensity, 1);
  }

  // The album's letters are their own among the dialog's, in every language.
  void albumLettersAreTheirOwn_data() { noTwoControlsShareALetter_data(); }
  void albumLettersAreTheirOwn() {
    QFETCH(QString, locale);
    const Translations translations{QLocale(locale)};
    PreferencesDialog dialog(Preferences{});
    QMap<QChar, QString> owners;
    // Labels take letters too, for the fields beside them, but they are not buttons, so
    // noTwoControlsShareALetter() does not see them. They go into the list first: the checks at
    // the end rely on the title's label at 0 and the view size's at 1.
    QStringList texts{dialog.findChild<QLabel*>(u"AlbumTitleLabel"_s)->text(),
                      dialog.findChild<QLabel*>(u"ViewSizeLabel"_s)->text(),
                      dialog.findChild<QLabel*>(u"CaptionsLabel"_s)->text()};
    for (const QAbstractButton* control : dialog.findChildren<QAbstractButton*>())
      texts << control->text();
    // Labels and buttons share one map, so a label that takes a button's letter is found just as
    // two buttons with one letter are.
    for (const QString& text : texts) {
      const std::optional<QChar> letter = Mnemonic(text);
      if (!letter) continue;
      QVERIFY2(!owners.contains(*letter), qPrintable(owners.value(*letter) + u" and "_s + text));
      owners.insert(*letter, text);
    }
    for (const QString& name : {u"EditPageButton"_s, u"AlbumPagesButton"_s})
      QVERIFY2(Mnemonic(Choice(&dialog, name)->text()), qPrintable(name));
    QVERIFY(Mnemonic(texts.at(0)));
    QVERIFY(Mnemonic(texts.at(1)));
  }

  void storedAndReadAgain_data() { controlsFollowThePreferences_data(); }
  void storedAndReadAgain() {
    QFETCH(Preferences, preferences);
    SavePreferences(preferences);
    // This holds for the row of defaults too: saving has to write the file even when no value
    // differs from its default.
    QVERIFY(QFile::exists(PreferencesFile()));
    QVERIFY(LoadPreferences() == preferences);
  }

  // The file as a person may have edited it: what the program does not know is the default.
  void readFromTheFile_data() {
    // Each row gives the raw text of the file and what reading it must yield, which pins down the
    // section names, the keys and the words used for the values. Renaming one of them in the
    // program would make files already written lose that choice.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Preferences>("preferences");
    QTest::newRow("empty") << QByteArray() << Preferences{};
    QTest::newRow("all set") << QByteArray(
                                    "[run]\nremakeEveryPicture=true\n"
                                    "unreadablePictures=skip\n"
                                    "keepOrientationAndColourProfile=false\n"
                                    "thumbnailShape=crop\n"
                                    "smoothThumbnails=true\n"
                                    "[add]\nfromFolders=jpg\n")
                             << kChanged;
    // The default of each option is written out, which shows that "stop", "stretch" and "all" are
    // known words. It cannot be told from a file that is ignored, so "all set" above goes with it.
    QTest::newRow("all set back") << QByteArray(
                                         "[run]\nremakeEveryPicture=false\n"
                                         "unreadablePictures=stop\n"
                                         "keepOrientationAndColourProfile=true\n"
                                         "thumbnailShape=stretch\n"
                                         "smoothThumbnails=false\n"
                                         "[add]\nfromFolders=all\n")
                                  << Preferences{};
    QTest::newRow("fitted thumbnails")
        << QByteArray("[run]\nthumbnailShape=fit\n") << WithThumbnails(ThumbnailShape::Fit, false);
    // The numbers matter here: keepOrientationAndColourProfile=0 still gives true and
    // smoothThumbnails=1 still gives false, because just the words "true" and "false" count.
    // QVariant's own conversion to bool would take both numbers.
    QTest::newRow("unknown values") << QByteArray(
                                           "[run]\nremakeEveryPicture=yes please\n"
                                           "unreadablePictures=sometimes\n"
                                           "keepOrientationAndColourProfile=0\n"
                                           "thumbnailShape=square\n"
                                           "smoothThumbnails=1\n"
                                           "[add]\nfromFolders=some\n")
                                    << Preferences{};
    Preferences album;
    album.albumPages = true;
    album.albumTitle = u"Leto"_s;
    QTest::newRow("album pages") << QByteArray("[page]\ngalleryPage=album\nalbumTitle=Leto\n")
                                 << album;
    // The size is read although the file does not ask for album pages, so the value is kept for
    // when they are chosen.
    Preferences smallViews;
    smallViews.viewSize = 1024;
    QTest::newRow("view copies' size")
        << QByteArray("[page]\nviewCopiesLongestSide=1024\n") << smallViews;
    // A number out of range gives the default and is not moved to the nearest allowed one: 65501
    // and -1 both end as 2048. A word and a fraction are refused in the same way.
    for (const char* size : {"65501", "-1", "big", "2048.5"})
      QTest::addRow("view copies' size %s", size)
          << QByteArray("[page]\nviewCopiesLongestSide=") + size + "\n"
          << Preferences{};
    // Goes on with the album of the row above, so album pages and the title "Leto" are expected as
    // well.
    album.captions = CaptionSource::FileName;
    QTest::newRow("album pages captioned by file names")
        << QByteArray("[page]\ngalleryPage=album\nalbumTitle=Leto\ncaptions=filename\n") << album;
    // The words are compared letter for letter, capitals included: "filename" in the row before is
    // known, "Filename" is not. The three rows after it hold the same for other keys.
    QTest::newRow("captions in other letters")
        << QByteArray("[page]\ncaptions=Filename\n") << Preferences{};
    QTest::newRow("a gallery page unknown")
        << QByteArray("[page]\ngalleryPage=Album\n") << Preferences{};
    QTest::newRow("a shape in other letters")
        << QByteArray("[run]\nthumbnailShape=Crop\n") << Preferences{};
    QTest::newRow("a folder choice in other letters")
        << QByteArray("[add]\nfromFolders=JPG\n") << Preferences{};
    // The key is a known one but stands in the wrong section, so it must not count.
    QTest::newRow("other sections only")
        << QByteArray("[window]\nremakeEveryPicture=true\n") << Preferences{};
    // The length is given because the bytes end in two zeros; without it QByteArray would stop at
    // the first of them and hold 8 bytes, not 10.
    QTest::newRow("not a settings file")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << Preferences{};
  }
  void readFromTheFile() {
    QFETCH(QByteArray, text);
    QFETCH(Preferences, preferences);
    // The text is written past QSettings, as an editor would do it, so LoadPreferences() has to
    // take it from the file and not from values remembered from an earlier row.
    QVERIFY(WriteTextFile(PreferencesFile(), text));
    QVERIFY(LoadPreferences() == preferences);
  }

  void menuOpensTheDialogAndOkAppliesAndStores() {
    LumoraWindows windows;
    auto* action = windows.mainWindow().findChild<QAction*>(u"Nadstavenia1"_s);
    // The dialog has no event loop of its own, so trigger() returns with it open and the test can
    // go on to click in it.
    action->trigger();
    // The dialog deletes itself once closed; the QPointer turns null then, which is how the test
    // sees it go.
    QPointer<PreferencesDialog> dialog = windows.mainWindow().findChild<PreferencesDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);  // without a loop of its own

    // With nothing stored the dialog opens with the defaults, so one click on each check box turns
    // it over and the result is kChanged. Were the store not empty, the same clicks would give
    // something else.
    RemakeEveryBox(dialog)->click();
    Choice(dialog, u"SkipThemButton"_s)->click();
    KeepMetadataBox(dialog)->click();
    Choice(dialog, u"CropButton"_s)->click();
    SmoothThumbnailsBox(dialog)->click();
    Choice(dialog, u"OnlyJpgButton"_s)->click();
    DialogButton(dialog, QDialogButtonBox::Ok)->click();

    // Deletion waits for the event loop, which the repeated check keeps running.
    QTRY_VERIFY(!dialog);
    QVERIFY(Follows(windows.mainWindow().generatePage().settings(), kChanged));
    QVERIFY(SmoothPreview(windows));
    QVERIFY(LoadPreferences() == kChanged);
    // Read again as the program starts, and shown in the dialog.
    LumoraWindows next;
    QVERIFY(Follows(next.mainWindow().generatePage().settings(), kChanged));
    QVERIFY(SmoothPreview(next));
    next.mainWindow().findChild<QAction*>(u"Nadstavenia1"_s)->trigger();
    QVERIFY(next.mainWindow().findChild<PreferencesDialog*>()->preferences() == kChanged);
  }

  void cancelKeepsWhatWasThere() {
    // Stored before the windows are made, because they read the file as they start. Values other
    // than the defaults let the test tell "kept" from "reset".
    SavePreferences(kChanged);
    LumoraWindows windows;
    windows.mainWindow().findChild<QAction*>(u"Nadstavenia1"_s)->trigger();
    QPointer<PreferencesDialog> dialog = windows.mainWindow().findChild<PreferencesDialog*>();
    // The clicks turn each of the six options away from kChanged, so a single one that got through
    // in spite of Cancel would show in the settings or in the file.
    RemakeEveryBox(dialog)->click();
    Choice(dialog, u"StopTheRunButton"_s)->click();
    KeepMetadataBox(dialog)->click();
    Choice(dialog, u"FitButton"_s)->click();
    SmoothThumbnailsBox(dialog)->click();
    Choice(dialog, u"EveryPictureButton"_s)->click();
    DialogButton(dialog, QDialogButtonBox::Cancel)->click();

    QTRY_VERIFY(!dialog);
    QVERIFY(Follows(windows.mainWindow().generatePage().settings(), kChanged));
    QVERIFY(LoadPreferences() == kChanged);
  }

  // The configuration folder cannot take the file: the error box names it, and the run
  // follows the choice all the same for this session.
  void preferencesThatCannotBeStored() {
    // The folder has to go before a file can take its name. With a plain file there, neither the
    // folder nor the settings file in it can be made, and this works whatever rights the user
    // running the test has.
    QVERIFY(QDir(ConfigFolder() + u"/Lumora"_s).removeRecursively());
    QVERIFY(WriteTextFile(ConfigFolder() + u"/Lumora"_s, "a file where the folder should be"));
    LumoraWindows windows;
    // In place before OK is pressed, so that the error box ends up in its list for the checks
    // below.
    CapturedBoxes boxes;
    windows.mainWindow().findChild<QAction*>(u"Nadstavenia1"_s)->trigger();
    QPointer<PreferencesDialog> dialog = windows.mainWindow().findChild<PreferencesDialog*>();
    RemakeEveryBox(dialog)->click();
    DialogButton(dialog, QDialogButtonBox::Ok)->click();

    // Comparing the whole list also shows that there was one box and no second.
    QCOMPARE(boxes.texts(), QStringList{u"Cannot write file "_s + PreferencesFile() + u'.'});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QVERIFY(windows.mainWindow().generatePage().settings().remakeEvery);
    // Frees the name again: while the file stands there, the folder cannot be made and nothing can
    // be stored by a later run of the tests.
    QVERIFY(QFile::remove(ConfigFolder() + u"/Lumora"_s));
  }
};

}  // namespace lumora::test

// The class with Q_OBJECT is defined in a .cpp, so the code moc makes for it has to be included
// after the class, as is done on the next line.
LUMORA_UI_TEST_MAIN(lumora::test::PreferencesTest)
#include "preferences_test.moc"
