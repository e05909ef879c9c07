// The windows' run on a folder of photos from two cameras and a phone, their dates and
// captions written by exiftool: the gallery list sorted by date taken from its menu, then
// album pages made from it, in the order the photos were taken, each thumbnail with its
// photo's own caption, escaped, as alt text and title. These need the reader of the photos'
// descriptions (XMP, IPTC, EXIF; a HEIC's blocks) and a HEIC's EXIF date.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>

#include "captioned_photos.h"
#include "gallery_list_window.h"
#include "generate_page.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "preferences.h"
#include "qt_text.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {

class AlbumCaptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The photos without an offset from UTC are taken in the computer's zone.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }

  void albumOfTheListSortedByDateTaken() {
    QTemporaryDir sources, output;
    QVERIFY(sources.isValid() && output.isValid());
    std::string error;
    QVERIFY2(WriteCaptionedPhotos(ToPath(sources.path()), error), error.c_str());
    LumoraWindows windows;
    AddFolderToGallery(windows.galleryList(), FolderPictures::Every, ToPath(sources.path()));
    QCOMPARE(windows.galleryList().ImageEntries().size(), CaptionedPhotosByDate().size());

    GalleryListWindow& listWindow = windows.galleryListWindow();
    QSignalSpy sorted(&listWindow, &GalleryListWindow::sortFinished);
    listWindow.findChild<QMenu*>(u"PopupMenu2"_s)->actions().first()->trigger();  // by date
    QVERIFY(sorted.wait());

    Preferences preferences;
    preferences.albumPages = true;
    preferences.thumbnailStyle.shape = ThumbnailShape::Fit;
    windows.mainWindow().generatePage().setPreferences(preferences);
    const QString destination = output.filePath(u"album"_s);
    windows.mainWindow()
        .generatePage()
        .findChild<QLineEdit*>(u"LabeledEdit1"_s)
        ->setText(destination);
    CapturedBoxes boxes;
    ScriptedFileNames noPage;
    QTest::mouseClick(windows.mainWindow().generatePage().findChild<QPushButton*>(u"Button1"_s),
                      Qt::LeftButton);
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));

    QFile page(destination + u"/index.html"_s);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const std::string html = page.readAll().toStdString();
    const std::vector<AlbumCell> cells = AlbumCells(html);
    const std::vector<AlbumCell> expected = ExpectedCells(CaptionedPhotosByDate());
    QCOMPARE(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      QCOMPARE(FromUtf8(cells[i].altText), FromUtf8(expected[i].altText));
      QCOMPARE(FromUtf8(cells[i].title), FromUtf8(expected[i].title));
      QCOMPARE(FromUtf8(cells[i].taken), FromUtf8(expected[i].taken));
    }
    QVERIFY(html.find("<script>alert") == std::string::npos);
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::AlbumCaptionsTest)
#include "album_captions_test.moc"
