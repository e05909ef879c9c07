// End to end: a gallery made through the program's own windows, as a user makes it, and
// then opened in a real browser (headless Chromium, driven through WebDriver). The browser
// must show every thumbnail at the chosen size, and every link must lead to the full-size
// copy of its picture, shown at the size and the way up its source shows.
//
// The photos are the repository's tests/data/photos and three of one photo from
// tests/data/jpeg-exif: stored upright (landscape_1), and stored turned, with the EXIF
// Orientation that shows it upright (landscape_6 and landscape_8, 450 x 600 shown as
// 600 x 450). The screenshot of the page is kept in the build folder
// (tests/e2e/artifacts/gallery-page.png) with chromedriver's log.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <memory>
#include <optional>

#include "browse_page.h"
#include "edit_page.h"
#include "generate_page.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "qt_text.h"
#include "shell_list_view.h"
#include "ui_test_support.h"
#include "web_driver.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// Settings other than the defaults, so that the page and the files follow the fields.
constexpr int kThumbnailWidth = 120;
constexpr int kThumbnailHeight = 90;
const QString kFullSizeName = u"picture"_s;
const QString kThumbnailName = u"small"_s;
constexpr int kColumns = 2;

constexpr int kBrowserWidth = 800;
constexpr int kBrowserHeight = 600;

const QString kTestData = QStringLiteral(LUMORA_TEST_DATA);
const QString kArtifacts = QStringLiteral(LUMORA_E2E_ARTIFACTS);
// One photo stored upright, and the same stored turned either way.
const QString kUprightPhoto = u"exs-landscape_1.jpg"_s;
const QStringList kTurnedPhotos{u"exs-landscape_6.jpg"_s, u"exs-landscape_8.jpg"_s};

// Answers every input box with `answer`, for as long as it lives.
class AnsweredInputBoxes {
 public:
  explicit AnsweredInputBoxes(QString answer)
      : previous_(SetTextProvider([this, answer](QWidget*, const TextRequest& request) {
          questions_.append(request.label);
          return std::optional<QString>(answer);
        })) {}
  ~AnsweredInputBoxes() { SetTextProvider(previous_); }
  AnsweredInputBoxes(const AnsweredInputBoxes&) = delete;
  AnsweredInputBoxes& operator=(const AnsweredInputBoxes&) = delete;

  const QStringList& questions() const { return questions_; }

 private:
  QStringList questions_;
  TextProvider previous_;
};

// What the browser knows of the page's pictures and links.
const QString kImagesScript =
    uR"(
  return Array.from(document.images, (image) => ({
    src: image.src,
    complete: image.complete,
    width: image.naturalWidth,
    height: image.naturalHeight,
    link: image.closest('a') ? image.closest('a').href : null,
  }));)"_s;
const QString kLinksScript =
    uR"(
  return Array.from(document.links, (link) => ({
    href: link.getAttribute('href'),
    resolved: link.href,
  }));)"_s;
const QString kCellsPerRowScript =
    uR"(
  return Array.from(document.querySelectorAll('table tr'), (row) => row.cells.length);)"_s;
// A picture opened on its own: the browser's image document.
const QString kOpenedPictureScript =
    uR"(
  const image = document.images[0];
  return image ? {complete: image.complete, width: image.naturalWidth,
                  height: image.naturalHeight} : null;)"_s;
// Where the browser draws image %1 of the page, in the screenshot's pixels, once it is
// scrolled into view.
const QString kImageOnScreenScript =
    uR"(
  const image = document.images[%1];
  image.scrollIntoView();
  const box = image.getBoundingClientRect();
  const scale = window.devicePixelRatio;
  return {left: Math.round(box.left * scale), top: Math.round(box.top * scale),
          width: Math.round(box.width * scale), height: Math.round(box.height * scale)};)"_s;

QSize SizeOf(const QJsonObject& picture) {
  return {picture.value(u"width"_s).toInt(), picture.value(u"height"_s).toInt()};
}

