// Gallery runs started from the window: outputs (of JPEG, BMP and every other format, as
// lumora-make makes them), the page, the progress window, Cancel, errors, the commands that
// are off while a run goes on, links put into the gallery folder, output names refused, and
// pictures an earlier run left.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include "destination_lock.h"
#include "edit_page.h"
#include "file_system.h"
#include "generate_page.h"
#include "heif_fixture.h"
#include "jpeg_codec.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "page_editor.h"
#include "preferences.h"
#include "progress_window.h"
#include "qt_text.h"
#include "run_report.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// The JPEG file the run writes for `picture`'s pixels: the program's encoder, at quality 90.
QByteArray JpegOf(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  QTemporaryDir dir;
  const std::string path = ToPath(dir.filePath(u"expected.jpg"_s));
  TempFile out(path);
  JpegEncoder encoder;
  encoder.Start(out, rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) encoder.WriteRow(rgb.constScanLine(y));
  encoder.Finish();
  out.Commit();
  QFile file(FromPath(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray BytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Every name in `folder`, hidden ones and links included.
QStringList EntriesOf(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// `source` sampled down to `size` as the run's thumbnails are: pixel (x, y) is source pixel
// (x * width / thumbnail width, y * height / thumbnail height).
QImage NearestNeighbour(const QImage& source, QSize size) {
  QImage thumbnail(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      thumbnail.setPixel(x, y,
                         source.pixel(int(qint64(x) * source.width() / size.width()),
                                      int(qint64(y) * source.height() / size.height())));
  return thumbnail;
}

// Records what a label says each time a window is shown.
class TextWhenShown : public QObject {
 public:
  TextWhenShown(QWidget* window, const QLabel* label) : label_(label) {
    window->installEventFilter(this);
  }
  QStringList texts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) texts.append(label_->text());
    return false;
  }

 private:
  const QLabel* label_;
};

const QString kPageWithThumbnail = u"<img src=\"thumb/thumb0.jpg\">\n"_s;

}  // namespace

class GalleryRunTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    pictures_ = 0;
    sources_ = std::make_unique<QTemporaryDir>();
    output_ = std::make_unique<QTemporaryDir>();
    QVERIFY(sources_->isValid() && output_->isValid());
    windows_ = std::make_unique<LumoraWindows>();
    // A destination two levels below an existing folder: the run makes both.
    destination_ = output_->filePath(u"web/trip"_s);
    field(u"LabeledEdit1"_s)->setText(destination_);
    gauge_ = windows_->progressWindow().findChild<QProgressBar*>(u"Gauge1"_s);
    createButton_ = windows_->mainWindow().generatePage().findChild<QPushButton*>(u"Button1"_s);
    generateAction_ = windows_->mainWindow().findChild<QAction*>(u"GenerovaHTML1"_s);
    // A page that shows the thumbnails, as a gallery's does: the run saves it without the
    // question a page without them meets (edit_page_test).
    windows_->mainWindow().editPage().findChild<PageEditor*>()->replacePage(kPageWithThumbnail);
  }
  void cleanup() {
    windows_.reset();
    output_.reset();
    sources_.reset();
  }

  void createGalleryWritesPicturesThumbnailsAndPage() {
    addPictures({{64, 48}, {40, 40}, {30, 50}});
    // The new page's skeleton, which shows no thumbnail: the run offers the table, and is
    // answered "Add the table".
    windows_->mainWindow().editPage().findChild<QToolButton*>(u"SpeedButton9"_s)->click();
    CapturedBoxes boxes(QMessageBox::Yes);
    const QString page = output_->filePath(u"index"_s);
    ScriptedFileNames fileNames({page});

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY(boxes.texts().first().startsWith(u"The page has no table of thumbnails"_s));
    QCOMPARE(fileNames.requests().size(), 1);
    QCOMPARE(fileNames.requests().first().mode, FileNameRequest::Mode::Save);
    QCOMPARE(fileNames.requests().first().nameFilters,
             (QStringList{u"*.html (*.html)"_s, u"*.htm (*.htm)"_s}));
    QCOMPARE(fileNames.requests().first().folder, destination_);
    QCOMPARE(fileNames.requests().first().proposedName, u"index.html"_s);
    QCOMPARE(files(u"orig"_s), (QStringList{u"orig0.jpg"_s, u"orig1.jpg"_s, u"orig2.jpg"_s}));
    QCOMPARE(files(u"thumb"_s), (QStringList{u"thumb0.jpg"_s, u"thumb1.jpg"_s, u"thumb2.jpg"_s}));
    QCOMPARE(QImageReader(outputPath(u"orig/orig0.jpg"_s)).size(), QSize(64, 48));
    QCOMPARE(QImageReader(outputPath(u"orig/orig2.jpg"_s)).size(), QSize(30, 50));
    for (int i = 0; i < 3; ++i)
      QCOMPARE(QImageReader(outputPath(u"thumb/thumb%1.jpg"_s.arg(i))).size(), QSize(100, 100));

    QFile pageFile(page);  // saved under exactly the name given
    QVERIFY(pageFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = pageFile.readAll().split('\n');
    // The skeleton's nine lines and the table's seven, each ended by CR LF.
    QCOMPARE(lines.size(), 17);
    QVERIFY(lines.first().startsWith("<!DOCTYPE HTML PUBLIC"));
    QCOMPARE(lines[8], QByteArray("</html>\r"));
    QVERIFY(lines[9].startsWith("<table "));
    QVERIFY(lines[13].contains("src=\"thumb/thumb2.jpg\""));
    QVERIFY(lines.last().isEmpty());

    QCOMPARE(gauge_->value(), 100);
    QVERIFY(!windows_->progressWindow().isVisible());
    QVERIFY(createButton_->isEnabled());
    QVERIFY(generateAction_->isEnabled());

    // The end is told in a box that blocks nothing, which offers the saved page. (Its text is
    // the code's own here, without a translation to say "3 pictures".)
    RunReportBox* report = reportBox();
    QVERIFY(report);
    QVERIFY(report->isVisible());
    QCOMPARE(report->windowModality(), Qt::NonModal);
    QVERIFY2(report->text().startsWith(u"3 picture(s) made in "_s), qPrintable(report->text()));
    QVERIFY(report->findChild<QPushButton*>(u"OpenPageButton"_s));
  }

  // With album pages the run writes its own index.html: no dialog asks where to save the
  // Edit page's page, and the end box offers the album. Its view copies, made where a
  // picture is larger than their size, are lumora-make's byte for byte.
  void albumPagesAreWrittenWithoutAskingAndOffered() {
    Preferences preferences;
    preferences.albumPages = true;
    preferences.thumbnailStyle.shape = ThumbnailShape::Fit;
    preferences.viewSize = 40;
    windows_->mainWindow().generatePage().setPreferences(preferences);
    addPictures({{64, 48}, {30, 50}});
    CapturedBoxes boxes;
    ScriptedFileNames fileNames;

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QVERIFY(fileNames.requests().isEmpty());
    QVERIFY(boxes.boxes().isEmpty());
    // Fitted into twice the 100 x 100 box.
    QCOMPARE(QImageReader(outputPath(u"thumb/thumb0.jpg"_s)).size(), QSize(200, 150));
    QCOMPARE(QImageReader(outputPath(u"thumb/thumb1.jpg"_s)).size(), QSize(120, 200));
    QFile page(outputPath(u"index.html"_s));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    QVERIFY(html.contains("<title>trip</title>"));  // the destination folder's name
    QVERIFY(html.contains(R"(<img src="thumb/thumb0.jpg" width="100" height="75")"));
    QVERIFY(html.contains(R"(href="view/view0.jpg" data-pswp-width="40" data-pswp-height="30" )"
                          R"(data-original="orig/orig0.jpg")"));
    QCOMPARE(QImageReader(outputPath(u"view/view1.jpg"_s)).size(), QSize(24, 40));
    QVERIFY(QFileInfo(outputPath(u"assets/album.js"_s)).isFile());
    RunReportBox* report = reportBox();
    QVERIFY(report);
    QVERIFY(report->findChild<QPushButton*>(u"OpenPageButton"_s));

#ifdef LUMORA_MAKE
    const QString made = output_->filePath(u"made"_s);
    QStringList arguments{u"--quiet"_s,     u"--page-style"_s, u"album"_s,
                          u"--view-size"_s, u"40"_s,           made};
    for (const std::string& entry : windows_->galleryList().ImageEntries())
      arguments << FromPath(entry);
    QProcess make;
    make.start(QStringLiteral(LUMORA_MAKE), arguments);
    QVERIFY(make.waitForFinished(120000));
    QCOMPARE(make.exitCode(), 0);
    QVERIFY(sameOutputsAs(made, {u"orig"_s, u"thumb"_s, u"view"_s}));
#endif
  }

  // The dialog can start in the destination only once the folder is there.
  void pageDialogStartsInTheDestinationMadeForIt() {
    addPictures({{20, 20}});
    CapturedBoxes boxes;
    bool folderExisted = false;
    const FileNameProvider previous =
        SetFileNameProvider([&](QWidget*, const FileNameRequest& request) {
          folderExisted = request.folder == destination_ && QDir(request.folder).exists();
          return QString();
        });
    QTest::mouseClick(createButton_, Qt::LeftButton);
    SetFileNameProvider(previous);
    QVERIFY(folderExisted);
    QVERIFY(boxes.boxes().isEmpty());
  }

  void generateHtmlMenuRunsTheSameGallery() {
    addPictures({{20, 20}, {20, 20}});
    CapturedBoxes boxes;
    ScriptedFileNames cancelledSave;  // the run goes on without a page
    generateAction_->trigger();
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(cancelledSave.requests().size(), 1);
    QCOMPARE(files(u"orig"_s), (QStringList{u"orig0.jpg"_s, u"orig1.jpg"_s}));
    QCOMPARE(files(u"thumb"_s), (QStringList{u"thumb0.jpg"_s, u"thumb1.jpg"_s}));
    QCOMPARE(QDir(output_->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(gauge_->value(), 100);
    QVERIFY(reportBox());
    QVERIFY(!reportBox()->findChild<QPushButton*>(u"OpenPageButton"_s));  // no page to open
  }

  // A new run takes the last run's report away before it starts.
  void oneReportAtATime() {
    addPictures({{20, 20}});
    CapturedBoxes boxes;
    ScriptedFileNames noPage;
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QPointer<RunReportBox> first = reportBox();
    QVERIFY(first);
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QTRY_VERIFY(!first);
    QCOMPARE(windows_->mainWindow().generatePage().findChildren<RunReportBox*>().size(), 1);
  }

  void gaugeStartsAtZeroEveryRun() {
    addPictures({{20, 20}, {20, 20}, {20, 20}});
    CapturedBoxes boxes;
    ScriptedFileNames noPage;
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QCOMPARE(gauge_->value(), 100);

    QSignalSpy values(gauge_, &QProgressBar::valueChanged);
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QVERIFY(values.size() >= 2);
    QCOMPARE(values.first().first().toInt(), 0);
    QCOMPARE(values.last().first().toInt(), 100);
    QVERIFY(boxes.boxes().isEmpty());
  }

  void settingsAreTakenFromTheFields() {
    addPictures({{80, 60}});
    field(u"LabeledEdit4"_s)->setText(u"big"_s);
    field(u"LabeledEdit5"_s)->setText(u"small"_s);
    field(u"LabeledEdit2"_s)->setText(u"32"_s);
    field(u"LabeledEdit3"_s)->setText(u"24"_s);
    CapturedBoxes boxes;
    ScriptedFileNames noPage;
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(files(u"orig"_s), QStringList{u"big0.jpg"_s});
    QCOMPARE(QImageReader(outputPath(u"thumb/small0.jpg"_s)).size(), QSize(32, 24));
  }

  void emptyListAsksForFilesAndWritesNothing() {
    windows_->galleryList().Append(ToPath(sources_->filePath(u"notes.txt"_s)));
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({output_->filePath(u"index.html"_s)});
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{u"add some files first"_s});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Information);
    QVERIFY(fileNames.requests().isEmpty());  // not even the page
    QVERIFY(!QDir(output_->filePath(u"web"_s)).exists());
    QVERIFY(!windows_->progressWindow().isVisible());
    QVERIFY(!reportBox());  // the box above said it all
  }

  void cancelStopsBeforeTheNextPicture() {
    addPictures({{20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}});
    CapturedBoxes boxes;
    ScriptedFileNames noPage;
    auto* cancel = windows_->progressWindow().findChild<QPushButton*>(u"Button1"_s);
    bool commandsWereOff = false;
    // Once the first picture is in place, press "Cancel" as a user would: the click waits
    // in the event queue until the run lets events through.
    connect(gauge_, &QProgressBar::valueChanged, this, [&](int value) {
      if (value == 0 || commandsWereOff) return;
      commandsWereOff = !createButton_->isEnabled() && !generateAction_->isEnabled() &&
                        windows_->progressWindow().isVisible();
      QMetaObject::invokeMethod(
          cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); }, Qt::QueuedConnection);
    });

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QVERIFY(commandsWereOff);
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(files(u"orig"_s), QStringList{u"orig0.jpg"_s});  // and no temporary file
    QCOMPARE(files(u"thumb"_s), QStringList{u"thumb0.jpg"_s});
    QVERIFY(!windows_->progressWindow().isVisible());
    QVERIFY(!windows_->progressWindow().galleryRunning());
    QVERIFY(createButton_->isEnabled());
    QVERIFY(generateAction_->isEnabled());
    QVERIFY(reportBox());
    QVERIFY2(reportBox()->text().startsWith(u"Cancelled: 1 of 5 picture"_s),
             qPrintable(reportBox()->text()));
  }

  void exitDuringARunCancelsIt() {
    addPictures({{20, 20}, {20, 20}, {20, 20}});
    CapturedBoxes boxes;
    ScriptedFileNames noPage;
    auto* exit = windows_->mainWindow().findChild<QAction*>(u"Skoncit1"_s);
    connect(gauge_, &QProgressBar::valueChanged, this, [exit](int value) {
      if (value > 0 && exit->isEnabled()) exit->trigger();
    });
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QVERIFY(!windows_->mainWindow().isVisible());
    QCOMPARE(files(u"orig"_s), QStringList{u"orig0.jpg"_s});
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(!reportBox());  // nothing pops up as the program ends
  }

  // The text names the picture being made from the moment the window shows, on the first
  // run (not the label's placeholder) as on later ones (not the last run's last picture).
  void progressTextNamesThePictureBeingMadeFromTheStart() {
    ProgressWindow& progress = windows_->progressWindow();
    TextWhenShown shown(&progress, progress.findChild<QLabel*>(u"Label1"_s));
    CapturedBoxes boxes;
    ScriptedFileNames noPage;
    addPictures({{20, 20}, {20, 20}});
    QTest::mouseClick(createButton_, Qt::LeftButton);
    windows_->galleryList().Delete({0, 1});
    addPictures({{20, 20}});
    QTest::mouseClick(createButton_, Qt::LeftButton);

    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    const QString processing = u"Processig file :"_s;
    QCOMPARE(shown.texts, (QStringList{processing + sources_->filePath(u"picture0.jpg"_s),
                                       processing + sources_->filePath(u"picture2.jpg"_s)}));
  }

  // The run has ended: the progress window closes, and the error box says which file.
  void failedPictureEndsTheRunAndClosesTheProgress() {
    addPictures({{20, 20}});
    const QString broken = sources_->filePath(u"broken.jpg"_s);
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture at all") > 0);
    file.close();
    windows_->galleryList().Append(ToPath(broken));
    addPictures({{20, 20}});
    CapturedBoxes boxes;
    ScriptedFileNames noPage;

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QCOMPARE(boxes.boxes().size(), 1);
    const MessageBoxRequest& box = boxes.boxes().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, u"Lumora"_s);
    QVERIFY(box.text.endsWith(u'.'));
    QVERIFY2(box.text.contains(broken) ||
                 box.informativeText ==
                     u"File: "_s + broken + u"\nReason: Not a JPEG file: starts with 0x6e 0x6f"_s,
             qPrintable(box.text + u" / "_s + box.informativeText));
    QCOMPARE(files(u"orig"_s), QStringList{u"orig0.jpg"_s});
    QVERIFY(!windows_->progressWindow().isVisible());
    QCOMPARE(windows_->progressWindow().findChild<QLabel*>(u"Label1"_s)->text(),
             u"Processig file :"_s + broken);
    QVERIFY(!reportBox());  // the error box tells the end
    QVERIFY(createButton_->isEnabled());
    QVERIFY(generateAction_->isEnabled());
  }

  // A BMP is read as the preview reads it and made into a JPEG copy and thumbnail, between
  // JPEGs, on the run's worker threads.
  void bmpPicturesBecomeJpegCopiesAndThumbnails() {
    addPictures({{64, 48}});
    const QStringList bmps = {u"g-pal8topdown.bmp"_s, u"g-rgb24pal.bmp"_s,
                              u"pil-hopper_rle8_grayscale.bmp"_s};
    for (const QString& name : bmps) {
      QVERIFY(QFile::copy(TestData(u"bmp-good/"_s + name), sources_->filePath(name)));
      windows_->galleryList().Append(ToPath(sources_->filePath(name)));
    }
    addPictures({{20, 20}});
    field(u"LabeledEdit2"_s)->setText(u"40"_s);
    field(u"LabeledEdit3"_s)->setText(u"30"_s);
    CapturedBoxes boxes;
    ScriptedFileNames noPage;

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(files(u"orig"_s).size(), 5);
    QCOMPARE(files(u"thumb"_s).size(), 5);
    // Each is the JPEG encoding of the pixels Qt's BMP reader gives, and of those the run's
    // nearest-neighbour sampling takes from them.
    for (qsizetype i = 0; i < bmps.size(); ++i) {
      const QString number = QString::number(i + 1);
      const QImage source(TestData(u"bmp-good/"_s + bmps[i]), "BMP");
      QVERIFY(!source.isNull());
      QVERIFY2(BytesOf(outputPath(u"orig/orig"_s + number + u".jpg"_s)) == JpegOf(source),
               qPrintable(bmps[i]));
      QVERIFY2(BytesOf(outputPath(u"thumb/thumb"_s + number + u".jpg"_s)) ==
                   JpegOf(NearestNeighbour(source, QSize(40, 30))),
               qPrintable(bmps[i]));
    }
  }

  // A folder of every kind of picture a person has, and a text file, added as "Add to
  // gallery" adds a folder: every picture is made, upright, byte for byte as lumora-make
  // makes the same folder, and the text file is passed over.
  void mixedFolderIsMadeAsLumoraMakeMakesIt() {
    QDir folder(sources_->filePath(u"Mixed"_s));
    QVERIFY(folder.mkpath(u"."_s));
    const auto copy = [&](const QString& data, const QString& name) {
      QVERIFY(QFile::copy(TestData(data), folder.filePath(name)));
    };
    copy(u"jpeg-good/gen-testorig-420-q90.jpg"_s, u"a.jpeg"_s);
    copy(u"jpeg-good/gen-testorig-422.jpg"_s, u"B.JPEG"_s);
    copy(u"heif-good/lh-example.avif"_s, u"photo.avif"_s);
    copy(u"qt-formats/alpha.png"_s, u"alpha.png"_s);
    copy(u"qt-formats/rgb16.tif"_s, u"scan.tif"_s);
    copy(u"qt-formats/alpha.webp"_s, u"web.webp"_s);
    copy(u"bmp-good/g-pal8.bmp"_s, u"old.bmp"_s);
    WriteBytes(folder.filePath(u"notes.txt"_s), "not a picture\n");
    HeifFixture phone;  // 64 x 48 as stored
    for (int orientation = 1; orientation <= 8; ++orientation) {
      phone.orientation = orientation;
      WriteHeif(ToPath(folder.filePath(u"IMG_%1.HEIC"_s.arg(orientation))), phone);
    }
    const std::vector<std::string> passedOver = AddFolderToGallery(
        windows_->galleryList(), FolderPictures::Every, ToPath(folder.path()));
    QCOMPARE(passedOver, std::vector<std::string>{ToPath(folder.filePath(u"notes.txt"_s))});
    const std::vector<std::string> entries = windows_->galleryList().ImageEntries();
    QCOMPARE(entries.size(), std::size_t{15});
    CapturedBoxes boxes;
    ScriptedFileNames noPage;

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(files(u"orig"_s).size(), 15);
    QCOMPARE(files(u"thumb"_s).size(), 15);
    // Each phone photo is upright: turned by a quarter for the orientations 5 to 8.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const QString name = QFileInfo(FromPath(entries[i])).fileName();
      if (!name.startsWith(u"IMG_"_s)) continue;
      const int orientation = name.mid(4, 1).toInt();
      const QSize shown = orientation >= 5 ? QSize(48, 64) : QSize(64, 48);
      QCOMPARE(QImageReader(outputPath(u"orig/orig%1.jpg"_s.arg(i))).size(), shown);
    }

