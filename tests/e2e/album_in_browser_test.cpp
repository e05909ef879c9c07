// End to end: album pages made by the run, opened from the disk in headless Chromium from
// the narrowest phone's width to the widest desktop's. The rows must fit the width with no
// sideways scrolling, the cells of every row share one height and all rows but the last
// fill it, and the viewer must open on a click, move on with Right, close with Escape and
// with Back, give the focus back to the thumbnail of the picture shown, open the picture an
// address (#3) names, showing a picture's view copy and offering its full-size copy as
// the download, and zoom on a double tap; on an album of several pages, the arrows, a
// swipe or a key at a page's end go on to the next or previous page. The screenshots are
// kept in the build folder (tests/e2e/artifacts/).

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <memory>
#include <optional>

#include "album_assets.h"
#include "gallery_list.h"
#include "gallery_run.h"
#include "qt_text.h"
#include "ui_test_support.h"
#include "web_driver.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

const QString kArtifacts = QStringLiteral(LUMORA_E2E_ARTIFACTS);
constexpr int kPictures = 14;
constexpr int kManyPictures = 240;

// How the album's rows stand: for every row but the last, how far its cells' heights
// spread, and the gaps from its first cell's left edge and its last cell's right edge to the
// album's; the cells of the first row; and whether the page scrolls sideways.
const QString kLayoutScript =
    uR"(
  const album = document.querySelector('main.album');
  const box = album.getBoundingClientRect();
  const rows = [];
  for (const cell of album.querySelectorAll('a.cell')) {
    const rect = cell.getBoundingClientRect();
    const row = rows[rows.length - 1];
    if (row && Math.abs(row[0].top - rect.top) < 1) row.push(rect); else rows.push([rect]);
  }
  const full = rows.slice(0, -1);
  const worst = f => Math.max(0, ...full.map(f));
  return {
    rows: rows.length,
    cells: rows[0].length,
    spread: worst(row => Math.max(...row.map(r => r.height)) - Math.min(...row.map(r => r.height))),
    left: worst(row => Math.abs(row[0].left - box.left)),
    right: worst(row => Math.abs(box.right - row[row.length - 1].right)),
    sideways: document.documentElement.scrollWidth - window.innerWidth,
    loaded: document.readyState === 'complete' && !!window.PhotoSwipeLightbox
  };
)"_s;

// The viewer's state: open or not (closed, it is gone from the page), its "N / total" line, the
// address's hash, the picture it shows and the one it offers as the download, and which
// thumbnail has the focus (from 1; 0: none).
const QString kViewerScript =
    uR"(
  const root = document.querySelector('.pswp');
  const caption = document.querySelector('.pswp__album-caption');
  const shown = document.querySelector(
      '.pswp__item[aria-hidden="false"] img.pswp__img:not(.pswp__img--placeholder)');
  const download = document.querySelector('.pswp__button--album-download');
  return {
    shown: shown ? shown.getAttribute('src') : '',
    download: download ? download.getAttribute('href') : '',
    open: !!root,
    caption: caption ? caption.textContent : '',
    text: caption ? caption.querySelector('.pswp__album-text').textContent : '',
    taken: caption ? caption.querySelector('time').textContent : '',
    markup: caption ? caption.querySelectorAll('script, b').length : 0,
    hash: location.hash,
    focused: Array.from(document.querySelectorAll('a.cell')).indexOf(document.activeElement) + 1,
    classes: root ? root.className : '',
    errors: window.__errors || []
  };
)"_s;

// Where the many pictures' page stands: the cells in the window's sight, how many of those
// show their picture loaded, how many cells have their picture made, of how many; and how
// far any cell has moved since the first call (each call keeps the boxes for the next).
const QString kPicturesScript =
    uR"(
  const cells = Array.from(document.querySelectorAll('main.album a.cell'));
  const boxes = cells.map(cell => {
    const box = cell.getBoundingClientRect();
    return [box.left, box.top + scrollY, box.width, box.height];
  });
  const before = window.__boxes || boxes;
  window.__boxes = boxes;
  const inSight = cells.filter(cell => {
    const box = cell.getBoundingClientRect();
    return box.bottom > 0 && box.top < innerHeight;
  });
  return {
    inSight: inSight.length,
    shown: inSight.filter(cell => {
      const picture = cell.querySelector('img');
      return picture && picture.complete && picture.naturalWidth > 0;
    }).length,
    made: cells.filter(cell => cell.querySelector('img')).length,
    cells: cells.length,
    moved: Math.max(0, ...boxes.map((box, i) => Math.max(...box.map((v, j) => Math.abs(v - before[i][j]))))),
    names: cells.every((cell, i) => {
      const picture = cell.querySelector('img');
      return !picture || picture.alt === 'many' + String(i).padStart(3, '0') + '.jpg';
    })
  };
)"_s;

