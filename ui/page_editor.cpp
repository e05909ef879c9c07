#include "page_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

#include "displayed_line_counter.h"
#include "html_highlighter.h"
#include "page_document.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

constexpr int kStartPointSize = 8;
constexpr int kMinimumGutterWidth = 16;
constexpr int kGutterPadding = 3;  // on either side of the numbers

}  // namespace

LineNumberGutter::LineNumberGutter(PageEditor& editor) : QWidget(&editor), editor_(editor) {
  setObjectName(u"Memo1"_s);
  setFocusPolicy(Qt::NoFocus);
  setToolTip(
      tr("Line numbers, from 0. With Word Wrap on, every displayed line has a number: "
         "the parts of a wrapped line after its first have lighter numbers."));
}

QSize LineNumberGutter::sizeHint() const { return {width(), 0}; }

void LineNumberGutter::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  const QColor numberColour = palette().color(QPalette::WindowText);
  const QColor continuedColour = palette().color(QPalette::Disabled, QPalette::WindowText);

  const std::optional<QList<NumberedLine>> lines = numberedLinesIn(event->rect());
  numbersMissing_ = !lines;
  if (!lines) return;  // painted again once they are counted
  for (const NumberedLine& line : *lines) {
    painter.setPen(line.continued ? continuedColour : numberColour);
    painter.drawText(0, line.top, width() - kGutterPadding, line.height, Qt::AlignRight,
                     QString::number(line.number));
  }
}

std::optional<QList<LineNumberGutter::NumberedLine>> LineNumberGutter::numberedLinesIn(
    const QRect& area) {
  const std::optional<QList<NumberedLine>> lines = editor_.visibleNumberedLines();
  if (!lines) return std::nullopt;
  QList<NumberedLine> inArea;
  for (const NumberedLine& line : *lines) {
    if (line.top > area.bottom()) break;
    if (line.top + line.height < area.top()) continue;
    inArea.append(line);
  }
  return inArea;
}

// The codeeditor pattern: the gutter sits in a margin left of the viewport; the editor's
// update requests scroll it or repaint the matching strip.
PageEditor::PageEditor(QWidget* parent)
    : QPlainTextEdit(parent),
      gutter_(new LineNumberGutter(*this)),
      highlighter_(new HtmlHighlighter(document())),
      lineCounter_(new DisplayedLineCounter(*this)) {
  setObjectName(u"RichEdit1"_s);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont pageFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  pageFont.setPointSize(kStartPointSize);
  setFont(pageFont);

  connect(this, &QPlainTextEdit::updateRequest, this, &PageEditor::updateGutter);
  connect(this, &QPlainTextEdit::blockCountChanged, this, &PageEditor::updateGutterWidth);
  // Queued: the counter also counts while the gutter is being painted.
  connect(lineCounter_, &DisplayedLineCounter::counted, this, &PageEditor::showNewCounts,
          Qt::QueuedConnection);
  updateGutterWidth();
}

QString PageEditor::pageText() const {
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

QString PageEditor::selectedPageText() const {
  // Document positions are indexes into the raw text, one character per line break.
  const QTextCursor cursor = textCursor();
  return pageText().mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
}

void PageEditor::applyChange(const PageChange& change) {
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  if (change.where == PageChange::Where::AtEnd) cursor.movePosition(QTextCursor::End);
  cursor.insertText(FromUtf8(change.text));
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
}

void PageEditor::replacePage(const QString& text) {
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  cursor.endEditBlock();
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void PageEditor::setPointSize(int points) {
  QFont pageFont = font();
  pageFont.setPointSize(points);
  setFont(pageFont);  // the gutter, a child, takes it over
}

bool PageEditor::wordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }

void PageEditor::setWordWrap(bool wrap) {
  setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  updateGutterWidth();
  gutter_->update();
}

bool PageEditor::lineNumbersShown() const { return !gutter_->isHidden(); }

void PageEditor::setLineNumbersShown(bool shown) {
  gutter_->setVisible(shown);
  updateGutterWidth();
}

bool PageEditor::hasBackgroundWork() {
  return lineCounter_->isCounting() || highlighter_->isColouring();
}

void PageEditor::setSliceTime(std::chrono::milliseconds time) {
  lineCounter_->setSliceTime(time);
  highlighter_->setSliceTime(time);
}

// Room for the digits of the largest number.
int PageEditor::gutterWidth() {
  const std::optional<int> lines = lineCounter_->numberedLineCount();
  const int largest = std::max(lines.value_or(lineCounter_->numberedLineCountAtLeast()) - 1, 0);
  const int digits = static_cast<int>(QString::number(largest).size());
  // While lines are being counted the gutter only widens: narrowing it would widen the
  // text, which starts the count again.
  gutterDigits_ = lines ? digits : std::max(digits, gutterDigits_);
  return std::max(kMinimumGutterWidth,
                  2 * kGutterPadding + gutterDigits_ * fontMetrics().horizontalAdvance(u'9'));
}

void PageEditor::updateGutterWidth() {
  if (!lineNumbersShown()) {
    setViewportMargins(0, 0, 0, 0);
    return;
  }
  const int width = gutterWidth();
  setViewportMargins(width, 0, 0, 0);
  placeGutter(width);
}

void PageEditor::showNewCounts() {
  updateGutterWidth();
  if (gutter_->numbersWereMissing()) gutter_->update();
}

void PageEditor::placeGutter(int width) {
  const QRect contents = contentsRect();
  gutter_->setGeometry(contents.left(), contents.top(), width, contents.height());
}

void PageEditor::updateGutter(const QRect& rect, int dy) {
  if (dy != 0)
    gutter_->scroll(0, dy);
  else
    gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  if (rect.contains(viewport()->rect())) updateGutterWidth();
}

void PageEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  placeGutter(gutter_->width());
}

void PageEditor::changeEvent(QEvent* event) {
  // The gutter takes its width for the new font before the text takes the font. A new width
  // lays out the lines at the bottom again, and a new font does too: this way the first is
  // done in the old font, and a tiny size on the way to another ("1" of "14") is laid out
  // once, not twice.
  if (event->type() == QEvent::FontChange) updateGutterWidth();
  QPlainTextEdit::changeEvent(event);
}

void PageEditor::ensureLaidOut(const QTextBlock& block) {
  if (block.layout()->lineCount() == 0) document()->documentLayout()->blockBoundingRect(block);
}

int PageEditor::numberedLineCount() { return lineCounter_->countAllNow(); }

std::optional<QList<LineNumberGutter::NumberedLine>> PageEditor::visibleNumberedLines() {
  QList<LineNumberGutter::NumberedLine> lines;
  QTextBlock block = firstVisibleBlock();
  if (!block.isValid()) return lines;
  const std::optional<int> firstNumber = lineCounter_->firstNumberOf(block);
  if (!firstNumber) return std::nullopt;
  int number = *firstNumber;
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int bottom = viewport()->height();
  while (block.isValid() && top <= bottom && lineCounter_->isNumbered(block)) {
    ensureLaidOut(block);
    const QTextLayout* layout = block.layout();
    // Without word wrap a line is one number, also when a line separator breaks it.
    const int numbered = wordWrap() ? layout->lineCount() : std::min(layout->lineCount(), 1);
    for (int i = 0; i < numbered; ++i) {
      const QTextLine line = layout->lineAt(i);
      lines.append({number++, qRound(top + line.y()), qRound(line.height()), i > 0});
    }
    top += blockBoundingRect(block).height();
    block = block.next();
  }
  return lines;
}

}  // namespace lumora
