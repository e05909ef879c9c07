// The Edit page's changes applied by the real editor: the change the core builds from the
// editor's page text and selection, applied through the editor's cursor, gives the page a
// person sees, with the cursor after what was inserted.

#include <QTextCursor>
#include <memory>

#include "page_editor.h"
#include "qt_text.h"
#include "ui_test_support.h"
#ifndef Q_MOC_RUN  // moc cannot read its raw string literals
#include "page_document.h"
#endif

using namespace Qt::StringLiterals;

namespace lumora::test {

class PageChangeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    editor_ = std::make_unique<PageEditor>();
    editor_->resize(400, 200);
  }
  void cleanup() { editor_.reset(); }

  // A tag button: the selection wrapped where it is, or the empty pair as a new last line.
  void tagsAroundTheSelection_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("anchor");  // the selection, from anchor to cursor
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursorAfter");
    const QString slovak = u"Ko\u0161ice a \u010Cierna\n"_s;
    QTest::newRow("letters beyond Latin-1")
        << slovak << 9 << 15 << u"Ko\u0161ice a <b>\u010Cierna</b>\n"_s << 22;
    // A character outside the Basic Multilingual Plane is two UTF-16 units in the editor
    // and four UTF-8 bytes in the change: the tags still go around it whole.
    QTest::newRow("a picture character") << u"a \U0001F600 b\n"_s << 2 << 4
                                         << u"a <b>\U0001F600</b> b\n"_s << 11;
    QTest::newRow("a whole line with its break")
        << u"one\ntwo\n"_s << 0 << 4 << u"<b>one\n</b>two\n"_s << 11;
    QTest::newRow("a tab and a no-break space")
        << u"a\t\u00A0b\n"_s << 1 << 3 << u"a<b>\t\u00A0</b>b\n"_s << 10;
    QTest::newRow("nothing selected after empty last lines")
        << u"a\n\n"_s << 1 << 1 << u"a\n\n<b></b>\n"_s << 11;
  }
  void tagsAroundTheSelection() {
    QFETCH(QString, page);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QFETCH(int, cursorAfter);
    editor_->replacePage(page);
    select(anchor, position);
    editor_->applyChange(
        WrapOrAppend(ToUtf8(editor_->pageText()), ToUtf8(editor_->selectedPageText()), kBoldTags));
    QCOMPARE(editor_->pageText(), expected);
    QCOMPARE(editor_->textCursor().position(), cursorAfter);
    QVERIFY(!editor_->textCursor().hasSelection());
  }

  // Lines are added after the last character, wherever the cursor is and whatever it selects.
  void linesAfterTheLastOne_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty page") << QString() << 0 << 0 << u"<br>\n<br>\n"_s;
    QTest::newRow("last line without a break, a selection at the top")
        << u"abc\ndef"_s << 0 << 3 << u"abc\ndef\n<br>\n<br>"_s;
    QTest::newRow("after empty last lines") << u"a\n\n"_s << 0 << 0 << u"a\n\n<br>\n<br>\n"_s;
  }
  void linesAfterTheLastOne() {
    QFETCH(QString, page);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);
    editor_->replacePage(page);
    select(anchor, position);
    editor_->applyChange(AppendLines(ToUtf8(editor_->pageText()), {"<br>", "<br>"}));
    QCOMPARE(editor_->pageText(), expected);
    QCOMPARE(editor_->textCursor().position(), int(expected.size()));
  }

 private:
  void select(int anchor, int position) {
    QTextCursor cursor = editor_->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
  }

  std::unique_ptr<PageEditor> editor_;
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::PageChangeTest)
#include "page_change_test.moc"
