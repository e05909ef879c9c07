#include "page_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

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
      u"Line numbers, from 0. With Word Wrap on, every displayed line has a number: "
      "the parts of a wrapped line after its first have lighter numbers."_s);
}

QSize LineNumberGutter::sizeHint() const { return {width(), 0}; }

void LineNumberGutter::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  const QColor numberColour = palette().color(QPalette::WindowText);
  const QColor continuedColour = palette().color(QPalette::Disabled, QPalette::WindowText);

  paintedLines_.clear();
  for (const NumberedLine& line : editor_.visibleNumberedLines()) {
    if (line.top > event->rect().bottom()) break;
    if (line.top + line.height < event->rect().top()) continue;
    painter.setPen(line.continued ? continuedColour : numberColour);
    painter.drawText(0, line.top, width() - kGutterPadding, line.height, Qt::AlignRight,
                     QString::number(line.number));
    paintedLines_.append(line);
  }
}

// The codeeditor pattern: the gutter sits in a margin left of the viewport; the editor's
// update requests scroll it or repaint the matching strip.
PageEditor::PageEditor(QWidget* parent)
    : QPlainTextEdit(parent),
      gutter_(new LineNumberGutter(*this)),
      highlighter_(new HtmlHighlighter(document())) {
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
  // With word wrap, the number of displayed lines changes without a change of blocks.
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &PageEditor::updateGutterWidth);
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

int PageEditor::gutterWidth() {
  const int digits = static_cast<int>(QString::number(std::max(numberedLineCount() - 1, 0)).size());
  return std::max(kMinimumGutterWidth,
                  2 * kGutterPadding + digits * fontMetrics().horizontalAdvance(u'9'));
}

void PageEditor::updateGutterWidth() {
  if (!lineNumbersShown()) {
    setViewportMargins(0, 0, 0, 0);
    return;
  }
  // Counting wrapped lines lays blocks out, which reports new sizes back here.
  if (updatingGutterWidth_) return;
  updatingGutterWidth_ = true;
  const int width = gutterWidth();
  updatingGutterWidth_ = false;
  setViewportMargins(width, 0, 0, 0);
  placeGutter(width);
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
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) updateGutterWidth();
}

bool PageEditor::isNumbered(const QTextBlock& block) const {
  // A block holds its text and its line break: length 1 is an empty line.
  return !(block == document()->lastBlock() && block.length() == 1);
}

void PageEditor::ensureLaidOut(const QTextBlock& block) {
  if (block.layout()->lineCount() == 0) document()->documentLayout()->blockBoundingRect(block);
}

int PageEditor::displayedLinesBefore(const QTextBlock& block) {
  if (!wordWrap()) return block.blockNumber();
  int lines = 0;
  for (QTextBlock before = document()->firstBlock(); before != block; before = before.next()) {
    ensureLaidOut(before);
    lines += before.layout()->lineCount();
  }
  return lines;
}

int PageEditor::numberedLineCount() {
  const QTextBlock last = document()->lastBlock();
  const int lines = displayedLinesBefore(last);
  if (!isNumbered(last)) return lines;
  if (!wordWrap()) return lines + 1;
  ensureLaidOut(last);
  return lines + last.layout()->lineCount();
}

QList<LineNumberGutter::NumberedLine> PageEditor::visibleNumberedLines() {
  QList<LineNumberGutter::NumberedLine> lines;
  QTextBlock block = firstVisibleBlock();
  if (!block.isValid()) return lines;
  int number = displayedLinesBefore(block);
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int bottom = viewport()->height();
  while (block.isValid() && top <= bottom && isNumbered(block)) {
    ensureLaidOut(block);
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines.append({number++, qRound(top + line.y()), qRound(line.height()), i > 0});
    }
    top += blockBoundingRect(block).height();
    block = block.next();
  }
  return lines;
}

}  // namespace lumora
