// The error box: its text rule, the file it names, and that no exception ends the program.

#include <QEvent>
#include <QWidget>
#include <new>
#include <stdexcept>

#include "errors.h"
#include "ui_test_support.h"

Q_DECLARE_METATYPE(std::exception_ptr)

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

std::exception_ptr Thrown(auto exception) {
  try {
    throw exception;
  } catch (...) {
    return std::current_exception();
  }
}

// A widget whose event handling fails, as a faulty handler would.
class ThrowingWidget : public QWidget {
 public:
  static inline const QEvent::Type kFailingEvent = QEvent::Type(QEvent::registerEventType());

 protected:
  bool event(QEvent* event) override {
    if (event->type() == kFailingEvent) throw LumoraError("Cannot be done");
    return QWidget::event(event);
  }
};

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void fullStopRule_data() {
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << u"Cannot be done"_s << u"Cannot be done."_s;
    QTest::newRow("digit") << u"JPEG error #55"_s << u"JPEG error #55."_s;
    QTest::newRow("slash sorts after the stop") << u"/tmp/x/"_s << u"/tmp/x/."_s;
    QTest::newRow("quote sorts after the stop") << u"'' is not a valid integer value"_s
                                                << u"'' is not a valid integer value."_s;
    QTest::newRow("full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("question mark") << u"Why?"_s << u"Why?."_s;
    QTest::newRow("exclamation sorts before") << u"Stop!"_s << u"Stop!"_s;
    QTest::newRow("closing parenthesis sorts before") << u"(a)"_s << u"(a)"_s;
    QTest::newRow("hyphen sorts before") << u"a-"_s << u"a-"_s;
    QTest::newRow("blank sorts before") << u"a "_s << u"a "_s;
    QTest::newRow("accented letter") << u"Chyba č"_s << u"Chyba č."_s;
    QTest::newRow("empty") << QString() << QString();
  }
  void fullStopRule() {
    QFETCH(QString, error);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(error), shown);
  }

  void describeError_data() {
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informativeText");
    QTest::newRow("jpeg error names its file")
        << Thrown(JpegError(55, "/photos/x.jpg")) << u"JPEG error #55."_s
        << u"File: /photos/x.jpg"_s;
    QTest::newRow("text holding the path")
        << Thrown(LumoraError("Cannot open file /photos/x.jpg", "/photos/x.jpg"))
        << u"Cannot open file /photos/x.jpg."_s << QString();
    QTest::newRow("the system's reason")
        << Thrown(LumoraError("Cannot create file /ro/x.jpg", "/ro/x.jpg", "Read-only file system"))
        << u"Cannot create file /ro/x.jpg."_s << u"Reason: Read-only file system"_s;
    QTest::newRow("file and reason")
        << Thrown(LumoraError("Picture unreadable", "/a.jpg", "Input/output error"))
        << u"Picture unreadable."_s << u"File: /a.jpg\nReason: Input/output error"_s;
    QTest::newRow("no file") << Thrown(LumoraError("Cannot be done")) << u"Cannot be done."_s
                             << QString();
    QTest::newRow("utf-8 file name")
        << Thrown(LumoraError("Bad picture", "/fotky/\xc5\xa1kola.jpg")) << u"Bad picture."_s
        << u"File: /fotky/škola.jpg"_s;
    QTest::newRow("standard exception")
        << Thrown(std::runtime_error("vector::_M_range_check")) << u"vector::_M_range_check."_s
        << QString();
    QTest::newRow("out of memory") << Thrown(std::bad_alloc()) << u"Out of memory."_s
                                   << QString();
    QTest::newRow("not an exception class") << Thrown(42) << u"Unknown error."_s << QString();
  }
  void describeError() {
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, text);
    QFETCH(QString, informativeText);
    const ErrorDescription description = DescribeError(error);
    QCOMPARE(description.text, text);
    QCOMPARE(description.informativeText, informativeText);
  }

  void commandErrorIsShownInOneCriticalBox() {
    CapturedBoxes boxes;
    QWidget window;
    RunCommand(&window, [] { throw LumoraError("Cannot be done"); });
    QCOMPARE(boxes.boxes().size(), 1);
    const MessageBoxRequest& box = boxes.boxes().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, u"Lumora"_s);
    QCOMPARE(box.text, u"Cannot be done."_s);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  void commandWithoutErrorShowsNothing() {
    CapturedBoxes boxes;
    int runs = 0;
    RunCommand(nullptr, [&] { ++runs; });
    QCOMPARE(runs, 1);
    QVERIFY(boxes.boxes().isEmpty());
  }

  void exceptionFromAnEventHandlerIsShownByTheApplication() {
    CapturedBoxes boxes;
    ThrowingWidget widget;
    QEvent failing(ThrowingWidget::kFailingEvent);
    QCoreApplication::sendEvent(&widget, &failing);
    QCOMPARE(boxes.texts(), QStringList{u"Cannot be done."_s});
    // The event loop still delivers events afterwards.
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&widget, &other);
    QCOMPARE(boxes.boxes().size(), 1);
  }

  void informationBox() {
    CapturedBoxes boxes;
    ShowInformation(nullptr, u"add some files first"_s);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Information);
    QCOMPARE(boxes.boxes().first().title, u"Lumora"_s);
    QCOMPARE(boxes.boxes().first().text, u"add some files first"_s);  // no full stop added
  }

  void questionReturnsTheAnswer() {
    CapturedBoxes boxes(QMessageBox::Yes);
    QCOMPARE(AskYesNo(nullptr, QMessageBox::Critical, u"Error"_s, u"Delete file /a?"_s),
             QMessageBox::Yes);
    QCOMPARE(boxes.boxes().first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(boxes.boxes().first().title, u"Error"_s);
  }
};

}  // namespace lumora::test


LUMORA_UI_TEST_MAIN(lumora::test::ErrorBoxTest)
#include "error_box_test.moc"
