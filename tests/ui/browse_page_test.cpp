// The Browse page: the folder tree and the file list, the tool bar's commands, the picture
// preview, "File" > "Open ...", and files dropped on the gallery-list window. Each test
// works in a folder tree of its own.

#include "browse_page.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QColorSpace>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImageReader>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "file_system.h"
#include "gallery_list_window.h"
#include "jpeg_codec.h"
#include "language.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "picture_metadata.h"
#include "preferences.h"
#include "preferences_dialog.h"
#include "preview_cache.h"
#include "preview_fit.h"
#include "preview_surface.h"
#include "qt_text.h"
#include "shell_list_view.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

const QColor kRed(200, 30, 30);
const QColor kBlue(30, 30, 200);

void WriteSolidJpeg(const QString& path, int width, int height, const QColor& color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  QVERIFY2(image.save(path, "JPEG", 95), qPrintable(path));
}

// Writes another picture over `path` in place (the same file) and dates it a second later
// than the one before: a file changed within the clock's step keeps its time, which no
// test should depend on.
void RewriteSolidJpeg(const QString& path, int width, int height, const QColor& color) {
  const QDateTime before = QFileInfo(path).lastModified();
  WriteSolidJpeg(path, width, height, color);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime));
}

// Writes `shown` stored as `metadata.orientation` says (so that it shows as `shown`), tagged
// with `metadata`, by the program's encoder.
void WriteTaggedJpeg(const QString& path, const QImage& shown, const PictureMetadata& metadata) {
  const QImage upright = shown.convertToFormat(QImage::Format_RGB888);
  const PictureSize stored =
      StoredSize({upright.width(), upright.height()}, metadata.orientation);
  QImage raster(stored.width, stored.height, QImage::Format_RGB888);
  // Where EXIF puts the stored pixel (sx, sy) shown at (x, y) of a w x h picture.
  const int w = upright.width(), h = upright.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x, sy = y;
      switch (metadata.orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y, sy = x; break;
        case 6: sx = y, sy = w - 1 - x; break;
        case 7: sx = h - 1 - y, sy = w - 1 - x; break;
        case 8: sx = h - 1 - y, sy = x; break;
      }
      raster.setPixel(sx, sy, upright.pixel(x, y));
    }
  TempFile out(ToPath(path));
  JpegEncoder encoder;
  encoder.Start(out, raster.width(), raster.height(), metadata);
  for (int y = 0; y < raster.height(); ++y) encoder.WriteRow(raster.constScanLine(y));
  encoder.Finish();
  out.Commit();
}

// Four quadrants of clearly different colours: a picture turned or mirrored the wrong way
// does not have them where they belong.
const QColor kQuadrants[4] = {QColor(200, 30, 30), QColor(30, 180, 40), QColor(30, 30, 200),
                              QColor(230, 220, 40)};
QImage Quadrants(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixelColor(x, y, kQuadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
  return image;
}

void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
  file.write(text);
}

bool Near(QRgb pixel, const QColor& color) {
  return qAbs(qRed(pixel) - color.red()) < 12 && qAbs(qGreen(pixel) - color.green()) < 12 &&
         qAbs(qBlue(pixel) - color.blue()) < 12;
}

// Where a picture of `picture` pixels goes in a preview area of `area` pixels, and the
// status text that goes with it.
QRect ExpectedRect(QSize area, QSize picture) {
  const double c = FitScale(area.width(), picture.width(), area.height(), picture.height()).divisor;
  const PreviewRectangle r =
      PreviewRect(area.width(), area.height(), picture.width(), picture.height(), c);
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QString ExpectedStatus(QSize area, QSize picture) {
  return FromUtf8(
      FitScale(area.width(), picture.width(), area.height(), picture.height()).statusText);
}

}  // namespace

// Takes the files the desktop would open.
class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

class BrowsePageTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    SaveBrowseFolder({});  // every test starts as a first start
    StartWindows();
  }
  void cleanup() {
    windows_.reset();
    root_.reset();
  }

  // The first start opens the pictures folder when there is one, else the home folder.
  void startsInThePicturesFolderElseHome_data() {
    QTest::addColumn<bool>("picturesFolder");
    QTest::newRow("no pictures folder") << false;
    QTest::newRow("pictures folder") << true;
  }
  void startsInThePicturesFolderElseHome() {
    QFETCH(bool, picturesFolder);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QVERIFY(pictures.startsWith(QDir::homePath() + u'/'));
    if (picturesFolder) QVERIFY(QDir().mkpath(pictures));
    const auto removePictures = qScopeGuard([&] { QDir(pictures).removeRecursively(); });
    StartWindows();
    const QString expected = picturesFolder ? pictures : QDir::homePath();

    auto* tree = page_->findChild<QTreeView*>(u"ShellTreeView1"_s);
    QVERIFY(tree);
    auto* treeModel = static_cast<QFileSystemModel*>(tree->model());
    QCOMPARE(treeModel->filePath(tree->model()->index(0, 0)), u"/"_s);  // from the root
    QCOMPARE(treeModel->filePath(tree->currentIndex()), expected);
    for (QModelIndex open = tree->currentIndex(); open.isValid(); open = open.parent())
      QVERIFY2(tree->isExpanded(open), qPrintable(treeModel->filePath(open)));
    QVERIFY(treeModel->filter() & QDir::AllDirs);
    QVERIFY(!(treeModel->filter() & (QDir::Files | QDir::Hidden)));
    QCOMPARE(list_->folder(), expected);
    QCOMPARE(list_->viewStyle(), ShellListView::ViewStyle::List);
    QVERIFY(windows_->mainWindow().statusText(0).isEmpty());
    QVERIFY(windows_->mainWindow().findChild<QAction*>(u"Otvori1"_s)->isEnabled());
  }

  // The next start opens the folder shown last, or the nearest parent of it that is left,
  // without a box.
  void startsWhereTheLastOneLeft_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("removed");  // before the next start
    QTest::addColumn<QString>("opened");
    QTest::newRow("as left") << u"Trip/Sub1"_s << QString() << u"Trip/Sub1"_s;
    QTest::newRow("folder gone") << u"Trip/Sub1"_s << u"Trip/Sub1"_s << u"Trip"_s;
    QTest::newRow("parents gone too") << u"Trip/Sub1"_s << u"Trip"_s << QString();
  }
  void startsWhereTheLastOneLeft() {
    QFETCH(QString, shown);
    QFETCH(QString, removed);
    QFETCH(QString, opened);
    MakeTrip();
    CapturedBoxes boxes;
    page_->showFolder(Path(shown));
    QCOMPARE(list_->folder(), Path(shown));
    windows_.reset();
    if (!removed.isEmpty()) QVERIFY(QDir(Path(removed)).removeRecursively());

    StartWindows();
    const QString expected = opened.isEmpty() ? root_->path() : Path(opened);
    QCOMPARE(list_->folder(), expected);
    auto* tree = page_->findChild<QTreeView*>(u"ShellTreeView1"_s);
    QCOMPARE(static_cast<QFileSystemModel*>(tree->model())->filePath(tree->currentIndex()),
             expected);
    QVERIFY(boxes.boxes().isEmpty());
  }

  void layoutAndToolBar() {
    for (const QString& name : {u"Splitter1"_s, u"Splitter2"_s, u"Splitter3"_s})
      QVERIFY2(page_->findChild<QSplitter*>(name), qPrintable(name));
    QVERIFY(!page_->findChild<QSplitter*>(u"Splitter3"_s)->isEnabled());
    QVERIFY(page_->findChild<QSplitter*>(u"Splitter1"_s)->isEnabled());

    auto* toolBar = page_->findChild<QToolBar*>(u"ToolBar1"_s);
    QVERIFY(toolBar);
    QStringList names;
    QStringList hints;
    QList<bool> enabled;
    for (QAction* action : toolBar->actions()) {
      QWidget* button = toolBar->widgetForAction(action);
      names.append(button->objectName());
      hints.append(button->toolTip());
      enabled.append(button->isEnabled());
    }
    QCOMPARE(names, (QStringList{u"SpeedButton1"_s, u"SpeedButton2"_s, u"SpeedButton4"_s,
                                 u"SpeedButton3"_s, u"SpeedButton5"_s, u"SpeedButton6"_s,
                                 u"SpeedButton7"_s}));
    const auto key = [](Qt::Key key) -> QString {
      return u" ("_s + QKeySequence(key).toString(QKeySequence::NativeText) + u')';
    };
    QCOMPARE(hints,
             (QStringList{u"Up ..."_s + key(Qt::Key_Backspace), u"Add folder"_s,
                          u"Refresh"_s + key(Qt::Key_F5), u"Delete"_s + key(Qt::Key_Delete),
                          u"Rename"_s, u"View "_s, u"Add to gallery"_s + key(Qt::Key_Insert)}));
    QCOMPARE(enabled, (QList<bool>{true, true, true, false, false, true, false}));

    auto* menu = page_->findChild<QMenu*>(u"PopupMenu1"_s);
    QStringList entries;
    for (QAction* action : menu->actions())
      entries.append(action->objectName() + u'=' + action->text());
    QCOMPARE(entries,
             (QStringList{u"pm0=Icons"_s, u"pm1=Small Icons"_s, u"pm2=Report"_s, u"pm3=List"_s}));
    for (int y : {0, image_->height() - 1})
      QCOMPARE(image_->surface().pixel(image_->width() / 2, y), PreviewSurface::kGray);
  }

  void buttonsFollowTheSelection() {
    WriteText(Path(u"notes.txt"_s), "x");
    ShowFolder(root_->path(), {u"notes.txt"_s});
    auto* deleteButton = Button(u"SpeedButton3"_s);
    const qint64 nothingSelected = deleteButton->icon().cacheKey();
    Select({0});
    QTRY_VERIFY(deleteButton->isEnabled());
    QVERIFY(Button(u"SpeedButton5"_s)->isEnabled());
    QVERIFY(Button(u"SpeedButton7"_s)->isEnabled());
    QVERIFY(deleteButton->icon().cacheKey() != nothingSelected);
    list_->selectionModel()->clear();
    QTRY_VERIFY(!deleteButton->isEnabled());
    QVERIFY(!Button(u"SpeedButton5"_s)->isEnabled());
    QVERIFY(!Button(u"SpeedButton7"_s)->isEnabled());
    QCOMPARE(deleteButton->icon().cacheKey(), nothingSelected);
  }

  void selectingAPictureShowsItsPathAndScale() {
    const QString picture = Path(u"a.JPG"_s);
    WriteSolidJpeg(picture, 640, 480, kRed);
    ShowFolder(root_->path(), {u"a.JPG"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QTRY_COMPARE(Status(0), picture);
    QVERIFY(drawn.wait());
    const QSize area = image_->surface().size();
    QCOMPARE(Status(1), ExpectedStatus(area, QSize(640, 480)));
    CheckPictureAt(ExpectedRect(area, QSize(640, 480)), kRed);
  }

  // The preview takes for a picture what the gallery takes for one: a JPEG under any of its
  // extensions, in any case; not "photojpg", whose last three letters once made it one.
  void picturesAreToldByTheirNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");
    QTest::newRow(".jpeg") << u"a.jpeg"_s << true;
    QTest::newRow(".JFIF") << u"b.JFIF"_s << true;
    QTest::newRow(".Jpe") << u"c.Jpe"_s << true;
    QTest::newRow("no dot") << u"photojpg"_s << false;
  }
  void picturesAreToldByTheirNames() {
    QFETCH(QString, name);
    QFETCH(bool, shown);
    WriteSolidJpeg(Path(name), 64, 48, kRed);
    ShowFolder(root_->path(), {name});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QTRY_COMPARE(Status(0), Path(name));
    if (shown) {
      QVERIFY(drawn.wait());
      QCOMPARE(Status(1), ExpectedStatus(image_->surface().size(), QSize(64, 48)));
    } else {
      QVERIFY(!image_->isDrawing());
      QVERIFY(Status(1).isEmpty());
    }
  }

  // The tree's selection model also reports changes while the tree fills in and sorts itself
  // (seen on a busy machine); the same folder again changes nothing.
  void treeReportingTheSameFolderKeepsTheStatus() {
    WriteText(Path(u"notes.txt"_s), "x");
    ShowFolder(root_->path(), {u"notes.txt"_s});
    Select({0});
    QTRY_COMPARE(Status(0), Path(u"notes.txt"_s));
    auto* tree = page_->findChild<QTreeView*>(u"ShellTreeView1"_s);
    emit tree->selectionModel()->selectionChanged(tree->selectionModel()->selection(), {});
    QCOMPARE(Status(0), Path(u"notes.txt"_s));
    QCOMPARE(list_->folder(), root_->path());
  }

  // A folder or a file that is not a picture leaves the preview as it was, and status panel 1
  // empty; the next picture is drawn on a gray surface.
  void otherItemsLeaveThePreview() {
    WriteSolidJpeg(Path(u"a.jpg"_s), 600, 400, kRed);
    WriteSolidJpeg(Path(u"b.jpg"_s), 40, 30, kBlue);
    WriteText(Path(u"notes.txt"_s), "not a picture");
    QVERIFY(QDir(root_->path()).mkdir(u"sub"_s));
    ShowFolder(root_->path(), {u"sub"_s, u"a.jpg"_s, u"b.jpg"_s, u"notes.txt"_s});
    CapturedBoxes boxes;
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({1});
    QVERIFY(drawn.wait());
    const QImage withA = image_->surface();
    const QString status = Status(1);

    QVERIFY(!status.isEmpty());
    for (int row : {0, 3}) {
      Select({row});
      QTRY_COMPARE(Status(0), list_->selectedPaths().value(0));
      QVERIFY(!image_->isDrawing());
      QCOMPARE(image_->surface(), withA);
      QVERIFY2(Status(1).isEmpty(), qPrintable(Status(1)));  // the size is a's, not theirs
    }

    Select({2});
    QVERIFY(drawn.wait());
    const QSize area = image_->surface().size();
    const QRect aRect = ExpectedRect(area, QSize(600, 400));
    CheckPictureAt(ExpectedRect(area, QSize(40, 30)), kBlue);
    QCOMPARE(image_->surface().pixel(aRect.topLeft() + QPoint(2, 2)), PreviewSurface::kGray);
    QVERIFY(boxes.boxes().isEmpty());
  }

  // A picture chosen with "Open ..." replaces the one shown: it too is drawn on gray.
  void openedPictureIsDrawnOnAGraySurface() {
    WriteSolidJpeg(Path(u"a.jpg"_s), 600, 400, kRed);
    WriteSolidJpeg(Path(u"b.jpg"_s), 40, 30, kBlue);
    ShowFolder(root_->path(), {u"a.jpg"_s, u"b.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());

    ScriptedFileNames fileNames({Path(u"b.jpg"_s)});
    windows_->mainWindow().findChild<QAction*>(u"Otvori1"_s)->trigger();
    QTRY_COMPARE(drawn.count(), 2);  // at once when b was read ahead as a's neighbour
    const QSize area = image_->surface().size();
    CheckPictureAt(ExpectedRect(area, QSize(40, 30)), kBlue);
    const QRect aRect = ExpectedRect(area, QSize(600, 400));
    QCOMPARE(image_->surface().pixel(aRect.topLeft() + QPoint(2, 2)), PreviewSurface::kGray);
  }

  // A picture still being read when another is chosen is dropped.
  void newestPictureWins() {
    WriteSolidJpeg(Path(u"a.jpg"_s), 4000, 3000, kRed);
    WriteSolidJpeg(Path(u"b.jpg"_s), 50, 40, kBlue);
    ShowFolder(root_->path(), {u"a.jpg"_s, u"b.jpg"_s});
    Select({0});
    QTRY_COMPARE(Status(0), Path(u"a.jpg"_s));
    Select({1});
    QTRY_COMPARE(Status(0), Path(u"b.jpg"_s));
    QTRY_VERIFY(!image_->isDrawing());
    const QSize area = image_->surface().size();
    QCOMPARE(Status(1), ExpectedStatus(area, QSize(50, 40)));
    CheckPictureAt(ExpectedRect(area, QSize(50, 40)), kBlue);
    const QRect aRect = ExpectedRect(area, QSize(4000, 3000));
    QCOMPARE(image_->surface().pixel(aRect.topLeft() + QPoint(2, 2)), PreviewSurface::kGray);
  }

  // The main window resized, or the splitter above the preview moved.
  void previewIsFittedAgainAfterAResize_data() {
    QTest::addColumn<bool>("splitter");
    QTest::newRow("window") << false;
    QTest::newRow("Splitter2") << true;
  }
  void previewIsFittedAgainAfterAResize() {
    QFETCH(bool, splitter);
    WriteSolidJpeg(Path(u"wide.jpg"_s), 1600, 600, kRed);
    ShowFolder(root_->path(), {u"wide.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());
    const QSize before = image_->surface().size();
    const QRect rectBefore = ExpectedRect(before, QSize(1600, 600));

    if (splitter) {
      auto* splitter2 = page_->findChild<QSplitter*>(u"Splitter2"_s);
      const QList<int> sizes = splitter2->sizes();
      splitter2->setSizes({sizes[0] + 150, sizes[1] - 150});
    } else {
      windows_->mainWindow().resize(700, 560);
    }
    QVERIFY(drawn.wait());
    const QSize after = image_->surface().size();
    QCOMPARE(after, image_->size());
    QVERIFY(after != before);
    const QRect rectAfter = ExpectedRect(after, QSize(1600, 600));
    QVERIFY(rectAfter != rectBefore);
    CheckPictureAt(rectAfter, kRed);
    QCOMPARE(Status(1), ExpectedStatus(after, QSize(1600, 600)));
    // The preview kept for the old size is dropped; the new one is kept.
    QVERIFY(!image_->cache().contains(PreviewKeyOf(Path(u"wide.jpg"_s), before)));
    QVERIFY(image_->cache().contains(PreviewKeyOf(Path(u"wide.jpg"_s), after)));
  }

  // The preview shows a turned photo upright, fitted and reported at the size it shows at.
  void turnedPictureShowsUpright_data() {
    QTest::addColumn<int>("orientation");
    for (int orientation = 1; orientation <= 8; ++orientation)
      QTest::addRow("orientation %d", orientation) << orientation;
  }
  void turnedPictureShowsUpright() {
    QFETCH(int, orientation);
    const QSize shown(160, 90);  // wider than high; stored high and narrow for 5 to 8
    WriteTaggedJpeg(Path(u"turned.jpg"_s), Quadrants(shown.width(), shown.height()),
                    PictureMetadata{orientation, {}});
    ShowFolder(root_->path(), {u"turned.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());

    const QSize area = image_->surface().size();
    QCOMPARE(Status(1), ExpectedStatus(area, shown));
    const QRect rect = ExpectedRect(area, shown);
    const QImage& surface = image_->surface();
    QVERIFY(Near(surface.pixel(rect.topLeft()), kQuadrants[0]));
    QVERIFY(Near(surface.pixel(rect.bottomRight()), kQuadrants[3]));
    QCOMPARE(surface.pixel(rect.topLeft() - QPoint(1, 1)), PreviewSurface::kGray);
    QCOMPARE(surface.pixel(rect.bottomRight() + QPoint(1, 1)), PreviewSurface::kGray);
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
      const QPoint middle(rect.left() + rect.width() * (quadrant % 2 == 0 ? 1 : 3) / 4,
                          rect.top() + rect.height() * (quadrant < 2 ? 1 : 3) / 4);
      QVERIFY2(Near(surface.pixel(middle), kQuadrants[quadrant]),
               qPrintable(u"quadrant %1"_s.arg(quadrant)));
    }
  }

  // A phone's photo stored high and narrow, to be turned: shown, and reported, wide.
  void turnedPhotoIsReportedAtTheSizeItShowsAt() {
    QVERIFY(QFile::copy(TestData(u"jpeg-exif/exs-landscape_6.jpg"_s), Path(u"photo.jpg"_s)));
    QCOMPARE(QImageReader(Path(u"photo.jpg"_s)).size(), QSize(450, 600));
    ShowFolder(root_->path(), {u"photo.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());
    const QSize area = image_->surface().size();
    QCOMPARE(Status(1), ExpectedStatus(area, QSize(600, 450)));
    QVERIFY(Status(1).startsWith(u"600x450 "_s));
    const QRect rect = ExpectedRect(area, QSize(600, 450));
    QVERIFY(rect.width() > rect.height());
    QCOMPARE(image_->surface().pixel(rect.topLeft() - QPoint(1, 1)), PreviewSurface::kGray);
    QVERIFY(image_->surface().pixel(rect.topLeft()) != PreviewSurface::kGray);
  }

  // A picture with a profile shows its colours converted from it to the screen's (sRGB): a
  // gray of 128 meant as linear light is drawn much lighter; meant as sRGB, as it is.
  void profiledPictureShowsInScreenColours_data() {
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<int>("shownGray");
    QTest::newRow("no profile") << QByteArray() << 128;
    QTest::newRow("sRGB") << QColorSpace(QColorSpace::SRgb).iccProfile() << 128;
    // 0.502 of the light, which sRGB writes as 188.
    QTest::newRow("linear sRGB") << QColorSpace(QColorSpace::SRgbLinear).iccProfile() << 188;
  }
  void profiledPictureShowsInScreenColours() {
    QFETCH(QByteArray, profile);
    QFETCH(int, shownGray);
    QImage gray(80, 60, QImage::Format_RGB32);
    gray.fill(QColor(128, 128, 128));
    WriteTaggedJpeg(Path(u"gray.jpg"_s), gray,
                    PictureMetadata{kUpright, std::vector<std::uint8_t>(profile.begin(), profile.end())});
    ShowFolder(root_->path(), {u"gray.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());
    const QRect rect = ExpectedRect(image_->surface().size(), gray.size());
    const QRgb middle = image_->surface().pixel(rect.center());
    QVERIFY2(qAbs(qRed(middle) - shownGray) <= 2 && qGreen(middle) == qRed(middle) &&
                 qBlue(middle) == qRed(middle),
             qPrintable(QColor(middle).name()));
    CheckPictureAt(rect, QColor(shownGray, shownGray, shownGray));
  }

  void bmpPreview_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("8-bit palette") << u"bmp-good/g-pal8.bmp"_s;
    QTest::newRow("RLE8, 256x10") << u"bmp-good/pil-hopper_rle8_grayscale.bmp"_s;
  }
  void bmpPreview() {
    QFETCH(QString, file);
    const QString picture = Path(QFileInfo(file).fileName());
    QVERIFY(QFile::copy(TestData(file), picture));
    ShowFolder(root_->path(), {QFileInfo(file).fileName()});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());

    const QImage source(TestData(file), "BMP");
    QVERIFY(!source.isNull());
    const QSize area = image_->surface().size();
    QCOMPARE(Status(1), ExpectedStatus(area, source.size()));
    const QRect rect = ExpectedRect(area, source.size());
    const QImage expected =
        source.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image_->surface().copy(rect), expected);
  }

  void brokenPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");  // a pattern; %1: the file's path
    QTest::addColumn<QString>("informativeText");
    QFile bad(TestData(u"bmp-bad/b-badbitcount.bmp"_s));
    QVERIFY(bad.open(QIODevice::ReadOnly));
    QTest::newRow("BMP Qt refuses")
        << u"b-badbitcount.bmp"_s << bad.readAll()
        << u"Cannot read BMP file %1: Unable to read image data\\."_s << QString();
    QTest::newRow("BMP larger than is read")
        << u"huge.bmp"_s << BmpHeaderDeclaring(10000, 10000)
        << u"Cannot read BMP file %1: the picture has 10000x10000 pixels, more than 67108864 "_s
           u"that can be read\\."_s
        << QString();
    QTest::newRow("JPEG that is text") << u"text.jpg"_s << QByteArray("no picture here")
                                       << u"JPEG error #\\d+\\."_s
                                       << u"File: %1\nReason: Not a JPEG file: starts with "
                                          u"0x6e 0x6f"_s;
  }
  // Selected in the list, a picture that cannot be shown says so in the preview and in
  // status panel 1, with no box to stop the keys; chosen with "Open ...", in the box too.
  void brokenPictures() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, informativeText);
    const QString picture = Path(name);
    WriteText(picture, bytes);
    ShowFolder(root_->path(), {name});
    CapturedBoxes boxes;
    QSignalSpy failed(image_, &PreviewSurface::drawFailed);
    Select({0});
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), picture);
    const QRegularExpression expectedStatus(QRegularExpression::anchoredPattern(
        u"Not shown: "_s + text.arg(QRegularExpression::escape(picture))));
    QVERIFY2(expectedStatus.match(Status(1)).hasMatch(), qPrintable(Status(1)));
    QVERIFY(ShowsAMessage());
    QVERIFY(boxes.boxes().isEmpty());

    ScriptedFileNames fileNames({picture});
    windows_->mainWindow().findChild<QAction*>(u"Otvori1"_s)->trigger();
    QTRY_COMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    const QRegularExpression expected(
        QRegularExpression::anchoredPattern(text.arg(QRegularExpression::escape(picture))));
    QVERIFY2(expected.match(boxes.boxes().first().text).hasMatch(),
             qPrintable(boxes.boxes().first().text));
    QCOMPARE(boxes.boxes().first().informativeText,
             informativeText.isEmpty() ? QString() : informativeText.arg(picture));
    QCOMPARE(Status(0), picture);
  }

  // Walking with the Down key draws each picture, the right one on gray, and one read
  // ahead at once; coming back to a picture changed on disk since shows it as it is now.
  void walkShowsEachPictureAndNoneStale_data() {
    QTest::addColumn<bool>("byRename");
    QTest::newRow("rewritten in place") << false;
    QTest::newRow("replaced by a rename") << true;
  }
  void walkShowsEachPictureAndNoneStale() {
    QFETCH(bool, byRename);
    const QStringList names{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s};
    const QList<QColor> colours{kRed, kBlue, kQuadrants[1], kQuadrants[3]};
    const QList<QSize> sizes{{600, 400}, {300, 300}, {200, 500}, {640, 480}};
    for (int i = 0; i < names.size(); ++i)
      WriteSolidJpeg(Path(names[i]), sizes[i].width(), sizes[i].height(), colours[i]);
    ShowFolder(root_->path(), names);
    CapturedBoxes boxes;
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    QAbstractItemView* view = list_->view();
    view->selectionModel()->setCurrentIndex(Index(0), QItemSelectionModel::ClearAndSelect);
    const QSize area = image_->surface().size();
    for (int i = 0; i < names.size(); ++i) {
      if (i > 0) {
        // The next picture was read while this one was shown: the key press shows it as
        // soon as the selection change is handled.
        QTRY_COMPARE(image_->readsRunning(), 0);
        QTest::keyClick(view, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(drawn.count(), i + 1);
      }
      QTRY_COMPARE(drawn.count(), i + 1);
      QCOMPARE(Status(0), Path(names[i]));
      QCOMPARE(Status(1), ExpectedStatus(area, sizes[i]));
      CheckPictureAt(ExpectedRect(area, sizes[i]), colours[i]);
    }

    // c, kept as d's neighbour, changes on disk; so does d, the one shown.
    QVERIFY(image_->cache().contains(PreviewKeyOf(Path(u"c.jpg"_s), area)));
    const auto replace = [&](const QString& name, QSize size, const QColor& colour) {
      if (!byRename) return RewriteSolidJpeg(Path(name), size.width(), size.height(), colour);
      WriteSolidJpeg(Path(u"new.tmp"_s), size.width(), size.height(), colour);
      QVERIFY(std::rename(QFile::encodeName(Path(u"new.tmp"_s)).constData(),
                          QFile::encodeName(Path(name)).constData()) == 0);
    };
    replace(u"c.jpg"_s, sizes[2], kBlue);
    replace(u"d.jpg"_s, sizes[3], kRed);
    QTest::keyClick(view, Qt::Key_Up);
    QTRY_COMPARE(drawn.count(), names.size() + 1);
    QCOMPARE(Status(0), Path(u"c.jpg"_s));
    CheckPictureAt(ExpectedRect(area, sizes[2]), kBlue);
    QTest::keyClick(view, Qt::Key_Down);
    QTRY_COMPARE(drawn.count(), names.size() + 2);
    CheckPictureAt(ExpectedRect(area, sizes[3]), kRed);
    QVERIFY(boxes.boxes().isEmpty());
  }

  // F5 shows the picture selected as it is now: a file rewritten in place does not change
  // its folder, so nothing else tells the page.
  void refreshShowsThePictureAsItIsNow() {
    WriteSolidJpeg(Path(u"a.jpg"_s), 300, 200, kRed);
    ShowFolder(root_->path(), {u"a.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());
    RewriteSolidJpeg(Path(u"a.jpg"_s), 300, 200, kBlue);
    QTest::keyClick(list_->view(), Qt::Key_F5);
    QTRY_COMPARE(drawn.count(), 2);
    CheckPictureAt(ExpectedRect(image_->surface().size(), QSize(300, 200)), kBlue);
  }

  // F5 reads again a picture that could not be read, also when nothing but its change time
  // tells that it may be read now (permissions given, or the file written again with its
  // modification time set back): its size, modification time and inode are as they were.
  void refreshReadsAgainAPictureThatCouldNotBeRead() {
    const QString picture = Path(u"a.jpg"_s);
    WriteSolidJpeg(picture, 300, 200, kBlue);
    QFile file(picture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    WriteText(picture, QByteArray(whole.size(), '\0'));  // no JPEG, of the same size
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(picture).constData(), &before), 0);
    ShowFolder(root_->path(), {u"a.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    QSignalSpy failed(image_, &PreviewSurface::drawFailed);
    Select({0});
    QTRY_COMPARE(failed.count(), 1);
    // Once shown, the failure is not kept: F5 reads the picture again whatever its status.
    QVERIFY(!image_->cache().contains(PreviewKeyOf(picture, image_->surface().size())));

    // The change time moves in the file system's clock steps, which may be coarse.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WriteText(picture, whole);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(picture).constData(), times, 0), 0);
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(picture).constData(), &after), 0);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QVERIFY(after.st_ctim.tv_sec != before.st_ctim.tv_sec ||
            after.st_ctim.tv_nsec != before.st_ctim.tv_nsec);
    QTest::keyClick(list_->view(), Qt::Key_F5);
    QTRY_COMPARE(drawn.count(), 1);
    QCOMPARE(failed.count(), 1);
    CheckPictureAt(ExpectedRect(image_->surface().size(), QSize(300, 200)), kBlue);
  }

  // Smooth thumbnails on, the preview too is drawn smooth, at once for the picture shown: a
  // checkerboard of single pixels drawn at about two thirds of its size has no black or
  // white pixel left alone.
  void smoothPreviewDrawsThePictureAgain() {
    const QSize area = image_->surface().size();
    QImage checkerboard(area * 3 / 2, QImage::Format_RGB32);
    for (int y = 0; y < checkerboard.height(); ++y)
      for (int x = 0; x < checkerboard.width(); ++x)
        checkerboard.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QVERIFY(checkerboard.save(Path(u"fine.bmp"_s)));
    ShowFolder(root_->path(), {u"fine.bmp"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());
    const QRect rect = ExpectedRect(area, checkerboard.size());
    const auto extremes = [&] {
      int count = 0;
      for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
          const int gray = qGray(image_->surface().pixel(x, y));
          count += gray < 40 || gray > 215;
        }
      return count;
    };
    QVERIFY(extremes() > 0);

    page_->setSmoothPreview(true);
    QTRY_COMPARE(drawn.count(), 2);
    QCOMPARE(extremes(), 0);
  }

  // Another view style shows the selected picture again, from what was kept, and reads
  // its neighbours again.
  void viewStyleChangeShowsThePictureAgain() {
    WriteSolidJpeg(Path(u"a.jpg"_s), 300, 200, kRed);
    WriteSolidJpeg(Path(u"b.jpg"_s), 200, 100, kBlue);
    ShowFolder(root_->path(), {u"a.jpg"_s, u"b.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({0});
    QVERIFY(drawn.wait());
    QTRY_COMPARE(image_->readsRunning(), 0);
    const QSize area = image_->surface().size();
    QVERIFY(image_->cache().contains(PreviewKeyOf(Path(u"b.jpg"_s), area)));
    page_->findChild<QAction*>(u"pm0"_s)->trigger();
    QTRY_COMPARE(drawn.count(), 2);
    CheckPictureAt(ExpectedRect(area, QSize(300, 200)), kRed);
    QCOMPARE(Status(1), ExpectedStatus(area, QSize(300, 200)));
  }

  // A broken picture met on the walk says so in the preview, and the next key press goes
  // on past it; read ahead, its message too shows at once.
  void brokenPictureDoesNotStopTheWalk() {
    WriteSolidJpeg(Path(u"a.jpg"_s), 600, 400, kRed);
    WriteText(Path(u"b.jpg"_s), "no picture here");
    WriteSolidJpeg(Path(u"c.jpg"_s), 300, 200, kBlue);
    ShowFolder(root_->path(), {u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s});
    CapturedBoxes boxes;
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    QSignalSpy failed(image_, &PreviewSurface::drawFailed);
    QAbstractItemView* view = list_->view();
    view->selectionModel()->setCurrentIndex(Index(0), QItemSelectionModel::ClearAndSelect);
    QTRY_COMPARE(drawn.count(), 1);
    QTRY_COMPARE(image_->readsRunning(), 0);

    QTest::keyClick(view, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(Status(0), Path(u"b.jpg"_s));
    QVERIFY2(QRegularExpression(u"^Not shown: JPEG error #\\d+\\.$"_s).match(Status(1)).hasMatch(),
             qPrintable(Status(1)));
    QVERIFY(ShowsAMessage());
    const QRect aRect = ExpectedRect(image_->surface().size(), QSize(600, 400));
    QCOMPARE(image_->surface().pixel(aRect.topLeft() + QPoint(1, 1)), PreviewSurface::kGray);

    QTest::keyClick(view, Qt::Key_Down);
    QTRY_COMPARE(drawn.count(), 2);
    QCOMPARE(Status(0), Path(u"c.jpg"_s));
    CheckPictureAt(ExpectedRect(image_->surface().size(), QSize(300, 200)), kBlue);
    QVERIFY(boxes.boxes().isEmpty());
  }

  // Pressed faster than pictures are read, the keys all move the selection, and the last
  // picture is the one drawn.
  void keysFasterThanTheReadsAreNotLost() {
    QStringList names;
    for (int i = 0; i < 6; ++i) {
      names.append(u"%1.jpg"_s.arg(i));
      if (i == 2) WriteText(Path(names.last()), "broken");
      else WriteSolidJpeg(Path(names.last()), 2000, 1500, i == 5 ? kBlue : kRed);
    }
    ShowFolder(root_->path(), names);
    CapturedBoxes boxes;
    QAbstractItemView* view = list_->view();
    view->selectionModel()->setCurrentIndex(Index(0), QItemSelectionModel::ClearAndSelect);
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(view, Qt::Key_Down);
      QTest::qWait(1);
    }
    QCOMPARE(list_->firstSelectedPath(), Path(u"5.jpg"_s));
    QTRY_VERIFY(!image_->isDrawing());
    QTRY_COMPARE(Status(0), Path(u"5.jpg"_s));
    CheckPictureAt(ExpectedRect(image_->surface().size(), QSize(2000, 1500)), kBlue);
    QVERIFY(image_->readsRunning() <= PreviewSurface::kReaders);
    QVERIFY(boxes.boxes().isEmpty());
  }

  void addToGalleryAddsExactlyTheSelectedItems() {
    QStringList names;
    for (char letter = 'a'; letter <= 'i'; ++letter) {
      names.append(QChar::fromLatin1(letter) + u".jpg"_s);
      WriteSolidJpeg(Path(names.last()), 8, 8, kBlue);
    }
    ShowFolder(root_->path(), names);
    Select({2, 3, 7});
    QTRY_VERIFY(Button(u"SpeedButton7"_s)->isEnabled());
    Button(u"SpeedButton7"_s)->click();
    QCOMPARE(Entries(), (QStringList{Path(u"c.jpg"_s), Path(u"d.jpg"_s), Path(u"h.jpg"_s)}));
  }

  void addToGalleryCollectsTheJpegsOfAFolder() {
    const Translations english{QLocale(u"en_GB"_s)};  // the count's forms
    MakeTrip();
    WriteText(Path(u"z.txt"_s), "x");
    ShowFolder(root_->path(), {u"Trip"_s, u"z.txt"_s});
    Select({0, 1});
    QTRY_VERIFY(Button(u"SpeedButton7"_s)->isEnabled());
    QTest::keyClick(list_->view(), Qt::Key_Insert);  // as the button
    QCOMPARE(Entries(), TripEntries() << Path(u"z.txt"_s));
    // Trip/notes.txt; z.txt, chosen on its own, is in the list.
    QCOMPARE(PassedOver(), u"Passed over 1 file that is not a picture."_s);
  }

  // A folder gives every picture whatever its format, or with "Only *.JPG files" chosen in
  // the preferences its *.JPG files alone; the status bar says how many files it passed over
  // as not pictures until the next addition, from the button as from a drop.
  void addToGalleryTakesWhatThePreferencesSay() {
    const Translations english{QLocale(u"en_GB"_s)};  // the count's forms
    // Where the program keeps its preferences, here in the test configuration folder.
    QCoreApplication::setOrganizationName(u"Lumora"_s);
    QCoreApplication::setApplicationName(u"Lumora"_s);
    const auto defaults = qScopeGuard([] { SavePreferences(Preferences{}); });
    QVERIFY(QDir(root_->path()).mkpath(u"Mixed/sub"_s));
    // Their names are what count: nothing is read.
    for (const QString& file : {u"Mixed/a.JPG"_s, u"Mixed/b.jpeg"_s, u"Mixed/c.HEIC"_s,
                                u"Mixed/d.png"_s, u"Mixed/notes.txt"_s, u"Mixed/sub/e.webp"_s,
                                u"Mixed/sub/f.tiff"_s, u"Mixed/sub/list.csv"_s})
      WriteText(Path(file), "x");
    ShowFolder(root_->path(), {u"Mixed"_s});
    Select({0});
    QTRY_VERIFY(Button(u"SpeedButton7"_s)->isEnabled());
    Button(u"SpeedButton7"_s)->click();
    QCOMPARE(Entries(), (QStringList{Path(u"Mixed/a.JPG"_s), Path(u"Mixed/b.jpeg"_s),
                                     Path(u"Mixed/c.HEIC"_s), Path(u"Mixed/d.png"_s),
                                     Path(u"Mixed/sub/e.webp"_s), Path(u"Mixed/sub/f.tiff"_s)}));
    QCOMPARE(PassedOver(), u"Passed over 2 files that are not pictures."_s);

    windows_->mainWindow().findChild<QAction*>(u"Nadstavenia1"_s)->trigger();
    QPointer<PreferencesDialog> dialog = windows_->mainWindow().findChild<PreferencesDialog*>();
    QVERIFY(dialog);
    dialog->findChild<QRadioButton*>(u"OnlyJpgButton"_s)->click();
    dialog->findChild<QDialogButtonBox*>(u"ButtonBox"_s)->button(QDialogButtonBox::Ok)->click();
    QTRY_VERIFY(!dialog);
    windows_->galleryList().Delete({0, 1, 2, 3, 4, 5});
    Button(u"SpeedButton7"_s)->click();
    QCOMPARE(Entries(), QStringList{Path(u"Mixed/a.JPG"_s)});
    QCOMPARE(PassedOver(), u"Passed over 2 files that are not pictures."_s);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path(u"Mixed/sub"_s))});
    QVERIFY(Drop(&data));
    QCOMPARE(Entries(), QStringList{Path(u"Mixed/a.JPG"_s)});  // no *.JPG there
    QCOMPARE(PassedOver(), u"Passed over 1 file that is not a picture."_s);
    data.setUrls({QUrl::fromLocalFile(Path(u"Mixed/a.JPG"_s))});
    QVERIFY(Drop(&data));
    QCOMPARE(PassedOver(), QString());

    const Translations slovak{QLocale(u"sk_SK"_s)};
    data.setUrls({QUrl::fromLocalFile(Path(u"Mixed"_s))});
    QVERIFY(Drop(&data));
    QCOMPARE(PassedOver(), u"Vynechané 2 súbory, ktoré nie sú obrázky."_s);
  }

  void addFolderTwice() {
    ShowFolder(root_->path(), {});
    CapturedBoxes boxes;
    Button(u"SpeedButton2"_s)->click();
    QVERIFY(QFileInfo(Path(u"New"_s)).isDir());
    QTRY_COMPARE(Shown(), QStringList{u"New"_s});
    Button(u"SpeedButton2"_s)->click();  // finds it and only refreshes
    QVERIFY(QFileInfo(Path(u"New"_s)).isDir());
    QCOMPARE(Shown(), QStringList{u"New"_s});
    QVERIFY(boxes.boxes().isEmpty());
  }

  void addFolderWhereAFileHasTheName() {
    WriteText(Path(u"New"_s), "a file");
    ShowFolder(root_->path(), {u"New"_s});
    CapturedBoxes boxes;
    Button(u"SpeedButton2"_s)->click();
    QCOMPARE(boxes.texts(), QStringList{u"Cannot be done."_s});
    QCOMPARE(boxes.boxes().first().informativeText,
             u"File: "_s + Path(u"New"_s) + u"\nReason: File exists"_s);
    QVERIFY(QFileInfo(Path(u"New"_s)).isFile());
  }

  void deleteAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    QTest::newRow("closed") << int(QMessageBox::Cancel) << false;
  }
  void deleteAsksFirst() {
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    const QString file = Path(u"old.txt"_s);
    WriteText(file, "x");
    ShowFolder(root_->path(), {u"old.txt"_s});
    Select({0});
    QTRY_VERIFY(Button(u"SpeedButton3"_s)->isEnabled());
    CapturedBoxes boxes(static_cast<QMessageBox::StandardButton>(answer));
    QTest::keyClick(list_->view(), Qt::Key_Delete);  // as the button
    QCOMPARE(boxes.boxes().size(), 1);
    const MessageBoxRequest& question = boxes.boxes().first();
    QCOMPARE(question.icon, QMessageBox::Critical);
    QCOMPARE(question.title, u"Error"_s);
    QCOMPARE(question.text, u"Delete file "_s + file + u'?');
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.closedAnswer, QMessageBox::Cancel);
    QCOMPARE(QFile::exists(file), !deleted);
    QTRY_COMPARE(Shown(), deleted ? QStringList() : QStringList{u"old.txt"_s});
    // The status bar no longer names a deleted file: it shows the folder.
    QTRY_COMPARE(Status(0), deleted ? root_->path() : file);
  }

  // Closed without an answer, the question leaves the file and reads the folder again.
  void deleteQuestionClosedRefreshesTheList() {
    list_->model()->setOption(QFileSystemModel::DontWatchForChanges);
    WriteText(Path(u"old.txt"_s), "x");
    ShowFolder(root_->path(), {u"old.txt"_s});
    Select({0});
    QTRY_VERIFY(Button(u"SpeedButton3"_s)->isEnabled());
    WriteText(Path(u"later.txt"_s), "x");
    CapturedBoxes boxes(QMessageBox::Cancel);
    Button(u"SpeedButton3"_s)->click();
    QCOMPARE(boxes.boxes().size(), 1);
    QTRY_COMPARE(Shown(), (QStringList{u"later.txt"_s, u"old.txt"_s}));
  }

  // The real question box: Escape is not an answer of No.
  void deleteQuestionClosedWithEscape() {
    QTimer pressEscape;
    connect(&pressEscape, &QTimer::timeout, this, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        pressEscape.stop();
        QTest::keyClick(box, Qt::Key_Escape);
      }
    });
    pressEscape.start(10);
    QCOMPARE(AskYesNoOrClose(page_, QMessageBox::Critical, u"Error"_s, u"Delete file x?"_s),
             QMessageBox::Cancel);
    pressEscape.start(10);
    QCOMPARE(AskYesNo(page_, QMessageBox::Question, u"Lumora"_s, u"Go on?"_s), QMessageBox::No);
  }

  void deleteLeavesFolders() {
    MakeTrip();
    ShowFolder(root_->path(), {u"Trip"_s});
    const QStringList before = ListedBelow(Path(u"Trip"_s));
    Select({0});
    QTRY_VERIFY(Button(u"SpeedButton3"_s)->isEnabled());
    CapturedBoxes boxes(QMessageBox::Yes);
    Button(u"SpeedButton3"_s)->click();
    QCOMPARE(boxes.texts(),
             QStringList{u"Folders are not deleted from here; nothing was deleted"_s});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Information);
    QCOMPARE(ListedBelow(Path(u"Trip"_s)), before);
  }

  void failedDeletionSaysWhy() {
    const QString file = Path(u"photo.txt"_s);
    WriteText(file, "x");
    ShowFolder(root_->path(), {u"photo.txt"_s});
    Select({0});
    QTRY_VERIFY(Button(u"SpeedButton3"_s)->isEnabled());
    // Between the question and the answer the file is replaced by a folder.
    QList<MessageBoxRequest> boxes;
    const MessageBoxHandler previous =
        SetMessageBoxHandler([&](QWidget*, const MessageBoxRequest& request) {
          boxes.append(request);
          if (!(request.buttons & QMessageBox::Yes)) return QMessageBox::Ok;
          QFile::remove(file);
          QDir().mkdir(file);
          return QMessageBox::Yes;
        });
    Button(u"SpeedButton3"_s)->click();
    SetMessageBoxHandler(previous);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].icon, QMessageBox::Critical);
    QCOMPARE(boxes[1].text, u"Cannot delete file "_s + file + u": Is a directory."_s);
    QVERIFY(QFileInfo(file).isDir());
  }

  // The renamed item is shown whole under its new name, in its place in name order, and
  // the status bar shows its new path.
  void renameInPlace() {
    WriteText(Path(u"b.txt"_s), "b");
    WriteText(Path(u"c.txt"_s), "c");
    ShowFolder(root_->path(), {u"b.txt"_s, u"c.txt"_s});
    Select({0});
    QTRY_COMPARE(Status(0), Path(u"b.txt"_s));
    CapturedBoxes boxes;
    const QString name = u"renamed with a name much longer than the others.txt"_s;
    Rename(0, name);
    QTRY_VERIFY(QFile::exists(Path(name)));
    QVERIFY(!QFile::exists(Path(u"b.txt"_s)));
    QTRY_COMPARE(Shown(), (QStringList{u"c.txt"_s, name}));
    QTRY_COMPARE(Status(0), Path(name));
    const QModelIndex renamed = Index(1);
    QTRY_VERIFY2(list_->view()->visualRect(renamed).width() >=
                     list_->view()->sizeHintForIndex(renamed).width(),
                 "the new name is drawn cut short");
    QVERIFY(boxes.boxes().isEmpty());
  }

  void renameToATakenNameSaysSo() {
    WriteText(Path(u"old.txt"_s), "old");
    WriteText(Path(u"taken.txt"_s), "taken");
    ShowFolder(root_->path(), {u"old.txt"_s, u"taken.txt"_s});
    CapturedBoxes boxes;
    Rename(0, u"taken.txt"_s);
    QTRY_COMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(boxes.boxes().first().text, u"Cannot rename "_s + Path(u"old.txt"_s) +
                                             u" to taken.txt: \"taken.txt\" already exists."_s);
    QFile taken(Path(u"taken.txt"_s));
    QVERIFY(taken.open(QIODevice::ReadOnly));
    QCOMPARE(taken.readAll(), QByteArray("taken"));
    QVERIFY(QFile::exists(Path(u"old.txt"_s)));
  }

  void viewStyles_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<int>("flow");
    QTest::newRow("Icons") << u"pm0"_s << false << int(QListView::IconMode)
                           << int(QListView::LeftToRight);
    QTest::newRow("Small Icons") << u"pm1"_s << false << int(QListView::ListMode)
                                 << int(QListView::LeftToRight);
    QTest::newRow("Report") << u"pm2"_s << true << 0 << 0;
    QTest::newRow("List") << u"pm3"_s << false << int(QListView::ListMode)
                          << int(QListView::TopToBottom);
  }
  void viewStyles() {
    QFETCH(QString, entry);
    QFETCH(bool, report);
    QFETCH(int, viewMode);
    QFETCH(int, flow);
    WriteText(Path(u"a.txt"_s), "a");
    WriteText(Path(u"b.txt"_s), "b");
    ShowFolder(root_->path(), {u"a.txt"_s, u"b.txt"_s});
    Select({1});
    if (entry != u"pm3"_s) page_->findChild<QAction*>(u"pm3"_s)->trigger();
    auto* action = page_->findChild<QAction*>(entry);
    action->trigger();
    QVERIFY(action->isChecked());
    QAbstractItemView* view = list_->view();
    QVERIFY(view->isVisible());
    if (report) {
      auto* tree = qobject_cast<QTreeView*>(view);
      QVERIFY(tree);
      QCOMPARE(tree->header()->count(), 4);  // name, size, type, date
      for (int column = 0; column < 4; ++column) QVERIFY(!tree->isColumnHidden(column));
    } else {
      auto* listView = qobject_cast<QListView*>(view);
      QVERIFY(listView);
      QCOMPARE(int(listView->viewMode()), viewMode);
      QCOMPARE(int(listView->flow()), flow);
      QCOMPARE(listView->movement(), QListView::Static);
    }
    QVERIFY(view->dragEnabled());
    QCOMPARE(view->dragDropMode(), QAbstractItemView::DragOnly);
    QCOMPARE(list_->selectedPaths(), QStringList{Path(u"b.txt"_s)});  // the selection stays
  }

  void foldersAreEnteredAndLeft() {
    MakeTrip();
    WriteText(Path(u"z.txt"_s), "x");
    ShowFolder(root_->path(), {u"Trip"_s, u"z.txt"_s});
    QAbstractItemView* view = list_->view();
    view->setCurrentIndex(Index(0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(list_->folder(), Path(u"Trip"_s));
    QTRY_COMPARE(Status(0), Path(u"Trip"_s));  // the tree follows
    QTRY_COMPARE(Shown(),
                 (QStringList{u"Sub1"_s, u"sub2"_s, u"A.JPG"_s, u"b.jpg"_s, u"notes.txt"_s}));
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(list_->folder(), root_->path());
    QTRY_COMPARE(Status(0), root_->path());
    Button(u"SpeedButton1"_s)->click();  // "Up ..."
    QCOMPARE(list_->folder(), QFileInfo(root_->path()).absolutePath());
  }

  void filesOpenWithTheDesktopsProgram() {
    WriteText(Path(u"notes.txt"_s), "x");
    ShowFolder(root_->path(), {u"notes.txt"_s});
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
    list_->view()->setCurrentIndex(Index(0));
    QTest::keyClick(list_->view(), Qt::Key_Return);
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(Path(u"notes.txt"_s))});
    QCOMPARE(list_->folder(), root_->path());
  }

  // F5 reads the folder again, also where changes are not reported (network file systems);
  // here the list is told not to watch.
  void refreshReadsTheFolderAgain() {
    list_->model()->setOption(QFileSystemModel::DontWatchForChanges);
    WriteText(Path(u"a.txt"_s), "a");
    WriteText(Path(u"gone.txt"_s), "x");
    ShowFolder(root_->path(), {u"a.txt"_s, u"gone.txt"_s});
    Select({0});
    WriteText(Path(u"b.txt"_s), "b");
    QVERIFY(QFile::remove(Path(u"gone.txt"_s)));
    QTest::keyClick(list_->view(), Qt::Key_F5);
    QTRY_COMPARE(Shown(), (QStringList{u"a.txt"_s, u"b.txt"_s}));
    QCOMPARE(list_->selectedPaths(), QStringList{Path(u"a.txt"_s)});  // the selection stays
  }

  void openPreviewsTheChosenFile() {
    const QString picture = Path(u"chosen.jpg"_s);
    WriteSolidJpeg(picture, 300, 200, kRed);
    ScriptedFileNames fileNames({picture});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    windows_->mainWindow().findChild<QAction*>(u"Otvori1"_s)->trigger();
    QCOMPARE(fileNames.requests().size(), 1);
    QCOMPARE(fileNames.requests().first().folder, QDir::homePath());
    QVERIFY(drawn.wait());
    const QSize area = image_->surface().size();
    CheckPictureAt(ExpectedRect(area, QSize(300, 200)), kRed);
    QCOMPARE(Status(1), ExpectedStatus(area, QSize(300, 200)));
    QCOMPARE(Status(0), picture);
  }

  // Another folder listed, whichever way, leaves nothing of the picture shown before: neither
  // its size nor a picture that could not be shown.
  void anotherFolderClearsThePreview_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("how");
    QTest::newRow("picture, folder shown") << u"a.jpg"_s << QByteArray() << u"show"_s;
    QTest::newRow("broken picture, folder shown")
        << u"a.jpg"_s << QByteArray("no picture") << u"show"_s;
    QTest::newRow("broken picture, Up") << u"a.jpg"_s << QByteArray("no picture") << u"up"_s;
  }
  void anotherFolderClearsThePreview() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, how);
    QVERIFY(QDir(root_->path()).mkdir(u"sub"_s));
    const QString sub = Path(u"sub"_s);
    const QString picture = sub + u'/' + name;
    if (bytes.isEmpty())
      WriteSolidJpeg(picture, 60, 40, kRed);
    else
      WriteText(picture, bytes);
    ShowFolder(sub, {name});
    CapturedBoxes boxes;
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    QSignalSpy failed(image_, &PreviewSurface::drawFailed);
    Select({0});
    QTRY_COMPARE(drawn.count() + failed.count(), 1);
    QVERIFY(!Status(1).isEmpty());

    if (how == u"up"_s)
      Button(u"SpeedButton1"_s)->click();
    else
      page_->showFolder(root_->path());
    QTRY_COMPARE(list_->folder(), root_->path());
    QVERIFY2(Status(1).isEmpty(), qPrintable(Status(1)));
    QVERIFY(!ShowsAMessage());
    const QImage& surface = image_->surface();
    for (const QPoint& at : {QPoint(0, 0), surface.rect().center(), surface.rect().bottomRight()})
      QCOMPARE(surface.pixel(at), PreviewSurface::kGray);
    QVERIFY(boxes.boxes().isEmpty());
  }

  // The picture chosen with "Open ..." is the one the list selects: in the folder listed, or
  // in its own folder, which the list goes to.
  void openSelectsTheChosenFileInTheList_data() {
    QTest::addColumn<QString>("chosen");
    QTest::newRow("in the folder listed, another selected") << u"b.jpg"_s;
    QTest::newRow("the one selected") << u"a.jpg"_s;
    QTest::newRow("in another folder") << u"other/c.jpg"_s;
  }
  void openSelectsTheChosenFileInTheList() {
    QFETCH(QString, chosen);
    QVERIFY(QDir(root_->path()).mkdir(u"other"_s));
    for (const QString& name : {u"a.jpg"_s, u"b.jpg"_s, u"other/c.jpg"_s})
      WriteSolidJpeg(Path(name), 30, 20, kBlue);
    ShowFolder(root_->path(), {u"other"_s, u"a.jpg"_s, u"b.jpg"_s});
    QSignalSpy drawn(image_, &PreviewSurface::pictureDrawn);
    Select({1});
    QVERIFY(drawn.wait());

    ScriptedFileNames fileNames({Path(chosen)});
    windows_->mainWindow().findChild<QAction*>(u"Otvori1"_s)->trigger();
    QCOMPARE(list_->folder(), QFileInfo(Path(chosen)).absolutePath());
    QTRY_COMPARE(list_->selectedPaths(), QStringList{Path(chosen)});
    QTRY_COMPARE(drawn.count(), 2);
    QCOMPARE(Status(0), Path(chosen));
    QCOMPARE(Status(1), ExpectedStatus(image_->surface().size(), QSize(30, 20)));
    QCOMPARE(list_->view()->currentIndex().data().toString(), QFileInfo(chosen).fileName());
  }

  // Desktop dialogs start on the first filter, and some match its patterns with case: camera
  // files named in capitals must be listed, and no filter tells "a.jpg" from "A.JPG".
  void openListsPicturesNamedInAnyCase() {
    ScriptedFileNames fileNames({QString()});
    windows_->mainWindow().findChild<QAction*>(u"Otvori1"_s)->trigger();
    QCOMPARE(fileNames.requests().size(), 1);
    const QStringList filters = fileNames.requests().first().nameFilters;
    QVERIFY(!filters.isEmpty());
    const auto matches = [](const QString& filter, const QString& name) {
      const QString patterns = filter.section(u'(', 1).section(u')', 0, 0);
      for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
        if (wildcard.match(name).hasMatch()) return true;
      }
      return false;
    };
    for (const QString& name : {u"IMG_0001.JPG"_s, u"dsc01.jpg"_s, u"SCAN.BMP"_s, u"x.bmp"_s})
      QVERIFY2(matches(filters.first(), name), qPrintable(filters.first() + u" hides "_s + name));
    for (const QString& filter : filters)
      QVERIFY2(matches(filter, u"a.jpg"_s) == matches(filter, u"A.JPG"_s), qPrintable(filter));
  }

  void openCancelledDrawsNothing() {
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({QString()});
    const QImage before = image_->surface();
    windows_->mainWindow().findChild<QAction*>(u"Otvori1"_s)->trigger();
    QCOMPARE(fileNames.requests().size(), 1);
    QVERIFY(!image_->isDrawing());
    QCOMPARE(image_->surface(), before);
    QVERIFY(boxes.boxes().isEmpty());
  }

  // A pipe with a picture's name is refused at once, not waited on.
  void openRefusesAPipe_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("BMP") << u"pipe.bmp"_s << u"Cannot read BMP file %1: not a regular file."_s;
    QTest::newRow("JPEG") << u"pipe.jpg"_s << u"Cannot open file %1."_s;
  }
  void openRefusesAPipe() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QString pipe = Path(name);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({pipe});
    windows_->mainWindow().findChild<QAction*>(u"Otvori1"_s)->trigger();
    QTRY_COMPARE(boxes.texts(), QStringList{text.arg(pipe)});
    QVERIFY(!image_->isDrawing());
  }

  void dropOnTheGalleryListWindow() {
    const Translations english{QLocale(u"en_GB"_s)};  // the count's forms
    MakeTrip();
    WriteText(Path(u"z.txt"_s), "x");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path(u"Trip"_s) + u'/'), QUrl(u"https://example.org/a.jpg"_s),
                  QUrl::fromLocalFile(Path(u"z.txt"_s))});
    QVERIFY(Drop(&data));
    QCOMPARE(Entries(), TripEntries() << Path(u"z.txt"_s));
    QCOMPARE(PassedOver(), u"Passed over 1 file that is not a picture."_s);
  }

  void dropFromTheFileList() {
    MakeTrip();
    WriteText(Path(u"z.txt"_s), "x");
    ShowFolder(root_->path(), {u"Trip"_s, u"z.txt"_s});
    Select({0, 1});
    std::unique_ptr<QMimeData> data(list_->model()->mimeData({Index(1), Index(0)}));
    QCOMPARE(list_->model()->supportedDragActions(), Qt::CopyAction);
    QVERIFY(Drop(data.get()));
    // As the URLs come; the list gives them in the order of its selection.
    QCOMPARE(Entries(), QStringList{Path(u"z.txt"_s)} + TripEntries());
  }

  void dropOfOtherThingsIsRefused() {
    QMimeData data;
    data.setUrls({QUrl(u"https://example.org/a.jpg"_s)});
    QVERIFY(!Drop(&data));
    data.setText(u"/etc/passwd"_s);
    QVERIFY(!Drop(&data));
    QVERIFY(Entries().isEmpty());
  }

 private:
  QString Path(const QString& relative) const { return root_->filePath(relative); }
  QString Status(int panel) const { return windows_->mainWindow().statusText(panel); }
  QString PassedOver() const { return windows_->mainWindow().passedOverText(); }
  // The windows made afresh, as at a start of the program.
  void StartWindows() {
    windows_.reset();
    windows_ = std::make_unique<LumoraWindows>();
    page_ = &windows_->mainWindow().browsePage();
    list_ = page_->findChild<ShellListView*>(u"ShellListView1"_s);
    image_ = page_->findChild<PreviewSurface*>(u"Image1"_s);
    QVERIFY(list_);
    QVERIFY(image_);
    QVERIFY(QTest::qWaitForWindowExposed(&windows_->mainWindow()));
    QTRY_COMPARE(image_->surface().size(), image_->size());
  }

  QToolButton* Button(const QString& name) const { return page_->findChild<QToolButton*>(name); }

  QModelIndex Index(int row) const {
    return list_->model()->index(row, 0, list_->view()->rootIndex());
  }

  QStringList Shown() const {
    QStringList names;
    const QModelIndex root = list_->view()->rootIndex();
    for (int row = 0; row < list_->model()->rowCount(root); ++row)
      names.append(list_->model()->index(row, 0, root).data().toString());
    return names;
  }

  void ShowFolder(const QString& folder, const QStringList& names) {
    page_->showFolder(folder);
    QCOMPARE(list_->folder(), folder);
    QTRY_COMPARE(Shown(), names);
  }

  void Select(const QList<int>& rows) {
    list_->selectionModel()->clear();
    for (int row : rows) list_->selectionModel()->select(Index(row), QItemSelectionModel::Select);
  }

  void Rename(int row, const QString& name) {
    Select({row});
    QTRY_VERIFY(Button(u"SpeedButton5"_s)->isEnabled());
    Button(u"SpeedButton5"_s)->click();
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = list_->view()->findChild<QLineEdit*>()) != nullptr);
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
  }

  // The preview shows a message: dark text on gray, and nothing else.
  bool ShowsAMessage() const {
    const QImage& surface = image_->surface();
    int dark = 0;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x) {
        const QRgb pixel = surface.pixel(x, y);
        if (qGray(pixel) < 64) ++dark;
        else if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) return false;
      }
    return dark > 0;
  }

  // The picture fills `rect` of the surface in `color`, and the surface is gray around it.
  void CheckPictureAt(const QRect& rect, const QColor& color) {
    const QImage& surface = image_->surface();
    for (const QPoint& inside : {rect.topLeft(), rect.bottomRight(), rect.center()})
      QVERIFY2(Near(surface.pixel(inside), color),
               qPrintable(u"%1,%2"_s.arg(inside.x()).arg(inside.y())));
    for (const QPoint& outside : {rect.topLeft() - QPoint(1, 1), rect.bottomRight() + QPoint(1, 1)})
      if (surface.rect().contains(outside)) QCOMPARE(surface.pixel(outside), PreviewSurface::kGray);
  }

  QStringList Entries() const {
    QStringList entries;
    for (const std::string& entry : windows_->galleryList().Entries())
      entries.append(FromPath(entry));
    return entries;
  }

  // Trip: two JPEGs and a text file, two sub-folders with a JPEG each, and a hidden one.
  void MakeTrip() {
    QDir root(root_->path());
    for (const QString& folder : {u"Trip/sub2"_s, u"Trip/Sub1"_s, u"Trip/.hidden"_s})
      QVERIFY(root.mkpath(folder));
    for (const QString& file : {u"Trip/b.jpg"_s, u"Trip/A.JPG"_s, u"Trip/sub2/c.jpg"_s,
                                u"Trip/Sub1/d.JPG"_s, u"Trip/.hidden/e.jpg"_s})
      WriteSolidJpeg(Path(file), 8, 8, kBlue);
    WriteText(Path(u"Trip/notes.txt"_s), "x");
  }
  // What a collection of Trip adds: its own files first, then its sub-folders', in name
  // order ignoring case, the hidden folder left out.
  QStringList TripEntries() const {
    return {Path(u"Trip/A.JPG"_s), Path(u"Trip/b.jpg"_s), Path(u"Trip/Sub1/d.JPG"_s),
            Path(u"Trip/sub2/c.jpg"_s)};
  }
  QStringList ListedBelow(const QString& folder) const {
    QStringList all;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
      all.append(info.filePath());
      if (info.isDir()) all += ListedBelow(info.filePath());
    }
    return all;
  }

  // Drags `data` onto the gallery-list window and drops it there; false when refused.
  bool Drop(const QMimeData* data) {
    GalleryListWindow& listWindow = windows_->galleryListWindow();
    const QPoint at(listWindow.width() / 2, listWindow.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(&listWindow, &enter);
    if (!enter.isAccepted()) return false;
    if (enter.dropAction() != Qt::CopyAction) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(&listWindow, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
  }

  std::unique_ptr<QTemporaryDir> root_;
  std::unique_ptr<LumoraWindows> windows_;
  BrowsePage* page_ = nullptr;
  ShellListView* list_ = nullptr;
  PreviewSurface* image_ = nullptr;
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::BrowsePageTest)
#include "browse_page_test.moc"