// The size a picture file shows at: with its EXIF Orientation applied, as Qt's reader
// applies it (apart from the program's code).
QSize ShownSizeOf(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  return reader.read().size();
}

// How far apart two drawings of the same photo look: both reduced to 12 x 9 averaged
// blocks, the mean difference of a colour value less the mean difference over the whole
// (the photo stored upright is a little brighter than those stored turned). The same photo
// the same way up gives below 4; turned the wrong way, about 65.
double LookDifference(const QImage& a, const QImage& b) {
  const QSize blocks(12, 9);
  const QImage x = a.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
  const QImage y = b.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
  const auto channel = [](QRgb pixel, int c) {
    return c == 0 ? qRed(pixel) : c == 1 ? qGreen(pixel) : qBlue(pixel);
  };
  double total = 0;
  for (int c = 0; c < 3; ++c) {
    double offset = 0;
    for (int j = 0; j < blocks.height(); ++j)
      for (int i = 0; i < blocks.width(); ++i)
        offset += channel(x.pixel(i, j), c) - channel(y.pixel(i, j), c);
    offset /= blocks.width() * blocks.height();
    for (int j = 0; j < blocks.height(); ++j)
      for (int i = 0; i < blocks.width(); ++i)
        total += qAbs(channel(x.pixel(i, j), c) - channel(y.pixel(i, j), c) - offset);
  }
  return total / (3.0 * blocks.width() * blocks.height());
}

// The table's rows: full rows of `columns` cells, the last one holding the rest.
QList<int> ExpectedCellsPerRow(int pictures, int columns) {
  QList<int> cells;
  for (int first = 0; first < pictures; first += columns)
    cells.append(qMin(columns, pictures - first));
  return cells;
}

}  // namespace

class GalleryInBrowserTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A machine without the browser fails here, loudly: CI installs it.
    const QString missing = WebDriver::MissingPrograms();
    if (!missing.isEmpty()) QFAIL(qPrintable(missing));
    QVERIFY(QDir().mkpath(kArtifacts));
  }
  void cleanup() { windows_.reset(); }

  void galleryMadeInTheWindowsShowsInTheBrowser() {
    QTemporaryDir output;
    QVERIFY(output.isValid());
    destination_ = output.filePath(u"My gallery"_s);
    page_ = destination_ + u"/index.html"_s;
    windows_ = std::make_unique<LumoraWindows>();
    QVERIFY(QTest::qWaitForWindowExposed(&windows_->mainWindow()));

    GatherThePhotos(output);
    if (QTest::currentTestFailed()) return;
    AddPhotosOnTheBrowsePage();
    if (QTest::currentTestFailed()) return;
    FillInTheGeneratePage();
    if (QTest::currentTestFailed()) return;
    MakeThePageOnTheEditPage();
    if (QTest::currentTestFailed()) return;
    CreateTheGallery();
    if (QTest::currentTestFailed()) return;

    QString error;
    std::unique_ptr<WebDriver> browser =
        WebDriver::Start(kBrowserWidth, kBrowserHeight, kArtifacts + u"/chromedriver.log"_s, error);
    QVERIFY2(browser, qPrintable(error));
    CheckThePageInTheBrowser(*browser);
    if (QTest::currentTestFailed()) return;
    CheckTheThumbnailsShowUpright(*browser);
    if (QTest::currentTestFailed()) return;
    FollowEveryLinkInTheBrowser(*browser);
    if (QTest::currentTestFailed()) return;
    CheckTheLinkedFilesOnDisk(*browser);
  }

 private:
  // A folder "photos" in `output` with the test photos and the upright and turned ones.
  void GatherThePhotos(const QTemporaryDir& output) {
    photosFolder_ = output.filePath(u"photos"_s);
    QVERIFY(QDir().mkpath(photosFolder_));
    const QDir photos(kTestData + u"/photos"_s);
    for (const QString& name : photos.entryList({u"*.jpg"_s}, QDir::Files))
      QVERIFY(QFile::copy(photos.filePath(name), photosFolder_ + u'/' + name));
    for (const QString& name : QStringList{kUprightPhoto} + kTurnedPhotos)
      QVERIFY(QFile::copy(kTestData + u"/jpeg-exif/"_s + name, photosFolder_ + u'/' + name));
  }

  // Selects the photos' folder in the file list and presses "Add to gallery", which adds
  // every JPEG in it.
  void AddPhotosOnTheBrowsePage() {
    const QFileInfo photos(photosFolder_);
    QVERIFY2(photos.isDir(), qPrintable(photosFolder_));
    BrowsePage& browse = windows_->mainWindow().browsePage();
    auto* list = browse.findChild<ShellListView*>(u"ShellListView1"_s);
    QVERIFY(list);
    browse.showFolder(photos.absolutePath());
    QModelIndex folderRow;
    QTRY_VERIFY((folderRow = list->model()->index(photos.absoluteFilePath())).isValid());
    list->selectionModel()->select(folderRow, QItemSelectionModel::ClearAndSelect);
    auto* addToGallery = browse.findChild<QToolButton*>(u"SpeedButton7"_s);
    QTRY_VERIFY(addToGallery->isEnabled());
    QTest::mouseClick(addToGallery, Qt::LeftButton);

    sources_.clear();
    for (const std::string& entry : windows_->galleryList().ImageEntries())
      sources_.append(FromPath(entry));
    const QStringList jpegs = QDir(photosFolder_).entryList({u"*.jpg"_s}, QDir::Files);
    QCOMPARE(sources_.size(), jpegs.size());
    QCOMPARE(windows_->galleryList().Count(), static_cast<std::size_t>(jpegs.size()));
    QVERIFY(sources_.size() >= 3);
  }

  void FillInTheGeneratePage() {
    ShowPage(&windows_->mainWindow().generatePage());
    QVERIFY(QDir().mkpath(destination_));  // the page is saved there before the run starts
    Type(u"LabeledEdit1"_s, destination_);
    Type(u"LabeledEdit4"_s, kFullSizeName);
    Type(u"LabeledEdit5"_s, kThumbnailName);
    Type(u"LabeledEdit2"_s, QString::number(kThumbnailWidth));
    Type(u"LabeledEdit3"_s, QString::number(kThumbnailHeight));
  }

  // A new page (the skeleton), then "Thumbnaily" in kColumns columns.
  void MakeThePageOnTheEditPage() {
    EditPage& edit = windows_->mainWindow().editPage();
    ShowPage(&edit);
    CapturedBoxes boxes;
    AnsweredInputBoxes columns(QString::number(kColumns));
    QTest::mouseClick(edit.findChild<QToolButton*>(u"SpeedButton9"_s), Qt::LeftButton);
    QTest::mouseClick(edit.findChild<QPushButton*>(u"BitBtn2"_s), Qt::LeftButton);
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(columns.questions(), QStringList{u"Kolko stlpcov thumbnailov na stranku ?"_s});
  }

  // "Create Gallery", saving the page as <destination>/index.html.
  void CreateTheGallery() {
    ShowPage(&windows_->mainWindow().generatePage());
    CapturedBoxes boxes;
    ScriptedFileNames saveAs({page_});
    QTest::mouseClick(windows_->mainWindow().generatePage().findChild<QPushButton*>(u"Button1"_s),
                      Qt::LeftButton);
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(saveAs.requests().size(), 1);
    QCOMPARE(saveAs.requests().first().mode, FileNameRequest::Mode::Save);
    QVERIFY2(QFileInfo(page_).isFile(), qPrintable(page_));
  }

  // The page as loaded: its title, the table's rows, every thumbnail shown at the chosen
  // size inside the link to its picture; and a screenshot of it.
  void CheckThePageInTheBrowser(WebDriver& browser) {
    const QUrl pageUrl = QUrl::fromLocalFile(page_);
    QVERIFY2(browser.Navigate(pageUrl), qPrintable(browser.lastError()));
    QCOMPARE(browser.Title(), std::optional<QString>(u"Untitled Document"_s));

    const std::optional<QByteArray> screenshot = browser.Screenshot();
    QVERIFY2(screenshot, qPrintable(browser.lastError()));
    QVERIFY(!QImage::fromData(*screenshot, "PNG").isNull());
    const QString screenshotPath = kArtifacts + u"/gallery-page.png"_s;
    QFile screenshotFile(screenshotPath);
    QVERIFY(screenshotFile.open(QIODevice::WriteOnly));
    QCOMPARE(screenshotFile.write(*screenshot), screenshot->size());
    screenshotFile.close();
    qInfo("Screenshot of the gallery page: %s", qPrintable(screenshotPath));

    const std::optional<QJsonValue> rows = browser.ExecuteScript(kCellsPerRowScript);
    QVERIFY2(rows, qPrintable(browser.lastError()));
    QList<int> cellsPerRow;
    for (const QJsonValue& cells : rows->toArray()) cellsPerRow.append(cells.toInt());
    QCOMPARE(cellsPerRow, ExpectedCellsPerRow(sources_.size(), kColumns));

    const std::optional<QJsonValue> images = browser.ExecuteScript(kImagesScript);
    QVERIFY2(images, qPrintable(browser.lastError()));
    QCOMPARE(images->toArray().size(), sources_.size());
    for (int i = 0; i < sources_.size(); ++i) {
      const QJsonObject image = images->toArray().at(i).toObject();
      const QString what = u"thumbnail %1 of %2"_s.arg(i).arg(sources_[i]);
      QCOMPARE(
          QUrl(image.value(u"src"_s).toString()),
          QUrl::fromLocalFile(u"%1/thumb/%2%3.jpg"_s.arg(destination_, kThumbnailName).arg(i)));
      QVERIFY2(image.value(u"complete"_s).toBool(), qPrintable(what));
      QCOMPARE(SizeOf(image), QSize(kThumbnailWidth, kThumbnailHeight));
      QCOMPARE(QUrl(image.value(u"link"_s).toString()), FullSizeUrl(i));
    }
  }

  // The thumbnails of the photo stored turned look as that of the photo stored upright: the
  // browser turns them by their EXIF Orientation to the chosen size, the right way up.
  void CheckTheThumbnailsShowUpright(WebDriver& browser) {
    const QImage upright = OnScreen(browser, SourceIndex(kUprightPhoto));
    QCOMPARE(upright.size(), QSize(kThumbnailWidth, kThumbnailHeight));
    // The photo has no symmetry that would hide a wrong turn.
    QVERIFY(LookDifference(upright, upright.mirrored(true, true)) > 20);
    QVERIFY(LookDifference(upright, upright.mirrored(true, false)) > 20);
    for (const QString& turned : kTurnedPhotos) {
      const QImage shown = OnScreen(browser, SourceIndex(turned));
      QCOMPARE(shown.size(), upright.size());
      const double difference = LookDifference(shown, upright);
      QVERIFY2(difference < 12, qPrintable(u"%1: %2"_s.arg(turned).arg(difference)));
    }
  }

  // Clicks every thumbnail: the browser goes to the full-size picture and shows it at the
  // size its source shows at. The copies of the photo stored turned look as that of the
  // photo stored upright.
  void FollowEveryLinkInTheBrowser(WebDriver& browser) {
    const QUrl pageUrl = QUrl::fromLocalFile(page_);
    QMap<QString, QImage> photos;  // the upright and turned ones, as the browser shows them
    for (int i = 0; i < sources_.size(); ++i) {
      QVERIFY2(browser.Navigate(pageUrl), qPrintable(browser.lastError()));
      const std::optional<QStringList> thumbnails = browser.FindElements(u"a img"_s);
      QVERIFY2(thumbnails, qPrintable(browser.lastError()));
      QCOMPARE(thumbnails->size(), sources_.size());
      QVERIFY2(browser.Click(thumbnails->at(i)), qPrintable(browser.lastError()));
      QTRY_COMPARE(browser.CurrentUrl().value_or(QString()),
                   FullSizeUrl(i).toString(QUrl::FullyEncoded));
      std::optional<QJsonValue> picture;
      QTRY_VERIFY((picture = browser.ExecuteScript(kOpenedPictureScript)) &&
                  picture->toObject().value(u"complete"_s).toBool());
      QCOMPARE(SizeOf(picture->toObject()), ShownSizeOf(sources_[i]));
      const QString name = QFileInfo(sources_[i]).fileName();
      if (name == kUprightPhoto || kTurnedPhotos.contains(name))
        photos.insert(name, OnScreen(browser, 0));
    }
    QCOMPARE(photos.value(kUprightPhoto).size(), QSize(600, 450));
    for (const QString& turned : kTurnedPhotos) {
      QCOMPARE(photos.value(turned).size(), QSize(600, 450));
      const double difference = LookDifference(photos.value(turned), photos.value(kUprightPhoto));
      QVERIFY2(difference < 12, qPrintable(u"%1: %2"_s.arg(turned).arg(difference)));
    }
  }

  // Image `image` of the page as the browser draws it: a piece of a screenshot.
  QImage OnScreen(WebDriver& browser, int image) {
    const std::optional<QJsonValue> box = browser.ExecuteScript(kImageOnScreenScript.arg(image));
    const std::optional<QByteArray> screenshot = browser.Screenshot();
    if (!box || !screenshot) {
      qWarning("%s", qPrintable(browser.lastError()));
      return {};
    }
    const QJsonObject rect = box->toObject();
    return QImage::fromData(*screenshot, "PNG")
        .copy(rect.value(u"left"_s).toInt(), rect.value(u"top"_s).toInt(),
              rect.value(u"width"_s).toInt(), rect.value(u"height"_s).toInt());
  }

  int SourceIndex(const QString& name) const {
    for (int i = 0; i < sources_.size(); ++i)
      if (QFileInfo(sources_[i]).fileName() == name) return i;
    return -1;
  }

  // Every link of the page, resolved against the page's folder, names a JPEG file on disk
  // of the size of its source: link i, source i.
  void CheckTheLinkedFilesOnDisk(WebDriver& browser) {
    const QUrl pageUrl = QUrl::fromLocalFile(page_);
    QVERIFY2(browser.Navigate(pageUrl), qPrintable(browser.lastError()));
    const std::optional<QJsonValue> links = browser.ExecuteScript(kLinksScript);
    QVERIFY2(links, qPrintable(browser.lastError()));
    QCOMPARE(links->toArray().size(), sources_.size());
    for (int i = 0; i < sources_.size(); ++i) {
      const QJsonObject link = links->toArray().at(i).toObject();
      const QUrl target = pageUrl.resolved(QUrl(link.value(u"href"_s).toString()));
      QCOMPARE(QUrl(link.value(u"resolved"_s).toString()), target);  // as the browser sees it
      const QString file = target.toLocalFile();
      QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
      QImageReader reader(file);
      QCOMPARE(reader.format(), QByteArray("jpeg"));
      QCOMPARE(reader.size(), QImageReader(sources_[i]).size());
      QVERIFY2(!reader.read().isNull(), qPrintable(file + u": "_s + reader.errorString()));
    }
  }

  QUrl FullSizeUrl(int i) const {
    return QUrl::fromLocalFile(u"%1/orig/%2%3.jpg"_s.arg(destination_, kFullSizeName).arg(i));
  }

  void ShowPage(QWidget* page) {
    windows_->mainWindow().findChild<QTabWidget*>(u"TabbedNotebook1"_s)->setCurrentWidget(page);
  }

  // Replaces the text of a Generate page field by typing `text` into it.
  void Type(const QString& field, const QString& text) {
    auto* edit = windows_->mainWindow().generatePage().findChild<QLineEdit*>(field);
    QVERIFY2(edit, qPrintable(field));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
  }

  std::unique_ptr<LumoraWindows> windows_;
  QString photosFolder_;
  QString destination_;
  QString page_;
  QStringList sources_;  // the gallery's pictures: source i has thumbnail i and link i
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::GalleryInBrowserTest)
#include "gallery_in_browser_test.moc"
