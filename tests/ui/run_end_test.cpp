// The word at the end of a gallery run: the report's sentences in English and Slovak, its
// box that blocks nothing and opens the finished gallery's page, and the window listing the
// pictures that could not be read.

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <new>

#include "errors.h"
#include "language.h"
#include "run_report.h"
#include "skipped_pictures_window.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(lumora::RunEnd)
Q_DECLARE_METATYPE(std::exception_ptr)

namespace lumora::test {
namespace {

// A run's summary: `pictures` in place, of which `unchanged` were up to date and `skipped`
// (as many as given) could not be read.
GalleryRunSummary Summary(std::size_t pictures, std::size_t unchanged = 0, std::size_t skipped = 0,
                          bool cancelled = false) {
  GalleryRunSummary summary;
  summary.pictures = pictures;
  summary.unchanged = unchanged;
  for (std::size_t i = 0; i < skipped; ++i)
    summary.skipped.push_back(
        {"/photos/broken" + std::to_string(i) + ".jpg",
         std::make_exception_ptr(JpegError(53, "/photos/broken" + std::to_string(i) + ".jpg"))});
  summary.cancelled = cancelled;
  return summary;
}

// Summary(pictures) of a run that also removed the outputs of `removed` pictures an earlier
// run made, and went on without the gallery folder's lock for the reason `withoutLock`.
GalleryRunSummary Tidied(std::size_t pictures, std::size_t removed, std::string withoutLock = {}) {
  GalleryRunSummary summary = Summary(pictures);
  summary.removed = removed;
  summary.withoutLock = std::move(withoutLock);
  return summary;
}

RunEnd End(GalleryRunSummary summary, std::size_t picturesInRun, double seconds = 0,
           const QString& page = {}) {
  return {std::move(summary), picturesInRun, seconds, page};
}

// Takes the URLs the program gives the desktop to open, instead of a browser.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  UrlCatcher() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
  ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(u"file"_s); }
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

// A desktop that refuses every file URL it is given: QDesktopServices::openUrl answers false
// when the handler's method cannot be called, and the handler names one its meta-object does
// not have. It counts the refusals by the warning each failed call gives.
class RefusingBrowser {
 public:
  RefusingBrowser() {
    instance_ = this;
    previous_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
          if (text.contains(u"refuse"_s)) ++instance_->refused;
        });
    QDesktopServices::setUrlHandler(u"file"_s, &receiver_, "refuse");
  }
  ~RefusingBrowser() {
    QDesktopServices::unsetUrlHandler(u"file"_s);
    qInstallMessageHandler(previous_);
    instance_ = nullptr;
  }
  RefusingBrowser(const RefusingBrowser&) = delete;
  RefusingBrowser& operator=(const RefusingBrowser&) = delete;
  int refused = 0;

 private:
  static inline RefusingBrowser* instance_ = nullptr;
  QObject receiver_;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace

class RunEndTest : public QObject {
  Q_OBJECT