#ifdef LUMORA_MAKE
    const QString made = output_->filePath(u"made"_s);
    QProcess make;
    make.start(QStringLiteral(LUMORA_MAKE), {u"--quiet"_s, u"--no-page"_s, made, folder.path()});
    QVERIFY(make.waitForFinished(120000));
    QCOMPARE(make.exitCode(), 0);
    QVERIFY(sameOutputsAs(made, {u"orig"_s, u"thumb"_s}));
#endif
  }

  // The run stops at the BMP with the error the preview shows for it.
  void unreadableBmpEndsTheRun_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");  // %1: the file's path
    QFile refused(TestData(u"bmp-bad/b-badbitcount.bmp"_s));
    QVERIFY(refused.open(QIODevice::ReadOnly));
    QTest::newRow("Qt refuses it")
        << refused.readAll() << u"Cannot read BMP file %1: Unable to read image data."_s;
    QTest::newRow("more pixels than are read")
        << BmpHeaderDeclaring(10000, 10000)
        << u"Cannot read BMP file %1: the picture has 10000x10000 pixels, more than 67108864 "_s
           u"that can be read."_s;
  }
  void unreadableBmpEndsTheRun() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    addPictures({{20, 20}});
    const QString bmp = sources_->filePath(u"broken.bmp"_s);
    QFile file(bmp);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    windows_->galleryList().Append(ToPath(bmp));
    addPictures({{20, 20}});
    CapturedBoxes boxes;
    ScriptedFileNames noPage;

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{text.arg(bmp)});
    QCOMPARE(boxes.boxes().first().informativeText, QString());
    QCOMPARE(files(u"orig"_s), QStringList{u"orig0.jpg"_s});
    QCOMPARE(files(u"thumb"_s), QStringList{u"thumb0.jpg"_s});
    QVERIFY(!windows_->progressWindow().isVisible());
  }

  void pageThatCannotBeSavedEndsTheRun() {
    addPictures({{20, 20}});
    CapturedBoxes boxes;
    const QString page = output_->filePath(u"missing folder/index.html"_s);
    ScriptedFileNames fileNames({page});
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, u"Cannot create file "_s + page + u'.');
    QCOMPARE(boxes.boxes().first().informativeText, u"Reason: No such file or directory"_s);
    QVERIFY(files(u"orig"_s).isEmpty());
  }

  // Another run (lumora-make, say) is writing into the destination: the error box names
  // it, and the run writes nothing, not even the page.
  void anotherRunIntoTheDestinationIsAnErrorBox() {
    addPictures({{20, 20}});
    const DestinationLock other = DestinationLock::TakeNow(ToPath(destination_));
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({output_->filePath(u"index.html"_s)});
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(boxes.boxes().first().text, u"Another run is making a gallery in "_s +
                                             destination_ + u'.');
    QVERIFY(fileNames.requests().isEmpty());
    QCOMPARE(QDir(destination_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u".lumora-lock"_s});
    QVERIFY(!windows_->progressWindow().isVisible());
    QVERIFY(createButton_->isEnabled());
  }

  // Anyone who can write into a gallery folder can put a link there, at a name the run
  // writes, to a file of the person who runs it. The run puts its own file in the link's
  // place and never writes into what the link points to, nor makes a file there.
  void linksInTheGalleryAreReplacedNotWrittenThrough_data() {
    QTest::addColumn<QStringList>("links");  // in the destination
    QTest::addColumn<bool>("targetsExist");  // the owner's photo and page they point to
    const QStringList all{u"orig/orig0.jpg"_s, u"thumb/thumb0.jpg"_s, u".lumora-record"_s,
                          u"index.html"_s};
    QTest::newRow("full-size copy") << QStringList{u"orig/orig0.jpg"_s} << true;
    QTest::newRow("thumbnail") << QStringList{u"thumb/thumb0.jpg"_s} << true;
    QTest::newRow("run record") << QStringList{u".lumora-record"_s} << true;
    QTest::newRow("page saved by the run") << QStringList{u"index.html"_s} << true;
    QTest::newRow("all at once") << all << true;
    QTest::newRow("all at once, to files not there") << all << false;
  }
  void linksInTheGalleryAreReplacedNotWrittenThrough() {
    QFETCH(QStringList, links);
    QFETCH(bool, targetsExist);
    const QString owner = output_->filePath(u"owner"_s);
    const QString photo = owner + u"/photo.jpg"_s;
    const QString ownersPage = owner + u"/page.html"_s;
    QVERIFY(QDir().mkpath(owner));
    if (targetsExist) {
      WriteJpeg(photo, 30, 20);
      WriteBytes(ownersPage, "<p>The owner's own page</p>\r\n");
    }
    const QStringList ownerBefore = EntriesOf(owner);
    const QByteArray photoBefore = BytesOf(photo);
    const QByteArray pageBefore = BytesOf(ownersPage);
    for (const QString& folder : {u"orig"_s, u"thumb"_s})
      QVERIFY(QDir().mkpath(outputPath(folder)));
    for (const QString& link : links)
      QVERIFY(QFile::link(link.endsWith(u".jpg"_s) ? photo : ownersPage, outputPath(link)));
    addPictures({{40, 30}});
    windows_->mainWindow().editPage().findChild<PageEditor*>()->replacePage(
        u"<p>The gallery</p>\n"_s + kPageWithThumbnail);
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({outputPath(u"index.html"_s)});

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QVERIFY(reportBox());
    // The owner's files hold what they held, and nothing came beside them.
    QCOMPARE(EntriesOf(owner), ownerBefore);
    QCOMPARE(BytesOf(photo), photoBefore);
    QCOMPARE(BytesOf(ownersPage), pageBefore);
    // Each name in the gallery is the run's own file.
    for (const QString& link : links) {
      const QFileInfo written(outputPath(link));
      QVERIFY2(!written.isSymLink() && written.isFile(), qPrintable(link));
    }
    QCOMPARE(QImageReader(outputPath(u"orig/orig0.jpg"_s)).size(), QSize(40, 30));
    QCOMPARE(QImageReader(outputPath(u"thumb/thumb0.jpg"_s)).size(), QSize(100, 100));
    QVERIFY(BytesOf(outputPath(u".lumora-record"_s)).startsWith("lumora-record "));
    QCOMPARE(BytesOf(outputPath(u"index.html"_s)),
             QByteArray("<p>The gallery</p>\r\n<img src=\"thumb/thumb0.jpg\">\r\n"));
    QCOMPARE(files(u"orig"_s), QStringList{u"orig0.jpg"_s});  // no temporary file left
    QCOMPARE(files(u"thumb"_s), QStringList{u"thumb0.jpg"_s});
  }

  // The lock is a file the run opens, and may create, before anything else: a link at its
  // name is refused, whatever it points to, and nothing is written.
  void linkAtTheLockIsAnErrorBox_data() {
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("to the owner's file") << true;
    QTest::newRow("to a file not there") << false;
  }
  void linkAtTheLockIsAnErrorBox() {
    QFETCH(bool, targetExists);
    const QString owner = output_->filePath(u"owner"_s);
    const QString notes = owner + u"/notes.txt"_s;
    QVERIFY(QDir().mkpath(owner));
    if (targetExists) WriteBytes(notes, "the owner's notes");
    const QString lock = outputPath(u".lumora-lock"_s);
    QVERIFY(QDir().mkpath(destination_));
    QVERIFY(QFile::link(notes, lock));
    addPictures({{20, 20}});
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({outputPath(u"index.html"_s)});

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{u"Cannot lock the gallery with "_s + lock + u'.'});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(boxes.boxes().first().informativeText, u"Reason: Not a regular file"_s);
    QVERIFY(fileNames.requests().isEmpty());                            // not even the page
    QCOMPARE(EntriesOf(destination_), QStringList{u".lumora-lock"_s});  // no orig/, no thumb/
    QCOMPARE(QFileInfo(lock).symLinkTarget(), notes);
    QCOMPARE(EntriesOf(owner), targetExists ? QStringList{u"notes.txt"_s} : QStringList());
    if (targetExists) QCOMPARE(BytesOf(notes), QByteArray("the owner's notes"));
    QVERIFY(!windows_->progressWindow().isVisible());
    QVERIFY(!reportBox());
    QVERIFY(createButton_->isEnabled());
  }

  void thumbnailSizeThatIsNotANumber() {
    addPictures({{20, 20}});
    field(u"LabeledEdit3"_s)->clear();
    CapturedBoxes boxes;
    ScriptedFileNames fileNames;
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{u"'' is not a valid integer value."_s});
    QCOMPARE(boxes.boxes().first().informativeText, u"Reason: the thumbnail height is empty"_s);
    QVERIFY(files(u"orig"_s).isEmpty());
    QVERIFY(createButton_->isEnabled());
  }

  // Names that would put the outputs somewhere other than into the gallery's two folders are
  // refused before anything is written, the page's dialog included.
  void outputNamesThatAreRefused_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const QString rule = u"': it must not be empty, \".\" or \"..\", nor hold a slash."_s;
    const QString fullSize = u"The name of the full-size files cannot be '"_s;
    const QString thumbnails = u"The name of the thumbnails cannot be '"_s;
    QTest::newRow("empty destination")
        << u"LabeledEdit1"_s << QString() << u"The destination folder is empty."_s;
    QTest::newRow("full-size name with a slash")
        << u"LabeledEdit4"_s << u"a/b"_s << fullSize + u"a/b"_s + rule;
    QTest::newRow("full-size name ..") << u"LabeledEdit4"_s << u".."_s << fullSize + u".."_s + rule;
    QTest::newRow("full-size name .") << u"LabeledEdit4"_s << u"."_s << fullSize + u"."_s + rule;
    QTest::newRow("thumbnail name with a slash")
        << u"LabeledEdit5"_s << u"a/b"_s << thumbnails + u"a/b"_s + rule;
    QTest::newRow("thumbnail name ..")
        << u"LabeledEdit5"_s << u".."_s << thumbnails + u".."_s + rule;
    QTest::newRow("empty thumbnail name") << u"LabeledEdit5"_s << QString() << thumbnails + rule;
  }
  void outputNamesThatAreRefused() {
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(QString, error);
    addPictures({{20, 20}});
    field(fieldName)->setText(text);
    // An empty destination must not be taken for the working folder.
    QTemporaryDir workingFolder;
    QVERIFY(workingFolder.isValid());
    const QString previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingFolder.path()));
    const auto backHome = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({outputPath(u"index.html"_s)});

    QTest::mouseClick(createButton_, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{error});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QVERIFY(fileNames.requests().isEmpty());
    QCOMPARE(EntriesOf(output_->path()), QStringList());  // the destination was not made
    QCOMPARE(EntriesOf(workingFolder.path()), QStringList());
    QVERIFY(!windows_->progressWindow().isVisible());
    QVERIFY(!reportBox());
    QVERIFY(createButton_->isEnabled());
  }

  // A picture taken off the list leaves the gallery at the next run, and the report says so.
  void rerunRemovesPicturesTheGalleryNoLongerHas() {
    // Files long unchanged: a run records only sources whose time has settled, and removes
    // only the outputs its record describes.
    for (const QString& name :
         {u"gen-testorig-411.jpg"_s, u"gen-testorig-420-q90.jpg"_s, u"gen-testorig-422.jpg"_s})
      windows_->galleryList().Append(ToPath(TestData(u"jpeg-good/"_s + name)));
    CapturedBoxes boxes;
    ScriptedFileNames noPage;
    QTest::mouseClick(createButton_, Qt::LeftButton);
    QCOMPARE(files(u"orig"_s).size(), 3);

    windows_->galleryList().Delete({1, 2});
    QTest::mouseClick(createButton_, Qt::LeftButton);

    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(files(u"orig"_s), QStringList{u"orig0.jpg"_s});
    QCOMPARE(files(u"thumb"_s), QStringList{u"thumb0.jpg"_s});
    QVERIFY(reportBox());
    const QStringList lines = reportBox()->text().split(u'\n');
    QVERIFY2(lines.size() >= 3, qPrintable(reportBox()->text()));
    QCOMPARE(lines[1], u"1 picture(s) already up to date."_s);
    QCOMPARE(lines[2], u"2 picture(s) of an earlier run removed."_s);
  }

 private:
  RunReportBox* reportBox() {
    return windows_->mainWindow().generatePage().findChild<RunReportBox*>();
  }

  QLineEdit* field(const QString& name) {
    return windows_->mainWindow().generatePage().findChild<QLineEdit*>(name);
  }

  // Writes pictures of the given sizes and appends them to the gallery list.
  void addPictures(const QList<QSize>& sizes) {
    for (const QSize& size : sizes) {
      const QString path = sources_->filePath(u"picture%1.jpg"_s.arg(pictures_++));
      WriteJpeg(path, size.width(), size.height());
      windows_->galleryList().Append(ToPath(path));
    }
  }

  QString outputPath(const QString& relative) const { return destination_ + u'/' + relative; }

  // Everything in an output folder, temporary files included.
  QStringList files(const QString& folder) const {
    return QDir(outputPath(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System,
                                              QDir::Name);
  }

  // Whether `made` (lumora-make's gallery) holds in each of `folders` the same files as the
  // windows' run, byte for byte; a difference is named.
  bool sameOutputsAs(const QString& made, const QStringList& folders) const {
    for (const QString& folder : folders) {
      const QStringList names = QDir(made + u'/' + folder).entryList(QDir::Files, QDir::Name);
      if (names != files(folder)) {
        qWarning() << folder << "holds" << names << "against" << files(folder);
        return false;
      }
      for (const QString& name : names)
        if (BytesOf(made + u'/' + folder + u'/' + name) !=
            BytesOf(outputPath(folder + u'/' + name))) {
          qWarning() << folder + u'/' + name << "differs";
          return false;
        }
    }
    return true;
  }

  std::unique_ptr<QTemporaryDir> sources_;
  std::unique_ptr<QTemporaryDir> output_;
  std::unique_ptr<LumoraWindows> windows_;
  QString destination_;
  int pictures_ = 0;
  QProgressBar* gauge_ = nullptr;
  QPushButton* createButton_ = nullptr;
  QAction* generateAction_ = nullptr;
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::GalleryRunTest)
#include "gallery_run_test.moc"
