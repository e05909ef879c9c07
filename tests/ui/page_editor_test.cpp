// The page editor on its own: the line-number gutter as the editor scrolls and wraps, the
// page text it hands over, changes as undo steps, and the HTML colouring.

#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <chrono>
#include <memory>

#include "html_highlighter.h"
#include "page_editor.h"
#ifndef Q_MOC_RUN  // moc cannot read its raw string literals
#include "page_document.h"
#endif
#include "ui_test_support.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace lumora::test {
namespace {

QString NumberedText(int lines) {
  QString text;
  for (int i = 0; i < lines; ++i) text += u"line %1\n"_s.arg(i);
  return text;
}

// The lines whose numbers the gutter draws when it is painted whole; none while they are not
// counted yet.
QList<LineNumberGutter::NumberedLine> Drawn(LineNumberGutter& gutter) {
  return gutter.numberedLinesIn(gutter.rect()).value_or(QList<LineNumberGutter::NumberedLine>());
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

// Lines of a page, every seventh one long enough to wrap in a narrow window.
QString PageWithLongLines(int lines) {
  QString text;
  for (int i = 0; i < lines; ++i)
    text += u"<td>%1</td>"_s.arg(i) + (i % 7 == 0 ? u" long"_s.repeated(12 + i % 5) : QString()) +
            u'\n';
  return text;
}

// The gutter's last paint and the editor's count against a count of its own, from lines laid
// out afresh: every line numbered but an empty last one, and the numbers drawn those of the
// lines in view, lighter for a wrapped line's later parts, each at its line's height.
// Returns what is wrong, or nothing.
QString WrongNumbers(TestedEditor& editor) {
  const QTextBlock firstShown = editor.firstVisibleBlock();
  int numbered = 0;
  int firstNumber = 0;
  for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
    if (block == firstShown) firstNumber = numbered;
    if (!block.next().isValid() && block.length() == 1) break;  // the empty last line
    block.layout()->clearLayout();
    editor.document()->documentLayout()->blockBoundingRect(block);
    numbered += editor.wordWrap() ? block.layout()->lineCount() : 1;
  }
  const QList<LineNumberGutter::NumberedLine> painted = Drawn(editor.gutter());
  if (editor.lineNumbersShown() && painted.isEmpty()) return u"no numbers drawn"_s;
  QTextBlock block = firstShown;
  int part = 0;
  for (int i = 0; editor.lineNumbersShown() && i < painted.size(); ++i) {
    const qreal top = editor.blockBoundingGeometry(block).translated(editor.contentOffset()).top();
    if (painted[i].number != firstNumber + i || painted[i].continued != (part > 0) ||
        painted[i].top != qRound(top + block.layout()->lineAt(part).y()))
      return u"number %1 drawn as %2 at %3"_s.arg(firstNumber + i).arg(painted[i].number).arg(
          painted[i].top);
    if (++part == (editor.wordWrap() ? block.layout()->lineCount() : 1)) {
      block = block.next();
      part = 0;
    }
  }
  if (editor.numberedLineCount() != numbered)
    return u"%1 numbered lines, expected %2"_s.arg(editor.numberedLineCount()).arg(numbered);
  return {};
}

// A change to the editor's page, its font or its size.
enum class Change {
  WrapOn,
  WrapOff,
  NumbersHidden,
  LargerFont,
  Narrower,
  Wider,
  LongerLineAbove,
  LinesJoinedAbove,
  LineSplitAbove
};

// The text of all lines with the colours of each: see ColourMask().
QStringList ColourMasks(const HtmlHighlighter& highlighter, const QTextDocument& document) {
  QStringList masks;
  for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
    masks.append(block.text() + u" | "_s + ColourMask(highlighter, block));
  return masks;
}

// Lines of tags with quoted values and references, and comments over two lines.
QString PageToColour() {
  QString text;
  for (int i = 0; i < 200; ++i) {
    if (i % 50 == 10)
      text += u"<!-- a comment\n"_s;
    else if (i % 50 == 11)
      text += u"over two lines -->\n"_s;
    else
      text += u"<td class=\"c%1\" title='t'>x &amp; %1</td>\n"_s.arg(i);
  }
  return text;
}

// Text typed at a place in the page (column -1: the end of the line); an empty text takes
// one character out, at the end of a line its line break.
struct Typing {
  int line;
  int column;
  QString text;
};

HtmlHighlighter& HighlighterOf(PageEditor& editor) {
  return *editor.document()->findChild<HtmlHighlighter*>();
}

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
    QCOMPARE(Numbers(Drawn(*gutter_)), Range(0, numbered));
  }

  void gutterStaysAlignedWhileScrolling() {
    editor_->replacePage(NumberedText(300));
    QScrollBar* scrollBar = editor_->verticalScrollBar();
    for (int value : {57, 140, scrollBar->maximum(), 3}) {
      scrollBar->setValue(value);
      QCoreApplication::processEvents();
      const QList<LineNumberGutter::NumberedLine> painted = Drawn(*gutter_);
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
    const QList<LineNumberGutter::NumberedLine> painted = Drawn(*gutter_);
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
    QCOMPARE(Numbers(Drawn(*gutter_)), Range(0, 3));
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
    const QList<LineNumberGutter::NumberedLine> painted = Drawn(*gutter_);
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

  // After a change of wrap, font or width every line is counted again, in slices: a gutter
  // in the middle of the page shows no numbers until the lines above it are counted, then
  // the right ones. After a change of text only the changed lines are counted again.
  void gutterNumbersFollowChanges_data() {
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<bool>("numbersAtOnce");  // on the gutter's first paint after them
    using enum Change;
    QTest::newRow("word wrap on") << QList{WrapOn} << false;
    QTest::newRow("a larger font") << QList{WrapOn, LargerFont} << false;
    QTest::newRow("a narrower window") << QList{WrapOn, Narrower} << false;
    QTest::newRow("a wider window") << QList{WrapOn, Wider} << false;
    QTest::newRow("font and width") << QList{WrapOn, LargerFont, Narrower} << false;
    // The text keeps its width: only the font tells that the lines wrap anew.
    QTest::newRow("a larger font, numbers hidden") << QList{WrapOn, NumbersHidden, LargerFont}
                                                   << false;
    QTest::newRow("word wrap off again") << QList{WrapOn, Narrower, WrapOff} << true;
    QTest::newRow("word wrap off and on") << QList{WrapOn, WrapOff, WrapOn} << false;
    QTest::newRow("a line above wraps once more") << QList{WrapOn, LongerLineAbove} << true;
    QTest::newRow("two lines above joined") << QList{WrapOn, LinesJoinedAbove} << true;
    QTest::newRow("a line above split") << QList{WrapOn, LineSplitAbove} << true;
  }
  void gutterNumbersFollowChanges() {
    QFETCH(QList<Change>, changes);
    QFETCH(bool, numbersAtOnce);
    editor_->replacePage(PageWithLongLines(3000));
    const auto typeAbove = [this](int line, int column, const QString& text, int removed) {
      QTextCursor cursor(editor_->document()->findBlockByNumber(line));
      cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
      cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, removed);
      cursor.insertText(text);
    };
    QScrollBar* scrollBar = editor_->verticalScrollBar();
    for (const Change change : changes) {
      // Each change once the lines are counted after the one before, in the middle of the
      // page: the changed lines are above the lines in view.
      QTRY_VERIFY_WITH_TIMEOUT(!editor_->hasBackgroundWork(), 60000);
      scrollBar->setValue(scrollBar->maximum() / 2);
      QVERIFY(editor_->firstVisibleBlock().blockNumber() > 1000);
      switch (change) {
        case Change::WrapOn:
          editor_->setWordWrap(true);
          break;
        case Change::WrapOff:
          editor_->setWordWrap(false);
          break;
        case Change::NumbersHidden:
          editor_->setLineNumbersShown(false);
          break;
        case Change::LargerFont:
          editor_->setPointSize(13);
          break;
        case Change::Narrower:
          editor_->resize(260, editor_->height());
          break;
        case Change::Wider:
          editor_->resize(700, editor_->height());
          break;
        case Change::LongerLineAbove:
          typeAbove(700, 5, u" more"_s.repeated(20), 0);
          break;
        case Change::LinesJoinedAbove:
          typeAbove(699, editor_->document()->findBlockByNumber(699).length() - 1, {}, 1);
          break;
        case Change::LineSplitAbove:
          typeAbove(700, 20, u"\n"_s, 0);
          break;
      }
    }
    scrollBar->setValue(scrollBar->maximum() / 2);  // turning wrap on shows the cursor
    QVERIFY(editor_->firstVisibleBlock().blockNumber() > 1000);
    // Drawn before the event loop has had a chance to count anything in the background.
    editor_->gutter().repaint();
    if (editor_->lineNumbersShown() && numbersAtOnce) {
      const QString wrong = WrongNumbers(*editor_);
      QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    } else if (editor_->lineNumbersShown()) {
      QVERIFY(editor_->gutter().numbersWereMissing());
      QVERIFY(!editor_->gutter().numberedLinesIn(editor_->gutter().rect()));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!editor_->hasBackgroundWork(), 60000);
    editor_->gutter().repaint();
    const QString wrong = WrongNumbers(*editor_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    if (editor_->lineNumbersShown()) {
      QVERIFY(!editor_->gutter().numbersWereMissing());
      // Wide enough for the largest number.
      QVERIFY(editor_->gutter().width() >= editor_->fontMetrics().horizontalAdvance(
                                               QString::number(editor_->numberedLineCount())));
    }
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

  // A change that recolours the rest of the page leaves it waiting, to be coloured in slices
  // while the event loop is idle; the colours end as those of the page coloured afresh.
  void colouringInSlices_data() {
    QTest::addColumn<QList<Typing>>("typing");
    QTest::newRow("a comment opened at the top") << QList<Typing>{{0, 0, u"<!--"_s}};
    QTest::newRow("a comment opened, then closed further down")
        << QList<Typing>{{0, 0, u"<!--"_s}, {60, 0, u"-->"_s}};
    QTest::newRow("a quote typed into the first tag") << QList<Typing>{{0, 4, u"\""_s}};
    QTest::newRow("a quote typed, then taken out")
        << QList<Typing>{{0, 4, u"\""_s}, {0, 4, QString()}};
    QTest::newRow("a tag begun below the lines waiting")
        << QList<Typing>{{0, 0, u"<!--"_s}, {150, 0, u"<b "_s}};
    QTest::newRow("lines joined below the lines waiting")
        << QList<Typing>{{0, 4, u"\""_s}, {150, -1, QString()}};
    QTest::newRow("lines split above the lines waiting")
        << QList<Typing>{{100, 0, u"<!--"_s}, {20, 5, u"\n\n"_s}};
  }
  void colouringInSlices() {
    QFETCH(QList<Typing>, typing);
    editor_->replacePage(PageToColour());
    QTRY_VERIFY(!editor_->hasBackgroundWork());
    editor_->setSliceTime(0ms);  // one line a slice
    for (const Typing& typed : typing) {
      const QTextBlock line = editor_->document()->findBlockByNumber(typed.line);
      QTextCursor cursor(line);
      cursor.setPosition(line.position() + (typed.column < 0 ? line.length() - 1 : typed.column));
      if (typed.text.isEmpty())
        cursor.deleteChar();
      else
        cursor.insertText(typed.text);
    }
    QVERIFY(editor_->hasBackgroundWork());
    QTRY_VERIFY(!editor_->hasBackgroundWork());

    PageEditor fresh;
    fresh.replacePage(editor_->pageText());
    QTRY_VERIFY(!fresh.hasBackgroundWork());
    QCOMPARE(ColourMasks(HighlighterOf(*editor_), *editor_->document()),
             ColourMasks(HighlighterOf(fresh), *fresh.document()));
  }

  void typedLineIsColouredAtOnceWhileLinesAboveWait() {
    editor_->replacePage(PageToColour());
    QTRY_VERIFY(!editor_->hasBackgroundWork());
    editor_->setSliceTime(0ms);
    QTextCursor(editor_->document()).insertText(u"<!--"_s);  // the rest of the page waits
    QTextCursor below(editor_->document()->findBlockByNumber(150));
    below.insertText(u"&amp;"_s);
    QVERIFY(editor_->hasBackgroundWork());
    QCOMPARE(ColourMask(HighlighterOf(*editor_), below.block()).left(6), u"RRRRRT"_s);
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
    QStringList shown;
    for (QTextBlock block = editor_->document()->firstBlock(); block.isValid(); block = block.next())
      shown.append(ColourMask(HighlighterOf(*editor_), block));
    QCOMPARE(shown, masks);
  }

 private:
  std::unique_ptr<TestedEditor> editor_;
  LineNumberGutter* gutter_ = nullptr;
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::PageEditorTest)
#include "page_editor_test.moc"
