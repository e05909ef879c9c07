// The previews the Browse page keeps: bounded by count and by bytes, the least recently
// used dropped first, and never found again for a file changed on disk or another area.

#include "preview_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "errors.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

const QSize kArea(100, 50);

// A key for a file that exists, without touching the disk.
PreviewKey Key(const QString& path, QSize area = kArea) { return {path, area, 10, 1, 1, 1}; }

// A preview whose raster takes `width` x 10 x 4 bytes.
RenderedPreview Preview(int width) {
  RenderedPreview preview;
  preview.picture.image = QImage(width, 10, QImage::Format_RGB32);
  return preview;
}

QStringList Kept(PreviewCache& cache, const QStringList& paths) {
  QStringList kept;
  for (const QString& path : paths)
    if (cache.contains(Key(path))) kept.append(path);
  return kept;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

}  // namespace

class PreviewCacheTest : public QObject {
  Q_OBJECT

 private slots:
  // Three fit; the fourth pushes out the one used longest ago, and finding one counts as
  // using it.
  void countBoundDropsTheLeastRecentlyUsed() {
    PreviewCache cache(3, 1 << 20);
    for (const QString& path : {u"a"_s, u"b"_s, u"c"_s}) cache.insert(Key(path), Preview(1));
    QVERIFY(cache.find(Key(u"a"_s)));
    cache.insert(Key(u"d"_s), Preview(1));
    QCOMPARE(Kept(cache, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}), (QStringList{u"a"_s, u"c"_s, u"d"_s}));
    QCOMPARE(cache.count(), std::size_t(3));
  }

  // 4,000 bytes a preview (and a little for the rest) in a budget of 10,000: two fit; one
  // larger than the whole budget is not kept and leaves the others alone.
  void byteBoundDropsTheLeastRecentlyUsed() {
    PreviewCache cache(10, 10'000);
    cache.insert(Key(u"a"_s), Preview(100));
    cache.insert(Key(u"b"_s), Preview(100));
    QCOMPARE(cache.count(), std::size_t(2));
    cache.insert(Key(u"c"_s), Preview(100));
    QCOMPARE(Kept(cache, {u"a"_s, u"b"_s, u"c"_s}), (QStringList{u"b"_s, u"c"_s}));
    QVERIFY(cache.bytes() <= 10'000);
    cache.insert(Key(u"huge"_s), Preview(300));
    QCOMPARE(Kept(cache, {u"b"_s, u"c"_s, u"huge"_s}), (QStringList{u"b"_s, u"c"_s}));
    // A failure has no raster: it costs next to nothing.
    RenderedPreview failed;
    failed.error = std::make_exception_ptr(LumoraError("JPEG error #53", "x.jpg"));
    cache.insert(Key(u"broken"_s), failed);
    QVERIFY(cache.find(Key(u"broken"_s))->error);
    QCOMPARE(cache.count(), std::size_t(3));
  }

  // A file's preview made again (the file changed) replaces the old one; a file that could
  // not be looked at is not kept; a new area keeps only the previews made for it.
  void replacementsAndAreas() {
    PreviewCache cache(10, 1 << 20);
    PreviewKey changed = Key(u"a"_s);
    cache.insert(Key(u"a"_s), Preview(1));
    cache.insert(Key(u"a"_s, QSize(200, 100)), Preview(1));
    changed.modifiedNs = 2;
    cache.insert(changed, Preview(2));
    QVERIFY(!cache.contains(Key(u"a"_s)));
    QCOMPARE(cache.find(changed)->picture.image.width(), 2);
    QVERIFY(cache.contains(Key(u"a"_s, QSize(200, 100))));

    cache.insert({u"gone"_s, kArea}, Preview(1));  // size -1: not looked at
    QVERIFY(!cache.contains({u"gone"_s, kArea}));

    cache.insert(Key(u"b"_s, QSize(200, 100)), Preview(1));
    cache.keepOnlyArea(QSize(200, 100));
    QVERIFY(!cache.contains(changed));
    QVERIFY(cache.contains(Key(u"a"_s, QSize(200, 100))));
    QVERIFY(cache.contains(Key(u"b"_s, QSize(200, 100))));
    QCOMPARE(cache.count(), std::size_t(2));
    QCOMPARE(cache.bytes(), 2 * (Preview(1).picture.image.sizeInBytes() + 256));
  }

  // What makes a file another one for the cache, as stat() sees it.
  void keyFollowsTheFileOnDisk_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("rewritten, same size") << u"rewrite"_s;
    QTest::newRow("grown") << u"grow"_s;
    QTest::newRow("replaced by a rename") << u"rename"_s;
    QTest::newRow("deleted") << u"delete"_s;
    // Only the change time tells these: a picture that could not be read may be now.
    QTest::newRow("permissions changed") << u"chmod"_s;
    QTest::newRow("rewritten, its time set back") << u"rewriteBack"_s;
  }
  void keyFollowsTheFileOnDisk() {
    QFETCH(QString, change);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"a.jpg"_s);
    Write(path, "1234");
    const PreviewKey before = PreviewKeyOf(path, kArea);
    QCOMPARE(before.size, 4);
    QCOMPARE(PreviewKeyOf(path, kArea), before);
    QVERIFY(PreviewKeyOf(path, QSize(1, 1)) != before);
    // Modification times are kept in nanoseconds here, but may move in coarser steps.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (change == u"rewrite"_s) {
      Write(path, "5678");
    } else if (change == u"grow"_s) {
      Write(path, "12345");
    } else if (change == u"chmod"_s) {
      QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
    } else if (change == u"rewriteBack"_s) {
      struct stat status {};
      QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
      Write(path, "5678");
      const timespec times[2] = {status.st_atim, status.st_mtim};
      QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    } else if (change == u"rename"_s) {
      Write(folder.filePath(u"b.jpg"_s), "1234");
      QVERIFY(QFile::remove(path));
      QVERIFY(QFile::rename(folder.filePath(u"b.jpg"_s), path));
    } else {
      QVERIFY(QFile::remove(path));
    }
    const PreviewKey after = PreviewKeyOf(path, kArea);
    QVERIFY(after != before);
    QCOMPARE(after.size < 0, change == u"delete"_s);
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::PreviewCacheTest)
#include "preview_cache_test.moc"
