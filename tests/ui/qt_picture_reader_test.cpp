// The reader of the formats Qt reads, that the preview and the gallery runs share: its rows
// are the pixels Qt's readers give, top row first, as opaque 8-bit sRGB; its refusals name the
// file; worker threads read at once.

#include "qt_picture_reader.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "errors.h"
#include "qt_text.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// The picture as Qt's BMP reader gives it, as RGB rows; null when Qt refuses it.
QImage QtReading(const QString& path, QString* error = nullptr) {
  QImageReader reader(path, "bmp");
  reader.setAutoDetectImageFormat(false);
  QImage image;
  if (!reader.read(&image) && error != nullptr) *error = reader.errorString();
  return image.convertToFormat(QImage::Format_RGB888);
}

// Whether every row of `path` read by OpenWithQt is the row of `expected`.
bool RowsMatch(const std::string& path, const QImage& expected) {
  const auto rows = OpenWithQt(path);
  if (rows->width() != expected.width() || rows->height() != expected.height()) return false;
  const auto rowBytes = static_cast<std::size_t>(expected.width()) * 3;
  for (int y = 0; y < expected.height(); ++y)
    if (std::memcmp(rows->ReadRow(), expected.constScanLine(y), rowBytes) != 0) return false;
  return true;
}

QStringList FilesIn(const QString& folder) {
  const QDir dir(TestData(folder));
  QStringList paths;
  for (const QString& name : dir.entryList({u"*.bmp"_s}, QDir::Files, QDir::Name))
    paths << dir.filePath(name);
  return paths;
}

}  // namespace

class BmpReaderTest : public QObject {
  Q_OBJECT

 private slots:
  // The test BMPs, good and bad: read as Qt reads them, or refused with Qt's reason and the
  // file's name.
  void readsWhatQtReads_data() {
    QTest::addColumn<QString>("path");
    QStringList paths = FilesIn(u"bmp-good"_s);
    for (const QString& name : {u"b-badbitcount.bmp"_s, u"b-pal8badindex.bmp"_s, u"gen-empty.bmp"_s,
                                u"q-rgb24jpeg.bmp"_s})
      paths << TestData(u"bmp-bad/"_s + name);
    for (const QString& path : paths) QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
  }
  void readsWhatQtReads() {
    QFETCH(QString, path);
    QString qtError;
    const QImage expected = QtReading(path, &qtError);
    if (!expected.isNull()) {
      QVERIFY(RowsMatch(ToPath(path), expected));
      return;
    }
    try {
      OpenWithQt(ToPath(path));
      QFAIL("read what Qt refuses");
    } catch (const LumoraError& error) {
      QCOMPARE(QString::fromUtf8(error.what()),
               u"Cannot read BMP file "_s + path + u": "_s + qtError);
      QCOMPARE(FromPath(error.path()), path);
    }
  }