 private slots:
  void reportText_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<RunEnd>("end");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const char* language, const RunEnd& end,
                        const QString& text) {
      QTest::newRow(name) << QString::fromLatin1(language) << end << text;
    };
    row("finished", "en", End(Summary(3), 3, 2.54), u"3 pictures made in 2.5 seconds."_s);
    row("one picture", "en", End(Summary(1), 1, 0.44), u"1 picture made in 0.4 seconds."_s);
    row("up to date", "en", End(Summary(5, 4), 5, 0.3),
        u"1 picture made in 0.3 seconds.\n4 pictures already up to date."_s);
    row("all up to date", "en", End(Summary(2, 2), 2, 0.1),
        u"0 pictures made in 0.1 seconds.\n2 pictures already up to date."_s);
    row("skipped", "en", End(Summary(3, 0, 1), 3, 1),
        u"2 pictures made in 1.0 seconds.\n1 picture could not be read and was skipped."_s);
    row("cancelled", "en", End(Summary(2, 0, 0, true), 5, 9),
        u"Cancelled: 2 of 5 pictures made."_s);
    row("cancelled before the first", "en", End(Summary(0, 0, 0, true), 1, 9),
        u"Cancelled: 0 of 1 picture made."_s);
    row("cancelled, some up to date and skipped", "en", End(Summary(5, 1, 2, true), 10, 3),
        u"Cancelled: 2 of 10 pictures made.\n1 picture already up to date.\n"
        u"2 pictures could not be read and were skipped."_s);
    row("an earlier picture removed", "en", End(Tidied(2, 1), 2, 1),
        u"2 pictures made in 1.0 seconds.\n1 picture of an earlier run removed."_s);
    row("earlier pictures removed", "en", End(Tidied(2, 3), 2, 1),
        u"2 pictures made in 1.0 seconds.\n3 pictures of an earlier run removed."_s);
    row("without the lock", "en", End(Tidied(1, 0, "No locks available"), 1, 1),
        u"1 picture made in 1.0 seconds.\n"
        u"Made without the gallery folder's lock, which keeps other runs out: "
        u"No locks available."_s);
    // Slovak counts one, two to four, and five or more.
    row("Slovak, one", "sk", End(Summary(1), 1, 0.44), u"1 obrázok vytvorený za 0,4 s."_s);
    row("Slovak, a few", "sk", End(Summary(6, 3, 1), 6, 12.34),
        u"2 obrázky vytvorené za 12,3 s.\n3 obrázky už boli aktuálne.\n"
        u"1 obrázok sa nedal prečítať a bol vynechaný."_s);
    row("Slovak, many", "sk", End(Summary(12, 0, 5), 12, 1),
        u"7 obrázkov vytvorených za 1,0 s.\n"
        u"5 obrázkov sa nedalo prečítať a bolo vynechaných."_s);
    row("Slovak, cancelled", "sk", End(Summary(2, 0, 0, true), 5, 1),
        u"Zrušené: vytvorené 2 z 5 obrázkov."_s);
    row("Slovak, an earlier picture removed", "sk", End(Tidied(1, 1), 1, 1),
        u"1 obrázok vytvorený za 1,0 s.\n1 obrázok z predchádzajúceho behu bol odstránený."_s);
    row("Slovak, a few earlier pictures removed", "sk", End(Tidied(1, 3), 1, 1),
        u"1 obrázok vytvorený za 1,0 s.\n3 obrázky z predchádzajúceho behu boli odstránené."_s);
    row("Slovak, many earlier pictures removed", "sk", End(Tidied(1, 5), 1, 1),
        u"1 obrázok vytvorený za 1,0 s.\n"
        u"5 obrázkov z predchádzajúceho behu bolo odstránených."_s);
    row("Slovak, without the lock", "sk", End(Tidied(1, 0, "No locks available"), 1, 1),
        u"1 obrázok vytvorený za 1,0 s.\n"
        u"Vytvorené bez zámku priečinka galérie, ktorý bráni iným behom: No locks available."_s);
  }
  void reportText() {
    QFETCH(QString, language);
    QFETCH(RunEnd, end);
    QFETCH(QString, text);
    const Translations translations{QLocale(language)};
    QCOMPARE(translations.language(), language);
    QLocale::setDefault(QLocale(language));  // as the program has the system's
    QCOMPARE(RunReportText(end), text);
    QLocale::setDefault(QLocale::c());
  }

  void reportBlocksNothing() {
    QWidget owner;
    QPointer<RunReportBox> box = new RunReportBox(End(Summary(3), 3, 1), &owner);
    box->show();
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QCOMPARE(box->icon(), QMessageBox::Information);
    QVERIFY(!box->findChild<QPushButton*>(u"OpenPageButton"_s));  // no page was saved
    box->button(QMessageBox::Close)->click();
    QTRY_VERIFY(!box);  // gone once closed
  }

  // Qt's own Slovak lacks the name of the button; the program's translation has it.
  void reportInSlovak() {
    const Translations translations{QLocale(u"sk_SK"_s)};
    QWidget owner;
    auto* box = new RunReportBox(End(Summary(3), 3, 1, u"/www/index.html"_s), &owner);
    QCOMPARE(box->button(QMessageBox::Close)->text(), u"Zavrieť"_s);
    QCOMPARE(box->findChild<QPushButton*>(u"OpenPageButton"_s)->text(),
             u"Otvoriť stránku v prehliadači"_s);
  }

  // "Open page in browser" for a finished gallery whose page was saved, and only then.
  void openPageButton_data() {
    QTest::addColumn<RunEnd>("end");
    QTest::addColumn<bool>("offered");
    const QString page = u"/www/holiday/index.html"_s;
    QTest::newRow("finished, page saved") << End(Summary(3), 3, 1, page) << true;
    QTest::newRow("finished with skipped pictures") << End(Summary(3, 1, 1), 3, 1, page) << true;
    QTest::newRow("finished, page not saved") << End(Summary(3), 3, 1) << false;
    QTest::newRow("cancelled") << End(Summary(1, 0, 0, true), 3, 1, page) << false;
  }
  void openPageButton() {
    QFETCH(RunEnd, end);
    QFETCH(bool, offered);
    UrlCatcher browser;
    QWidget owner;
    QPointer<RunReportBox> box = new RunReportBox(end, &owner);
    box->show();
    auto* openPage = box->findChild<QPushButton*>(u"OpenPageButton"_s);
    QCOMPARE(openPage != nullptr, offered);
    if (!offered) return;
    QCOMPARE(openPage->text(), u"Open page in browser"_s);
    QCOMPARE(box->defaultButton(), openPage);
    openPage->click();
    QCOMPARE(browser.urls, QList<QUrl>{QUrl::fromLocalFile(end.page)});
    QTRY_VERIFY(!box);
  }

  void pageThatNoBrowserOpens() {
    // The offscreen platform has no desktop to hand the page to, as a machine without a
    // browser; another platform would start a real browser.
    if (QGuiApplication::platformName() != u"offscreen"_s) QSKIP("needs the offscreen platform");
    CapturedBoxes boxes;
    QWidget owner;
    const QString page = u"/www/holiday/index.html"_s;
    auto* box = new RunReportBox(End(Summary(1), 1, 1, page), &owner);
    box->show();
    box->findChild<QPushButton*>(u"OpenPageButton"_s)->click();
    QCOMPARE(boxes.texts(), QStringList{u"No browser opened the gallery's page:\n"_s + page});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
    QVERIFY(boxes.boxes().first().selectableText);
  }

  // A desktop that refuses the page: the real box names it in text that can be selected
  // and copied.
  void refusedPageCanBeCopiedFromTheBox() {
    RefusingBrowser browser;
    QWidget owner;
    const QString page = u"/www/holiday/index.html"_s;
    auto* box = new RunReportBox(End(Summary(1), 1, 1, page), &owner);
    box->show();
    QString shown;
    Qt::TextInteractionFlags flags;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
      auto* refusal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!refusal) return;
      answer.stop();
      shown = refusal->text();
      flags = refusal->textInteractionFlags();
      refusal->button(QMessageBox::Ok)->click();
    });
    answer.start(10);
    box->findChild<QPushButton*>(u"OpenPageButton"_s)->click();
    QCOMPARE(browser.refused, 1);
    QCOMPARE(shown, u"No browser opened the gallery's page:\n"_s + page);
    QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
    QVERIFY(flags.testFlag(Qt::TextSelectableByKeyboard));
  }

  void skippedPicturesText_data() {
    QTest::addColumn<std::exception_ptr>("reason");
    QTest::addColumn<QString>("text");
    const std::string path = "/photos/a.jpg";
    QTest::newRow("the reason names no file")
        << std::make_exception_ptr(JpegError(53, path)) << u"/photos/a.jpg\n    JPEG error #53."_s;
    QTest::newRow("the reason names the file")
        << std::make_exception_ptr(
               LumoraError("Cannot open file " + path, path, "Permission denied"))
        << u"/photos/a.jpg\n    Cannot open file /photos/a.jpg.\n    Reason: Permission denied"_s;
    QTest::newRow("about another file")
        << std::make_exception_ptr(JpegError(42, "/tmp/.thumb0.jpg"))
        << u"/photos/a.jpg\n    JPEG error #42.\n    File: /tmp/.thumb0.jpg"_s;
    QTest::newRow("out of memory")
        << std::make_exception_ptr(std::bad_alloc()) << u"/photos/a.jpg\n    Out of memory."_s;
  }
  void skippedPicturesText() {
    QFETCH(std::exception_ptr, reason);
    QFETCH(QString, text);
    QCOMPARE(SkippedPicturesText({{"/photos/a.jpg", reason}}), text);
  }

  void skippedPicturesWindowListsEveryPicture() {
    QWidget owner;
    auto* window = new SkippedPicturesWindow(&owner);
    const GalleryRunSummary summary = Summary(3, 0, 2);
    window->showPictures(summary.skipped);

    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->windowTitle(), u"Skipped pictures"_s);
    auto* list = window->findChild<QPlainTextEdit*>(u"SkippedList"_s);
    const QString expected =
        u"/photos/broken0.jpg\n    JPEG error #53.\n\n"
        u"/photos/broken1.jpg\n    JPEG error #53."_s;
    QCOMPARE(list->toPlainText(), expected);

    // Read-only, but it can be selected and copied.
    QVERIFY(list->isReadOnly());
    QVERIFY(list->textInteractionFlags().testFlags(Qt::TextSelectableByMouse |
                                                   Qt::TextSelectableByKeyboard));
    QGuiApplication::clipboard()->clear();
    list->selectAll();
    list->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    window->findChild<QPushButton*>(u"CloseButton"_s)->click();
    QVERIFY(!window->isVisible());
    // A later run's list replaces the earlier one.
    window->showPictures(Summary(1, 0, 1).skipped);
    QCOMPARE(list->toPlainText(), u"/photos/broken0.jpg\n    JPEG error #53."_s);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::RunEndTest)
#include "run_end_test.moc"
