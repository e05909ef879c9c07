// The page editor on its own: the line-number gutter as the editor scrolls and wraps, the
// page text it hands over, changes as undo steps, and the HTML colouring.

#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>

#include "html_highlighter.h"
#include "page_editor.h"
#ifndef Q_MOC_RUN  // moc cannot read its raw string literals
#include "page_document.h"
#endif
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

QString NumberedText(int lines) {
  QString text;
  for (int i = 0; i < lines; ++i) text += u"line %1\n"_s.arg(i);
  return text;
}

QList<int> Numbers(const QList<LineNumberGutter::NumberedLine>& lines) {
  QList<int> numbers;
  for (const LineNumberGutter::NumberedLine& line : lines) numbers.append(line.number);
  return numbers;
}

QList<int> Range(int from, int count) {
  QList<int> numbers;
  for (int i = 0; i < count; ++i) numbers.append(from + i);
  return numbers;
}

// One letter per character of the block: how the highlighter coloured it.
QString ColourMask(const HtmlHighlighter& highlighter, const QTextBlock& block) {
  QString mask(block.length() - 1, u'.');
  const std::pair<HtmlHighlighter::Part, QChar> parts[] = {
      {HtmlHighlighter::Part::Tag, u'T'},
      {HtmlHighlighter::Part::Attribute, u'A'},
      {HtmlHighlighter::Part::String, u'S'},
      {HtmlHighlighter::Part::Comment, u'C'},
      {HtmlHighlighter::Part::CharacterReference, u'R'}};
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    QChar letter = u'?';
    for (const auto& [part, partLetter] : parts)
      if (range.format == highlighter.partFormat(part)) letter = partLetter;
    for (int i = range.start; i < range.start + range.length; ++i) mask[i] = letter;
  }
  return mask;
}

// The editor with what the tests compare the gutter with in reach.
class TestedEditor : public PageEditor {
 public:
  using PageEditor::blockBoundingGeometry;
  using PageEditor::contentOffset;
  using PageEditor::firstVisibleBlock;
};

}  // namespace

class PageEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    editor_ = std::make_unique<TestedEditor>();
    editor_->resize(400, 200);
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
    gutter_ = &editor_->gutter();
  }
  void cleanup() { editor_.reset(); }

  void gutterIsTheLineNumberColumn() {
    QCOMPARE(gutter_->objectName(), u"Memo1"_s);
    QCOMPARE(gutter_->focusPolicy(), Qt::NoFocus);
    QVERIFY(gutter_->isVisible());
    QVERIFY(gutter_->width() >= 16);
    // It sits left of the text, in the editor's margin, from the top of the text down.
    QCOMPARE(gutter_->geometry().right() + 1, editor_->viewport()->geometry().left());
    QCOMPARE(gutter_->geometry().top(), editor_->viewport()->geometry().top());
  }

  void numberedLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("numbered");
    QTest::newRow("empty page") << QString() << 0;
    QTest::newRow("one line without a break") << u"a"_s << 1;
    QTest::newRow("final break: no number for the empty last line") << u"a\n"_s << 1;
    QTest::newRow("an empty line inside counts") << u"a\n\nb\n"_s << 3;
    QTest::newRow("two empty lines at the end") << u"a\n\n"_s << 2;
  }
  void numberedLines() {
    QFETCH(QString, text);
    QFETCH(int, numbered);
    editor_->replacePage(text);
    QCOMPARE(editor_->numberedLineCount(), numbered);
    gutter_->repaint();
    QCOMPARE(Numbers(gutter_->paintedLines()), Range(0, numbered));
  }

  void gutterStaysAlignedWhileScrolling() {
    editor_->replacePage(NumberedText(300));
    QScrollBar* scrollBar = editor_->verticalScrollBar();
    for (int value : {57, 140, scrollBar->maximum(), 3}) {
      scrollBar->setValue(value);
      QCoreApplication::processEvents();
      gutter_->repaint();
      const QList<LineNumberGutter::NumberedLine>& painted = gutter_->paintedLines();
      QVERIFY(!painted.isEmpty());
      QCOMPARE(painted.first().number, editor_->firstVisibleBlock().blockNumber());
      // Every number stands at the height of its line in the editor.
      for (const LineNumberGutter::NumberedLine& line : painted) {
        QTextCursor cursor(editor_->document()->findBlockByNumber(line.number));
        QCOMPARE(line.top, editor_->cursorRect(cursor).top());
      }
      // Down to the bottom, or to the last line.
      QVERIFY(painted.last().top + painted.last().height >= editor_->viewport()->height() ||
              painted.last().number == editor_->numberedLineCount() - 1);
    }
  }

  void scrolledGutterShowsWhatAFreshPaintShows() {
    // What the window shows after scrolling (pixels moved, a strip repainted) is what a
    // complete paint of the gutter gives at the new position.
    editor_->replacePage(NumberedText(300));
    QScreen* screen = editor_->screen();
    for (int value : {1, 25, 26, 10}) {
      editor_->verticalScrollBar()->setValue(value);
      QCoreApplication::processEvents();
      const QRect area(gutter_->mapTo(editor_.get(), QPoint(0, 0)), gutter_->size());
      const QImage shown = screen->grabWindow(editor_->winId(), area.x(), area.y(), area.width(),
                                              area.height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
      const QImage painted = gutter_->grab().toImage().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(shown.size(), painted.size());
      QVERIFY2(shown == painted, qPrintable(u"after scrolling to %1"_s.arg(value)));
    }
  }

  void wrappedLinesHaveNumbersOfTheirOwn() {
    editor_->setWordWrap(true);
    const QString longLine = u"word "_s.repeated(60);
    editor_->replacePage(u"first\n"_s + longLine + u"\nlast\n"_s);
    const QTextBlock wrapped = editor_->document()->findBlockByNumber(1);
    const int parts = wrapped.layout()->lineCount();
    QVERIFY2(parts > 2, "the long line wraps");

    QCOMPARE(editor_->numberedLineCount(), parts + 2);
    gutter_->repaint();
    const QList<LineNumberGutter::NumberedLine>& painted = gutter_->paintedLines();
    QCOMPARE(Numbers(painted), Range(0, parts + 2));
    QVERIFY(!painted[0].continued);
    QVERIFY(!painted[1].continued);
    for (int i = 2; i <= parts; ++i) QVERIFY(painted[i].continued);
    QVERIFY(!painted[parts + 1].continued);  // "last" follows the wrapped parts
    const qreal wrappedTop =
        editor_->blockBoundingGeometry(wrapped).translated(editor_->contentOffset()).top();
    for (int i = 0; i < parts; ++i)
      QCOMPARE(painted[1 + i].top, qRound(wrappedTop + wrapped.layout()->lineAt(i).y()));

    // Off again: one number per line.
    editor_->setWordWrap(false);
    QCOMPARE(editor_->numberedLineCount(), 3);
    gutter_->repaint();
    QCOMPARE(Numbers(gutter_->paintedLines()), Range(0, 3));
  }

  void wrappedNumbersCountTheLinesAboveWhenScrolled() {
    editor_->setWordWrap(true);
    const QString longLine = u"word "_s.repeated(60);
    QString text;
    for (int i = 0; i < 40; ++i) text += longLine + u'\n';
    editor_->replacePage(text);
    const int partsPerLine = editor_->document()->firstBlock().layout()->lineCount();
    QVERIFY(partsPerLine > 1);
    editor_->verticalScrollBar()->setValue(editor_->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    gutter_->repaint();
    const QList<LineNumberGutter::NumberedLine>& painted = gutter_->paintedLines();
    QVERIFY(!painted.isEmpty());
    QCOMPARE(painted.last().number, 40 * partsPerLine - 1);
    QCOMPARE(editor_->numberedLineCount(), 40 * partsPerLine);
  }

  void gutterWidensForLongerNumbers() {
    const int narrow = gutter_->width();
    editor_->replacePage(NumberedText(12000));
    QVERIFY(gutter_->width() >= editor_->fontMetrics().horizontalAdvance(u"11999"_s));
    QVERIFY(gutter_->width() > narrow);
    QCOMPARE(editor_->viewport()->geometry().left(), gutter_->geometry().right() + 1);
  }

  void hiddenGutterGivesItsRoomBack() {
    editor_->setLineNumbersShown(false);
    QVERIFY(!editor_->lineNumbersShown());
    QVERIFY(gutter_->isHidden());
    QCOMPARE(editor_->viewport()->geometry().left(), editor_->contentsRect().left());
    editor_->setLineNumbersShown(true);
    QVERIFY(gutter_->isVisible());
    QCOMPARE(editor_->viewport()->geometry().left(), gutter_->geometry().right() + 1);
  }

  void fontSizeReachesTheGutter() {
    editor_->setPointSize(17);
    QCOMPARE(editor_->font().pointSize(), 17);
    QCOMPARE(gutter_->font().pointSize(), 17);
    QCOMPARE(editor_->document()->defaultFont().pointSize(), 17);
  }

  void pageTextKeepsWhatTheEditorHolds() {
    const QString text = u"a\u00A0b\tc\n\u010D \u20AC\n"_s;  // a no-break space, a tab, č, €
    editor_->replacePage(text);
    QCOMPARE(editor_->pageText(), text);
  }

  void selectedTextOverTwoLines() {
    editor_->replacePage(u"first\nsecond\n"_s);
    QTextCursor cursor = editor_->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    QCOMPARE(editor_->selectedPageText(), u"rst\nsec"_s);
  }

  void eachChangeIsOneUndoStep() {
    editor_->replacePage(u"top\n"_s);
    editor_->applyChange({PageChange::Where::AtEnd, "<table>\n<tr>\n</tr>\n</table>\n"});
    editor_->applyChange({PageChange::Where::AtEnd, "<br>\n"});
    QCOMPARE(editor_->pageText(), u"top\n<table>\n<tr>\n</tr>\n</table>\n<br>\n"_s);
    editor_->undo();
    QCOMPARE(editor_->pageText(), u"top\n<table>\n<tr>\n</tr>\n</table>\n"_s);
    editor_->undo();
    QCOMPARE(editor_->pageText(), u"top\n"_s);
    editor_->redo();
    QCOMPARE(editor_->pageText(), u"top\n<table>\n<tr>\n</tr>\n</table>\n"_s);
  }

  void undoAndRedoKeys() {
    editor_->replacePage(u"top\n"_s);
    editor_->document()->clearUndoRedoStacks();
    editor_->applyChange({PageChange::Where::AtEnd, "<br>\n"});
    editor_->setFocus();
    QTest::keySequence(editor_.get(), QKeySequence::Undo);
    QCOMPARE(editor_->pageText(), u"top\n"_s);
    QTest::keySequence(editor_.get(), QKeySequence::Redo);
    QCOMPARE(editor_->pageText(), u"top\n<br>\n"_s);
    QTest::keyClick(editor_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor_->pageText(), u"top\n"_s);
    QTest::keyClick(editor_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor_->pageText(), u"top\n<br>\n"_s);
  }

  void replacingThePageIsOneUndoStep() {
    editor_->replacePage(u"old page\n"_s);
    editor_->document()->clearUndoRedoStacks();
    editor_->replacePage(u"new\npage\n"_s);
    QCOMPARE(editor_->textCursor().position(), 0);
    editor_->undo();
    QCOMPARE(editor_->pageText(), u"old page\n"_s);
  }

  void colouring_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("masks");  // T tag, A attribute, S string, C comment,
                                            // R character reference, . none
    QTest::newRow("tags around text") << QStringList{u"<b>x</b>"_s} << QStringList{u"TTT.TTTT"_s};
    QTest::newRow("attributes and values")
        << QStringList{u"<td><a href=\"o.jpg\" x='1' n=5>"_s}
        << QStringList{u"TTTTTT.AAAA.SSSSSSS.A.SSS.A.ST"_s};
    QTest::newRow("comment") << QStringList{u"a<!-- <b> -->b"_s}
                             << QStringList{u".CCCCCCCCCCCC."_s};
    QTest::newRow("comment over lines") << QStringList{u"<!-- one"_s, u"two --><br>"_s}
                                        << QStringList{u"CCCCCCCC"_s, u"CCCCCCCTTTT"_s};
    QTest::newRow("tag over lines") << QStringList{u"<img"_s, u" src=\"a\">"_s}
                                    << QStringList{u"TTTT"_s, u".AAA.SSST"_s};
    QTest::newRow("character references")
        << QStringList{u"&#269; &amp; & a&b"_s} << QStringList{u"RRRRRR.RRRRR......"_s};
    QTest::newRow("a lone less-than") << QStringList{u"a < b"_s} << QStringList{u"....."_s};
    QTest::newRow("document type")
        << QStringList{u"<!DOCTYPE HTML PUBLIC \"-//W3C\">"_s}
        << QStringList{u"TTTTTTTTT.AAAA.AAAAAA.SSSSSSSST"_s};
  }
  void colouring() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, masks);
    editor_->replacePage(lines.join(u'\n'));
    auto* highlighter = editor_->document()->findChild<HtmlHighlighter*>();
    QVERIFY(highlighter);
    QStringList shown;
    for (QTextBlock block = editor_->document()->firstBlock(); block.isValid(); block = block.next())
      shown.append(ColourMask(*highlighter, block));
    QCOMPARE(shown, masks);
  }

 private:
  std::unique_ptr<TestedEditor> editor_;
  LineNumberGutter* gutter_ = nullptr;
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::PageEditorTest)
#include "page_editor_test.moc"