  // Qt reads these without an error but lacks some of their pixels: a file cut in half (its
  // top rows missing) and one whose compressed rows stop short. Those pixels are zeros,
  // whatever the memory held before, so that no bytes of the process end up in a gallery.
  void pixelsTheFileLacksAreZeros_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("missingRows");  // from the top, all zeros
    QTest::newRow("cut in half") << u"gen-truncated-half.bmp"_s << 32;
    QTest::newRow("short RLE data") << u"b-badrle.bmp"_s << 0;
  }
  void pixelsTheFileLacksAreZeros() {
    QFETCH(QString, name);
    QFETCH(int, missingRows);
    const QString path = TestData(u"bmp-bad/"_s + name);
    std::vector<std::vector<std::uint8_t>> reads;
    for (const char leftOver : {'\xab', '\x5c'}) {
      // Memory just freed, holding `leftOver`, which the reader's picture is likely to get.
      QByteArray(1 << 16, leftOver).detach();
      const auto rows = OpenWithQt(ToPath(path));
      const auto rowBytes = static_cast<std::size_t>(rows->width()) * 3;
      std::vector<std::uint8_t>& read = reads.emplace_back();
      for (int y = 0; y < rows->height(); ++y) {
        const std::uint8_t* row = rows->ReadRow();
        read.insert(read.end(), row, row + rowBytes);
        if (y < missingRows)
          QVERIFY2(std::all_of(row, row + rowBytes, [](std::uint8_t b) { return b == 0; }),
                   qPrintable(u"row "_s + QString::number(y)));
      }
    }
    QVERIFY(reads[0] == reads[1]);
  }

  // Refused before any pixel is read: what would wait forever, and what is too large.
  void refusesBeforeReading_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");    // of the BMP's header
    QTest::addColumn<QString>("text");  // %1: the file's path
    QTest::newRow("a pipe") << u"pipe.bmp"_s << 0
                            << u"Cannot read BMP file %1: not a regular file"_s;
    const QString tooLarge =
        u"Cannot read BMP file %1: the picture has 8193x8192 pixels, more than 67108864 that "_s
        u"can be read"_s;
    // One column over kMaxQtPicturePixels; a negative height stores the rows from the top.
    QTest::newRow("more pixels than are read") << u"huge.bmp"_s << 8192 << tooLarge;
    QTest::newRow("as many, top-down") << u"huge.bmp"_s << -8192 << tooLarge;
  }
  void refusesBeforeReading() {
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (name == u"pipe.bmp"_s) {
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(BmpHeaderDeclaring(8193, height));
    }
    // The gallery run's reader, and the preview's.
    const std::function<void()> reads[] = {[&] { OpenWithQt(ToPath(path)); },
                                           [&] { ReadWithQt(ToPath(path), PictureFormat::Bmp); }};
    for (const auto& read : reads) {
      try {
        read();
        QFAIL("read");
      } catch (const LumoraError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), text.arg(path));
        QCOMPARE(FromPath(error.path()), path);
      }
    }
  }

  // A file is opened by the bytes of its name, which need not be UTF-8 (a name Qt would
  // turn into U+FFFD): read by both readers, and named by those bytes when refused, as is
  // a file that cannot be opened, with the system's reason.
  void namesAreTheFileSystemsBytes() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // QTemporaryDir does not see those names, so cannot remove them.
    const auto removeAll = qScopeGuard([&] { std::filesystem::remove_all(ToPath(dir.path())); });
    const auto copy = [&](const QString& from, const char* name) {
      QFile source(from);
      if (!source.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(from));
      const QByteArray bytes = source.readAll();
      const std::string path = ToPath(dir.path()) + '/' + name;
      std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
      return path;
    };
    const QString good = FilesIn(u"bmp-good"_s).first();
    const std::string notUtf8 = copy(good, "\xff.bmp");
    const QImage expected = QtReading(good);
    QVERIFY(RowsMatch(notUtf8, expected));
    QCOMPARE(ReadWithQt(notUtf8, PictureFormat::Bmp).convertToFormat(QImage::Format_RGB888),
             expected);

    QString qtError;
    QtReading(TestData(u"bmp-bad/b-badbitcount.bmp"_s), &qtError);
    const std::string broken = copy(TestData(u"bmp-bad/b-badbitcount.bmp"_s), "\xfe.bmp");
    const std::string missing = ToPath(dir.path()) + "/\xfd.bmp";
    const std::pair<std::string, QString> refusals[] = {
        {broken, qtError}, {missing, QString::fromLocal8Bit(std::strerror(ENOENT))}};
    for (const auto& [path, reason] : refusals) {
      for (const auto& read : std::initializer_list<std::function<void()>>{
               [&file = path] { OpenWithQt(file); },
               [&file = path] { ReadWithQt(file, PictureFormat::Bmp); }}) {
        try {
          read();
          QFAIL("read");
        } catch (const LumoraError& error) {
          QCOMPARE(error.path(), path);
          QCOMPARE(QString::fromUtf8(error.what()),
                   u"Cannot read BMP file "_s + FromPath(path) + u": "_s + reason);
        }
      }
    }
  }

  // PNG, TIFF and WebP, whatever their depth, palette, grey or CMYK, become 8-bit RGB;
  // transparency is laid over white; a colour profile is converted to sRGB. Each is read as
  // what its bytes are, named as a JPEG too.
  void readsPngTiffAndWebp() {
    const QDir dir(TestData(u"qt-formats"_s));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    QVERIFY(names.size() >= 10);
    QTemporaryDir copies;
    for (const QString& name : names) {
      const QString copy = copies.filePath(name + u".jpg"_s);
      QVERIFY(QFile::copy(dir.filePath(name), copy));
      const auto rows = OpenWithQt(ToPath(copy));
      QCOMPARE(rows->width(), 12);
      QCOMPARE(rows->height(), 8);
      for (int y = 0; y < 8; ++y) rows->ReadRow();
    }
    // Columns 0-3 opaque, 4-7 half transparent, 8-11 clear, over white.
    for (const QString& name : {u"alpha.png"_s, u"alpha.tif"_s, u"rgba16.png"_s}) {
      const QImage image =
          ReadWithQt(ToPath(dir.filePath(name)),
                     name.endsWith(u".tif"_s) ? PictureFormat::Tiff : PictureFormat::Png);
      QCOMPARE(image.format(), QImage::Format_RGB32);
      QCOMPARE(image.pixel(10, 2), qRgb(255, 255, 255));
      QCOMPARE(image.pixel(1, 2), qRgb(20, 60, 100));
      QVERIFY(qAbs(qBlue(image.pixel(5, 2)) - (100 * 128 + 255 * 127) / 255) <= 1);
    }
    // The 16-bit TIFF gives the 8-bit values it was made from.
    QCOMPARE(ReadWithQt(ToPath(dir.filePath(u"rgb16.tif"_s)), PictureFormat::Tiff).pixel(1, 2),
             qRgb(20, 60, 100));
    // Display P3 values are not sRGB's: converted, a colour changes.
    const QImage p3 = ReadWithQt(ToPath(dir.filePath(u"display-p3.png"_s)), PictureFormat::Png);
    QVERIFY(p3.pixel(1, 2) != qRgb(20, 60, 100));
  }

  // The gallery run reads on its worker threads, several BMPs at once.
  void workerThreadsReadAtOnce() {
    const QStringList paths = FilesIn(u"bmp-good"_s);
    std::vector<QImage> expected;
    for (const QString& path : paths) expected.push_back(QtReading(path));
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&, t] {
        for (int round = 0; round < 3; ++round)
          for (qsizetype i = 0; i < paths.size(); ++i) {
            const qsizetype file = (i + t) % paths.size();  // each thread in its own order
            if (!RowsMatch(ToPath(paths[file]), expected[std::size_t(file)])) ++mismatches;
          }
      });
    for (std::thread& thread : threads) thread.join();
    QCOMPARE(mismatches.load(), 0);
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::BmpReaderTest)
#include "qt_picture_reader_test.moc"
