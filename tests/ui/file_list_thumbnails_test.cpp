// The Browse page's file list shows pictures (JPEG and HEIC) as their thumbnails, and shares
// them with the desktop's thumbnail cache: its files' names, text chunks and permissions, a
// stale one made again, a valid one taken as it is, and photos turned upright. The cache is in a
// temporary XDG_CACHE_HOME of the test's own.

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdint>
#include <memory>

#include "browse_page.h"
#include "heif_fixture.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "preferences.h"
#include "qt_text.h"
#include "shell_list_view.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// Four quadrants of clearly different colours: a thumbnail turned or mirrored the wrong way
// does not have them where they belong.
const QColor kQuadrants[4] = {QColor(200, 30, 30), QColor(30, 180, 40), QColor(30, 30, 200),
                              QColor(230, 220, 40)};

void WriteQuadrantsJpeg(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixelColor(x, y, kQuadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
  QVERIFY2(image.save(path, "JPEG", 95), qPrintable(path));
}

bool Near(QRgb pixel, const QColor& color) {
  return qAbs(qRed(pixel) - color.red()) < 16 && qAbs(qGreen(pixel) - color.green()) < 16 &&
         qAbs(qBlue(pixel) - color.blue()) < 16;
}

// The quadrants' colours at the middle of each quarter of `image`.
void CheckQuadrants(const QImage& image) {
  const int w = image.width(), h = image.height();
  const QPoint centres[4] = {
      {w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
  for (int i = 0; i < 4; ++i)
    QVERIFY2(Near(image.pixel(centres[i]), kQuadrants[i]),
             qPrintable(u"quadrant %1: %2"_s.arg(i).arg(QColor(image.pixel(centres[i])).name())));
}

// The cache's name of a file, worked out here as the specification says, independently of
// the program's own.
QString ExpectedCacheFile(const QString& cache, const QString& path) {
  const QByteArray uri = "file://" + QUrl::toPercentEncoding(path, "/");
  return cache + u"/thumbnails/normal/"_s +
         QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
         u".png"_s;
}

qint64 ModifiedSeconds(const QString& path) {
  return QFileInfo(path).lastModified().toSecsSinceEpoch();
}

int ModeOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return -1;
  return int(status.st_mode & 07777);
}

// Writes a thumbnail into the cache as another program would.
void WriteCachedPng(const QString& file, const QColor& color, const QByteArray& uri,
                    qint64 modified) {
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(color);
  image.setText(u"Thumb::URI"_s, QString::fromUtf8(uri));
  image.setText(u"Thumb::MTime"_s, QString::number(modified));
  QVERIFY(image.save(file, "PNG"));
}

}  // namespace

class FileListThumbnailsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(cache_.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
  }
  void init() {
    QDir(cache_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(cache_.path()));
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    SaveBrowseFolder({});
    windows_ = std::make_unique<LumoraWindows>();
    page_ = &windows_->mainWindow().browsePage();
    list_ = page_->findChild<ShellListView*>(u"ShellListView1"_s);
    QVERIFY(list_);
    QVERIFY(QTest::qWaitForWindowExposed(&windows_->mainWindow()));
  }
  void cleanup() {
    windows_.reset();
    root_.reset();
  }

  // In the Icons and Small Icons views a picture's icon is its thumbnail, kept in the cache
  // under the MD5 of its URI with its URI and time, for the user alone; a folder and another
  // file keep the desktop's icons.
  void picturesShowTheirThumbnails_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("Icons") << u"pm0"_s;
    QTest::newRow("Small Icons") << u"pm1"_s;
  }
  void picturesShowTheirThumbnails() {
    QFETCH(QString, view);
    // A name the URI has to encode: a blank, a letter beyond ASCII, a "%".
    const QString picture = Path(u"my photo č 100%.jpg"_s);
    WriteQuadrantsJpeg(picture, 400, 200);
    QVERIFY(QDir(root_->path()).mkdir(u"Trip"_s));
    QFile notes(Path(u"notes.txt"_s));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    page_->findChild<QAction*>(view)->trigger();
    ShowFolder({u"Trip"_s, u"my photo č 100%.jpg"_s, u"notes.txt"_s});

    QImage shown;
    QTRY_VERIFY(!(shown = Thumbnail(picture)).isNull());
    CheckQuadrants(shown);
    for (const QString& other : {Path(u"Trip"_s), Path(u"notes.txt"_s)}) {
      const QIcon desktops = list_->model()->iconProvider()->icon(QFileInfo(other));
      QCOMPARE(Decoration(other).cacheKey(), desktops.cacheKey());
    }

    const QString file = ExpectedCacheFile(cache_.path(), picture);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    QImageReader reader(file);
    const QImage kept = reader.read();
    QVERIFY(!kept.isNull());
    QCOMPARE(kept.text(u"Thumb::URI"_s), QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded));
    QCOMPARE(kept.text(u"Thumb::MTime"_s), QString::number(ModifiedSeconds(picture)));
    // Fitted inside 128 x 128 pixels, its proportions kept.
    QVERIFY2(
        kept.width() <= 128 && kept.width() >= 126 && qAbs(kept.height() - kept.width() / 2) <= 1,
        qPrintable(u"%1x%2"_s.arg(kept.width()).arg(kept.height())));
    CheckQuadrants(kept);
    QCOMPARE(ModeOf(file), 0600);
    QCOMPARE(ModeOf(cache_.path() + u"/thumbnails/normal"_s), 0700);
    // Nothing but the thumbnail is left in the cache: no temporary file.
    QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }

  // A phone's HEIC photo shows its thumbnail as a JPEG does, through the same reader as the
  // preview.
  void heicPicturesShowTheirThumbnails() {
    const QString picture = Path(u"IMG_0001.HEIC"_s);
    HeifFixture fixture;
    fixture.width = 256;
    fixture.height = 128;
    WriteHeif(ToPath(picture), fixture);
    page_->findChild<QAction*>(u"pm0"_s)->trigger();
    ShowFolder({u"IMG_0001.HEIC"_s});

    QImage shown;
    QTRY_VERIFY(!(shown = Thumbnail(picture)).isNull());
    QCOMPARE(shown.size(), QSize(128, 64));
    const int w = shown.width(), h = shown.height();
    for (const QPoint& at : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4),
                             QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)}) {
      std::uint8_t rgb[3];
      QuadrantColour(at.x(), at.y(), w, h, rgb);
      QVERIFY2(Near(shown.pixel(at), QColor(rgb[0], rgb[1], rgb[2])),
               qPrintable(QColor(shown.pixel(at)).name()));
    }
    const QImage kept(ExpectedCacheFile(cache_.path(), picture));
    QCOMPARE(kept.text(u"Thumb::URI"_s), QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded));
  }

  // A thumbnail of the file as it is now is taken as it is; one of another time is made
  // again from the picture, in place.
  void cachedThumbnailsAreTakenOrMadeAgain_data() {
    QTest::addColumn<qint64>("age");  // seconds between the kept thumbnail and the file
    QTest::addColumn<bool>("taken");
    QTest::newRow("of the file as it is") << qint64(0) << true;
    QTest::newRow("of an older file") << qint64(-100) << false;
    QTest::newRow("of a newer file") << qint64(100) << false;
  }
  void cachedThumbnailsAreTakenOrMadeAgain() {
    QFETCH(qint64, age);
    QFETCH(bool, taken);
    const QString picture = Path(u"a.jpg"_s);
    WriteQuadrantsJpeg(picture, 300, 300);
    const QString file = ExpectedCacheFile(cache_.path(), picture);
    const QColor kCachedGray(120, 120, 120);
    WriteCachedPng(file, kCachedGray, QUrl::fromLocalFile(picture).toEncoded(),
                   ModifiedSeconds(picture) + age);
    page_->findChild<QAction*>(u"pm0"_s)->trigger();
    ShowFolder({u"a.jpg"_s});

    QImage shown;
    QTRY_VERIFY(!(shown = Thumbnail(picture)).isNull());
    const QImage kept(file);
    if (taken) {
      QVERIFY(Near(shown.pixel(shown.width() / 2, shown.height() / 2), kCachedGray));
      QCOMPARE(kept.size(), QSize(64, 48));
    } else {
      CheckQuadrants(shown);
      CheckQuadrants(kept);
      QCOMPARE(kept.text(u"Thumb::MTime"_s), QString::number(ModifiedSeconds(picture)));
      QCOMPARE(ModeOf(file), 0600);
    }
  }

  // Photos tagged with each EXIF orientation come out as the upright one does.
  void photosComeOutUpright() {
    for (int orientation = 1; orientation <= 8; ++orientation) {
      const QString name = u"exs-landscape_%1.jpg"_s.arg(orientation);
      QVERIFY(QFile::copy(TestData(u"jpeg-exif/"_s + name), Path(name)));
    }
    page_->findChild<QAction*>(u"pm0"_s)->trigger();
    page_->showFolder(root_->path());
    QTRY_COMPARE(list_->rowCount(), 8);
    QImage upright;
    QTRY_VERIFY(!(upright = Thumbnail(Path(u"exs-landscape_1.jpg"_s))).isNull());
    QVERIFY(upright.width() > upright.height());
    for (int orientation = 2; orientation <= 8; ++orientation) {
      const QString path = Path(u"exs-landscape_%1.jpg"_s.arg(orientation));
      QImage turned;
      QTRY_VERIFY(!(turned = Thumbnail(path)).isNull());
      QCOMPARE(turned.size(), upright.size());
      QVERIFY2(MeanDifference(turned, upright) < 12, qPrintable(path));
    }
  }

 private:
  QString Path(const QString& relative) const { return root_->filePath(relative); }

  void ShowFolder(const QStringList& names) {
    page_->showFolder(root_->path());
    QTRY_COMPARE(Names(), names);
  }

  QStringList Names() const {
    QStringList names;
    for (int row = 0; row < list_->rowCount(); ++row)
      names.append(QFileInfo(list_->pathAt(row)).fileName());
    return names;
  }

  QIcon Decoration(const QString& path) const {
    return list_->model()->index(path).data(Qt::DecorationRole).value<QIcon>();
  }

  // The item's thumbnail at its own size once it is ready; null before.
  QImage Thumbnail(const QString& path) const {
    for (int row = 0; row < list_->rowCount(); ++row) {
      if (list_->pathAt(row) != path) continue;
      const QIcon icon = list_->thumbnailAt(row);
      if (icon.isNull()) return {};
      // What the list draws is the thumbnail.
      if (Decoration(path).cacheKey() != icon.cacheKey()) return {};
      return icon.pixmap(icon.availableSizes().value(0))
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    }
    return {};
  }

  static double MeanDifference(const QImage& a, const QImage& b) {
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
      }
    return double(sum) / (3.0 * a.width() * a.height());
  }

  QTemporaryDir cache_;
  std::unique_ptr<QTemporaryDir> root_;
  std::unique_ptr<LumoraWindows> windows_;
  BrowsePage* page_ = nullptr;
  ShellListView* list_ = nullptr;
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::FileListThumbnailsTest)
#include "file_list_thumbnails_test.moc"