// A script's answer as text, for the message of a check that fails.
QString AsText(const QJsonValue& answer) {
  return QString::fromUtf8(QJsonDocument(answer.toObject()).toJson());
}

// The count `name` of kPicturesScript's answer.
int CountIn(const QJsonValue& answer, const char* name) {
  return answer.toObject()[QLatin1String(name)].toInt();
}

}  // namespace

class AlbumInBrowserTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QString missing = WebDriver::MissingPrograms();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QVERIFY(QDir().mkpath(kArtifacts));
    QVERIFY(temp_.isValid());
    // Landscape, portrait, panorama and square pictures, so that the rows must justify.
    // Larger than a phone's screen, so that the viewer can zoom into them.
    const QSize sizes[] = {{1200, 800}, {800, 1200}, {1920, 640}, {1000, 1000}};
    GalleryList list;
    for (int i = 0; i < kPictures; ++i) {
      QImage picture(sizes[i % 4], QImage::Format_RGB32);
      picture.fill(QColor::fromHsv(i * 25 % 360, 160, 220));
      const QString path = temp_.filePath(u"photo%1.jpg"_s.arg(i, 2, 10, QChar(u'0')));
      QVERIFY(picture.save(path, "JPEG"));
      list.Append(ToPath(path));
    }
    GallerySettings settings;
    settings.destination = ToPath(temp_.filePath(u"album"_s));
    settings.thumbnailWidth = "150";
    settings.thumbnailHeight = "150";
    settings.thumbnailStyle.shape = ThumbnailShape::Fit;
    settings.thumbnailDensity = 2;
    settings.album = AlbumSettingsFor("Holiday", 0);
    settings.album->viewSize = 1100;  // a view copy of all but the square pictures
    // The first two photos with captions, one of them hostile, and a date.
    GalleryRunHooks hooks;
    hooks.describePhoto = [](const std::string& path) {
      if (path.ends_with("photo00.jpg"))
        return PhotoDescription{"<script>alert(1)</script>",
                                ParseExifDateTime("2026:07:14 18:03:05")};
      if (path.ends_with("photo01.jpg")) return PhotoDescription{"Na <b>pláži</b>", {}};
      return PhotoDescription{};
    };
    std::atomic<bool> running{false};
    const GalleryRunSummary summary = CreateGallery(list, settings, hooks, running, 2);
    QCOMPARE(summary.pictures, std::size_t(kPictures));
    page_ = QUrl::fromLocalFile(temp_.filePath(u"album/index.html"_s));
    // The same pictures on pages of 5: 1 to 5, 6 to 10, 11 to 14.
    settings.destination = ToPath(temp_.filePath(u"pages"_s));
    settings.album = AlbumSettingsFor("Holiday", 5);
    QCOMPARE(CreateGallery(list, settings, {}, running, 2).pictures, std::size_t(kPictures));
    pages_ = temp_.filePath(u"pages/"_s);

    // Many small pictures on one page, most of them out of sight.
    GalleryList many;
    for (int i = 0; i < kManyPictures; ++i) {
      QImage picture(i % 3 ? QSize(120, 80) : QSize(80, 120), QImage::Format_RGB32);
      picture.fill(QColor::fromHsv(i * 7 % 360, 160, 220));
      const QString path = temp_.filePath(u"many%1.jpg"_s.arg(i, 3, 10, QChar(u'0')));
      QVERIFY(picture.save(path, "JPEG"));
      many.Append(ToPath(path));
    }
    settings.destination = ToPath(temp_.filePath(u"many"_s));
    settings.album = AlbumSettingsFor("Many", 0);
    QCOMPARE(CreateGallery(many, settings, {}, running, 2).pictures, std::size_t(kManyPictures));
    many_ = QUrl::fromLocalFile(temp_.filePath(u"many/index.html"_s));
  }

  void albumAtEveryWidth_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrowest") << 320;
    QTest::newRow("phone") << 400;
    QTest::newRow("desktop") << 1280;
    QTest::newRow("widest") << 2560;
  }
  void albumAtEveryWidth() {
    QFETCH(int, width);
    QString error;
    const QString log = kArtifacts + u"/album-chromedriver-%1.log"_s.arg(width);
    std::unique_ptr<WebDriver> browser = WebDriver::Start(width, 900, log, error);
    QVERIFY2(browser, qPrintable(error));
    QVERIFY2(browser->Navigate(page_), qPrintable(browser->lastError()));
    QCOMPARE(browser->Title(), std::optional<QString>(u"Holiday"_s));

    std::optional<QJsonValue> layout;
    QTRY_VERIFY((layout = browser->ExecuteScript(kLayoutScript)) &&
                layout->toObject()[u"loaded"_s].toBool());
    const QJsonObject rows = layout->toObject();
    const QString shown = QString::fromUtf8(QJsonDocument(rows).toJson());
    QVERIFY2(rows[u"sideways"_s].toDouble() <= 0, qPrintable(shown));
    QVERIFY2(rows[u"rows"_s].toInt() >= 2 && rows[u"cells"_s].toInt() >= 1, qPrintable(shown));
    QVERIFY2(rows[u"spread"_s].toDouble() < 1.0, qPrintable(shown));
    QVERIFY2(rows[u"left"_s].toDouble() < 1.0, qPrintable(shown));
    QVERIFY2(rows[u"right"_s].toDouble() < 1.0, qPrintable(shown));
    SaveScreenshot(*browser, u"album-%1.png"_s.arg(width));

    // A thumbnail opens the viewer on its picture, with its own address.
    const std::optional<QStringList> cells = browser->FindElements(u"main.album a.cell"_s);
    QVERIFY(cells && cells->size() == kPictures);
    // Script errors from here on are named when a check fails.
    browser->ExecuteScript(
        u"window.__errors = []; window.addEventListener('error', e => window.__errors.push(e.message));"_s);
    QVERIFY2(browser->Click(cells->at(0)), qPrintable(browser->lastError()));
    ExpectViewer(*browser, true, u"1 / %1"_s.arg(kPictures), u"#1"_s, u"view/view0.jpg"_s,
                 u"orig/orig0.jpg"_s);
    SaveScreenshot(*browser, u"album-viewer-%1.png"_s.arg(width));
    // Its caption shows as text, never as markup, with the date taken.
    ExpectCaption(*browser, u"<script>alert(1)</script>"_s, u"2026"_s);
    // Right shows the next picture.
    QVERIFY2(browser->PressKey(QString(WebDriver::kArrowRight)), qPrintable(browser->lastError()));
    ExpectViewer(*browser, true, u"2 / %1"_s.arg(kPictures), u"#2"_s);
    ExpectCaption(*browser, u"Na <b>pláži</b>"_s, {});
    // Escape closes it, the address is the page's again, and the focus is on the thumbnail
    // of the picture shown last.
    QVERIFY2(browser->PressKey(QString(WebDriver::kEscape)), qPrintable(browser->lastError()));
    ExpectViewer(*browser, false, {}, {});
    ExpectFocusOn(*browser, 2);

    // Back closes a viewer a click opened.
    QVERIFY(browser->Click(cells->at(1)));
    ExpectViewer(*browser, true, u"2 / %1"_s.arg(kPictures), u"#2"_s);
    QVERIFY(browser->ExecuteScript(u"history.back();"_s));
    ExpectViewer(*browser, false, {}, {});

    // An address names a picture: #3 opens picture 3.
    QUrl third = page_;
    third.setFragment(u"3"_s);
    QVERIFY(browser->Navigate(QUrl(u"about:blank"_s)));
    QVERIFY2(browser->Navigate(third), qPrintable(browser->lastError()));
    ExpectViewer(*browser, true, u"3 / %1"_s.arg(kPictures), u"#3"_s);
    // A picture within the view copies' size is shown as its full-size copy.
    QVERIFY2(browser->PressKey(QString(WebDriver::kArrowRight)), qPrintable(browser->lastError()));
    ExpectViewer(*browser, true, u"4 / %1"_s.arg(kPictures), u"#4"_s, u"orig/orig3.jpg"_s,
                 u"orig/orig3.jpg"_s);
    QVERIFY(browser->PressKey(QString(WebDriver::kEscape)));
    ExpectViewer(*browser, false, {}, {});
    ExpectFocusOn(*browser, 4);
  }

  // A page of many pictures loads with the pictures in sight; the others' come after it,
  // with no cell moving meanwhile, until every cell has its picture.
  void manyPicturesComeAfterThoseInSight_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("phone") << 400;
    QTest::newRow("desktop") << 1280;
  }
  void manyPicturesComeAfterThoseInSight() {
    QFETCH(int, width);
    QString error;
    std::unique_ptr<WebDriver> browser = WebDriver::Start(
        width, 900, kArtifacts + u"/album-chromedriver-many-%1.log"_s.arg(width), error);
    QVERIFY2(browser, qPrintable(error));
    // As the page's load event ends (listeners run in the order they were added).
    QVERIFY(browser->AddScriptToEveryPage(
        u"addEventListener('load', () => { window.__atLoad = (() => {"_s + kPicturesScript +
        u"})(); });"_s));
    QVERIFY2(browser->Navigate(many_), qPrintable(browser->lastError()));
    std::optional<QJsonValue> state = browser->ExecuteScript(u"return window.__atLoad;"_s);
    QVERIFY2(state && state->isObject(), qPrintable(browser->lastError()));
    const auto shown = [&] { return AsText(*state); };
    const auto count = [&](const char* name) { return CountIn(*state, name); };
    QVERIFY2(count("inSight") > 0 && count("shown") == count("inSight"), qPrintable(shown()));
    QCOMPARE(count("cells"), kManyPictures);
    QTRY_VERIFY2_WITH_TIMEOUT((state = browser->ExecuteScript(kPicturesScript)) &&
                                  count("made") == kManyPictures,
                              qPrintable(state ? shown() : browser->lastError()), 20000);
    QVERIFY2(state->toObject()[u"moved"_s].toDouble() < 0.5, qPrintable(shown()));
    QVERIFY2(state->toObject()[u"names"_s].toBool(), qPrintable(shown()));
  }

  // Pictures come into sight on a scroll even when the browser never has time to spare for
  // the rest; with scripts off the browser makes every picture itself.
  void picturesComeIntoSightOnAScrollAndWithoutScripts() {
    QString error;
    std::unique_ptr<WebDriver> browser =
        WebDriver::Start(400, 900, kArtifacts + u"/album-chromedriver-scroll.log"_s, error);
    QVERIFY2(browser, qPrintable(error));
    QVERIFY(browser->AddScriptToEveryPage(u"window.requestIdleCallback = function () {};"_s));
    QVERIFY2(browser->Navigate(many_), qPrintable(browser->lastError()));
    QVERIFY(browser->ExecuteScript(u"scrollTo(0, document.documentElement.scrollHeight);"_s));
    std::optional<QJsonValue> state;
    const auto shown = [&] { return AsText(*state); };
    const auto count = [&](const char* name) { return CountIn(*state, name); };
    QTRY_VERIFY2((state = browser->ExecuteScript(kPicturesScript)) && count("inSight") > 0 &&
                     count("shown") == count("inSight"),
                 qPrintable(state ? shown() : browser->lastError()));
    QVERIFY2(count("made") < kManyPictures, qPrintable(shown()));  // the middle is not made

    browser = WebDriver::Start(400, 900, kArtifacts + u"/album-chromedriver-no-script.log"_s,
                               error, {u"--blink-settings=scriptEnabled=false"_s});
    QVERIFY2(browser, qPrintable(error));
    QVERIFY2(browser->Navigate(many_), qPrintable(browser->lastError()));
    QVERIFY2(state = browser->ExecuteScript(kPicturesScript), qPrintable(browser->lastError()));
    QCOMPARE(count("made"), kManyPictures);
    QVERIFY2(state->toObject()[u"names"_s].toBool(), qPrintable(shown()));
    std::optional<QJsonValue> layout = browser->ExecuteScript(kLayoutScript);
    QVERIFY2(layout, qPrintable(browser->lastError()));
    QVERIFY2(layout->toObject()[u"spread"_s].toDouble() < 1.0,
             qPrintable(QString::fromUtf8(QJsonDocument(layout->toObject()).toJson())));
  }

  // On a touch screen a double tap zooms into the picture and another zooms out again; two
  // fingers moved apart zoom in.
  void viewerZoomsOnTouch() {
    QString error;
    std::unique_ptr<WebDriver> browser =
        WebDriver::Start(400, 900, kArtifacts + u"/album-chromedriver-zoom.log"_s, error);
    QVERIFY2(browser, qPrintable(error));
    QUrl first = page_;
    first.setFragment(u"1"_s);
    QVERIFY2(browser->Navigate(first), qPrintable(browser->lastError()));
    ExpectViewer(*browser, true, u"1 / %1"_s.arg(kPictures), u"#1"_s);
    const QString zoom =
        u"return pswp.currSlide.currZoomLevel / pswp.currSlide.zoomLevels.initial;"_s;
    std::optional<QJsonValue> level;
    QTRY_VERIFY((level = browser->ExecuteScript(zoom)) && level->toDouble() == 1.0);
    QVERIFY2(browser->DoubleTap({200, 450}), qPrintable(browser->lastError()));
    QTRY_VERIFY2((level = browser->ExecuteScript(zoom)) && level->toDouble() > 2.0,
                 qPrintable(QString::number(level ? level->toDouble() : -1)));
    QVERIFY(browser->DoubleTap({200, 450}));
    QTRY_VERIFY2((level = browser->ExecuteScript(zoom)) && level->toDouble() == 1.0,
                 qPrintable(QString::number(level ? level->toDouble() : -1)));
    QVERIFY2(browser->Pinch({200, 450}, 40, 160, 300), qPrintable(browser->lastError()));
    QTRY_VERIFY2((level = browser->ExecuteScript(zoom)) && level->toDouble() > 1.5,
                 qPrintable(QString::number(level ? level->toDouble() : -1)));
  }

  // A page's last picture goes on to the next page's first, and back, by the arrow buttons, a
  // swipe and the keys; a swipe between pictures of one page, or one too short to count,
  // stays on the page.
  void viewerGoesAcrossPages() {
    QString error;
    std::unique_ptr<WebDriver> browser =
        WebDriver::Start(400, 900, kArtifacts + u"/album-chromedriver-pages.log"_s, error);
    QVERIFY2(browser, qPrintable(error));
    const auto open = [&](const QString& page, int number) {
      QUrl address = QUrl::fromLocalFile(pages_ + page);
      address.setFragment(QString::number(number));
      QVERIFY2(browser->Navigate(address), qPrintable(browser->lastError()));
    };
    const QPoint right(340, 450), left(60, 450);
    open(u"index.html"_s, 5);
    ExpectViewerOn(*browser, u"index.html"_s, 5);
    // The arrow buttons, which PhotoSwipe turns off at the ends of what it shows.
    const auto clickArrow = [&](const QString& which) {
      const std::optional<QStringList> arrow =
          browser->FindElements(u".pswp__button--arrow--"_s + which);
      QVERIFY(arrow && arrow->size() == 1);
      QVERIFY2(browser->Click(arrow->front()), qPrintable(browser->lastError()));
    };
    clickArrow(u"next"_s);
    ExpectViewerOn(*browser, u"index-2.html"_s, 6);
    clickArrow(u"prev"_s);
    ExpectViewerOn(*browser, u"index.html"_s, 5);
    // A slow drag of 40 pixels at the page's end is no swipe.
    QVERIFY2(browser->Swipe(right, right - QPoint(40, 0), 600), qPrintable(browser->lastError()));
    QTest::qWait(500);
    ExpectViewerOn(*browser, u"index.html"_s, 5);
    QVERIFY2(browser->Swipe(right, left, 150), qPrintable(browser->lastError()));
    ExpectViewerOn(*browser, u"index-2.html"_s, 6);
    QVERIFY(browser->Swipe(left, right, 150));
    ExpectViewerOn(*browser, u"index.html"_s, 5);
    QVERIFY(browser->PressKey(QString(WebDriver::kArrowRight)));
    ExpectViewerOn(*browser, u"index-2.html"_s, 6);
    QVERIFY(browser->Swipe(right, left, 150));
    ExpectViewerOn(*browser, u"index-2.html"_s, 7);
    open(u"index-2.html"_s, 6);
    QVERIFY(browser->PressKey(QString(WebDriver::kArrowLeft)));
    ExpectViewerOn(*browser, u"index.html"_s, 5);
  }

 private:
  // The viewer open on picture `number` of the paged album, shown by `page`.
  void ExpectViewerOn(WebDriver& browser, const QString& page, int number) {
    ExpectViewer(browser, true, u"%1 / %2"_s.arg(number).arg(kPictures), u"#%1"_s.arg(number));
    const std::optional<QString> url = browser.CurrentUrl();
    QVERIFY2(url && url->endsWith(u"/pages/"_s + page + u"#"_s + QString::number(number)),
             qPrintable(url.value_or(browser.lastError())));
  }

  // The thumbnail of picture `number` has the focus.
  void ExpectFocusOn(WebDriver& browser, int number) {
    std::optional<QJsonValue> state;
    QTRY_VERIFY2((state = browser.ExecuteScript(kViewerScript)) &&
                     state->toObject()[u"focused"_s].toInt() == number,
                 qPrintable(state ? QString::fromUtf8(QJsonDocument(state->toObject()).toJson())
                                  : browser.lastError()));
  }

  // `shown` and `download`, when given, the picture shown (the viewer makes its address
  // absolute) and the download's link.
  void ExpectViewer(WebDriver& browser, bool open, const QString& counter, const QString& hash,
                    const QString& shown = {}, const QString& download = {}) {
    std::optional<QJsonValue> state;
    const auto matches = [&] {
      state = browser.ExecuteScript(kViewerScript);
      if (!state) return false;
      const QJsonObject viewer = state->toObject();
      return viewer[u"open"_s].toBool() == open && viewer[u"hash"_s].toString() == hash &&
             (!open || viewer[u"caption"_s].toString().startsWith(counter)) &&
             (shown.isEmpty() || viewer[u"shown"_s].toString().endsWith(u"/album/"_s + shown)) &&
             (download.isEmpty() || viewer[u"download"_s].toString() == download);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        matches(),
        qPrintable(state ? QString::fromUtf8(QJsonDocument(state->toObject()).toJson())
                         : browser.lastError()),
        10000);
  }

  // The viewer's caption is `text`, and its date holds `taken` (none: no date).
  void ExpectCaption(WebDriver& browser, const QString& text, const QString& taken) {
    const std::optional<QJsonValue> state = browser.ExecuteScript(kViewerScript);
    QVERIFY2(state, qPrintable(browser.lastError()));
    const QJsonObject viewer = state->toObject();
    QCOMPARE(viewer[u"text"_s].toString(), text);
    QCOMPARE(viewer[u"markup"_s].toInt(), 0);
    const QString shown = viewer[u"taken"_s].toString();
    QVERIFY2(taken.isEmpty() ? shown.isEmpty() : shown.contains(taken), qPrintable(shown));
  }

  void SaveScreenshot(WebDriver& browser, const QString& name) {
    const std::optional<QByteArray> png = browser.Screenshot();
    QVERIFY2(png, qPrintable(browser.lastError()));
    QFile file(kArtifacts + u"/"_s + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(*png), png->size());
    qInfo("Screenshot: %s", qPrintable(file.fileName()));
  }

  QTemporaryDir temp_;
  QUrl page_;
  QString pages_;  // the folder of the album on pages of 5, with its final slash
  QUrl many_;      // the page of many pictures
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::AlbumInBrowserTest)

#include "album_in_browser_test.moc"
