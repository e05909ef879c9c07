#include "html_highlighter.h"

#include <QColor>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

using Part = HtmlHighlighter::Part;

// Where a line starts: a tag, a comment or a quoted value may go on over several lines.
// A line's state is the one it ends in, kept as the block's user state (-1: not coloured).
enum class State { Text, Comment, Tag, DoubleQuoted, SingleQuoted };

QTextCharFormat Coloured(const QColor& colour, bool italic = false) {
  QTextCharFormat format;
  format.setForeground(colour);
  format.setFontItalic(italic);
  return format;
}

bool IsTagNameCharacter(QChar c) {
  return c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_';
}

bool EndsAttribute(QChar c) {
  return c.isSpace() || c == u'=' || c == u'>' || c == u'"' || c == u'\'';
}

// Colours one line of HTML, from the state the line above ended in.
class LineColouring {
 public:
  LineColouring(const HtmlHighlighter& highlighter, QString text)
      : highlighter_(highlighter), text_(std::move(text)) {}

  // Returns the state the line ends in.
  State colour(State state) {
    bool afterEquals = false;  // in a tag, the next word is an unquoted attribute value
    qsizetype i = 0;
    while (i < text_.size()) {
      switch (state) {
        case State::Text:
          i = scanText(i, state);
          break;
        case State::Comment:
          i = scanUntil(i, u"-->"_s, Part::Comment, state, State::Text);
          break;
        case State::Tag:
          i = scanTag(i, state, afterEquals);
          break;
        case State::DoubleQuoted:
          i = scanUntil(i, u"\""_s, Part::String, state, State::Tag);
          break;
        case State::SingleQuoted:
          i = scanUntil(i, u"'"_s, Part::String, state, State::Tag);
          break;
      }
    }
    return state;
  }
  const QList<QTextLayout::FormatRange>& ranges() const { return ranges_; }

 private:
  void setFormat(qsizetype from, qsizetype length, Part part) {
    const QTextCharFormat format = highlighter_.partFormat(part);
    const int start = static_cast<int>(from);
    if (!ranges_.isEmpty() && ranges_.last().start + ranges_.last().length == start &&
        ranges_.last().format == format) {
      ranges_.last().length += static_cast<int>(length);
      return;
    }
    ranges_.append({start, static_cast<int>(length), format});
  }

  // Text between tags: finds the start of a comment or a tag, and character references.
  qsizetype scanText(qsizetype from, State& state) {
    static const QRegularExpression reference(
        u"&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"_s);
    const QChar c = text_.at(from);
    if (c == u'&') {
      const QRegularExpressionMatch match =
          reference.match(text_, from, QRegularExpression::NormalMatch,
                          QRegularExpression::AnchorAtOffsetMatchOption);
      if (!match.hasMatch()) return from + 1;
      setFormat(from, match.capturedLength(), Part::CharacterReference);
      return from + match.capturedLength();
    }
    if (c != u'<') return from + 1;
    if (QStringView(text_).sliced(from).startsWith(u"<!--")) {
      setFormat(from, 4, Part::Comment);
      state = State::Comment;
      return from + 4;
    }
    qsizetype end = from + 1;
    if (end < text_.size() &&
        (text_.at(end) == u'/' || text_.at(end) == u'!' || text_.at(end) == u'?'))
      ++end;
    if (end >= text_.size() || !text_.at(end).isLetter()) return from + 1;  // a lone "<"
    while (end < text_.size() && IsTagNameCharacter(text_.at(end))) ++end;
    setFormat(from, end - from, Part::Tag);
    state = State::Tag;
    return end;
  }

  // Inside a tag after its name: attributes, their values, and the closing ">".
  qsizetype scanTag(qsizetype from, State& state, bool& afterEquals) {
    const QChar c = text_.at(from);
    if (c.isSpace()) return from + 1;
    if (c == u'>' || (c == u'/' && from + 1 < text_.size() && text_.at(from + 1) == u'>')) {
      const qsizetype length = c == u'>' ? 1 : 2;
      setFormat(from, length, Part::Tag);
      state = State::Text;
      afterEquals = false;
      return from + length;
    }
    if (c == u'=') {
      afterEquals = true;
      return from + 1;
    }
    if (c == u'"' || c == u'\'') {
      setFormat(from, 1, Part::String);
      state = c == u'"' ? State::DoubleQuoted : State::SingleQuoted;
      afterEquals = false;
      return from + 1;
    }
    qsizetype end = from + 1;
    while (end < text_.size() && !EndsAttribute(text_.at(end))) ++end;
    setFormat(from, end - from, afterEquals ? Part::String : Part::Attribute);
    afterEquals = false;
    return end;
  }

  // A comment or a quoted value, up to and including `end`, or to the end of the line when
  // it goes on.
  qsizetype scanUntil(qsizetype from, const QString& end, Part part, State& state,
                      State stateAfter) {
    const qsizetype found = text_.indexOf(end, from);
    const qsizetype stop = found < 0 ? text_.size() : found + end.size();
    setFormat(from, stop - from, part);
    if (found >= 0) state = stateAfter;
    return stop;
  }

  const HtmlHighlighter& highlighter_;
  const QString text_;
  QList<QTextLayout::FormatRange> ranges_;
};

// Text an input method is composing stands in the layout but not in the block: its own
// formats stay, and the colours at and after it move along by its length.
QList<QTextLayout::FormatRange> AroundComposedText(const QTextLayout& layout,
                                                   QList<QTextLayout::FormatRange> colours) {
  const int start = layout.preeditAreaPosition();
  const int length = static_cast<int>(layout.preeditAreaText().size());
  if (length == 0) return colours;
  QList<QTextLayout::FormatRange> ranges;
  for (const QTextLayout::FormatRange& range : layout.formats())
    if (range.start >= start && range.start + range.length <= start + length) ranges.append(range);
  for (QTextLayout::FormatRange& range : colours) {
    if (range.start >= start)
      range.start += length;
    else if (range.start + range.length >= start)
      range.length += length;
    ranges.append(range);
  }
  return ranges;
}

}  // namespace

HtmlHighlighter::HtmlHighlighter(QTextDocument* document)
    : QObject(document), document_(document), waitingFrom_(document), waitingUntil_(document) {
  // Colours that stay readable on light and on dark backgrounds.
  formats_[static_cast<int>(Part::Tag)] = Coloured(QColor(0x30, 0x70, 0xd0));
  formats_[static_cast<int>(Part::Attribute)] = Coloured(QColor(0xb0, 0x60, 0x10));
  formats_[static_cast<int>(Part::String)] = Coloured(QColor(0x20, 0x90, 0x50));
  formats_[static_cast<int>(Part::Comment)] = Coloured(QColor(0x80, 0x80, 0x80), true);
  formats_[static_cast<int>(Part::CharacterReference)] = Coloured(QColor(0xa0, 0x40, 0xb0));

  // Text inserted where the first waiting line starts is waiting too.
  waitingFrom_.setKeepPositionOnInsert(true);
  background_.setSingleShot(true);
  background_.setInterval(0);  // once the events waiting have been handled
  connect(&background_, &QTimer::timeout, this, &HtmlHighlighter::colourInBackground);
  connect(document, &QTextDocument::contentsChange, this, &HtmlHighlighter::colourChange);
}

QTextCharFormat HtmlHighlighter::partFormat(Part part) const {
  return formats_[static_cast<int>(part)];
}

void HtmlHighlighter::colourChange(int from, int charsRemoved, int charsAdded) {
  const QTextBlock first = document_->findBlock(from);
  if (!first.isValid()) return;
  // After a removal the line below is coloured too: it may now follow a different line.
  QTextBlock last = document_->findBlock(from + charsAdded + (charsRemoved > 0 ? 1 : 0));
  if (!last.isValid()) last = document_->lastBlock();
  // The changed lines first, so that what is typed is coloured at once, whatever waits above.
  if (const std::optional<Lines> rest = colourSlice({first.position(), last.position()}))
    addWaiting(*rest);
}

void HtmlHighlighter::colourInBackground() {
  if (!waiting_) return;
  waiting_ = false;
  if (const std::optional<Lines> rest =
          colourSlice({waitingFrom_.position(), waitingUntil_.position()}))
    addWaiting(*rest);
}

void HtmlHighlighter::addWaiting(Lines lines) {
  if (waiting_) {
    lines.from = std::min(lines.from, waitingFrom_.position());
    lines.until = std::max(lines.until, waitingUntil_.position());
  }
  waitingFrom_.setPosition(lines.from);
  waitingUntil_.setPosition(lines.until);
  waiting_ = true;
  background_.start();
}

std::optional<HtmlHighlighter::Lines> HtmlHighlighter::colourSlice(Lines lines) {
  QElapsedTimer clock;
  clock.start();
  const qint64 sliceNs = std::chrono::nanoseconds(sliceTime_).count();
  QTextBlock block = document_->findBlock(lines.from);
  int changedFrom = -1;
  int changedTo = -1;
  bool stateChanged = false;
  bool colouredOne = false;
  while (block.isValid() && (block.position() <= lines.until || stateChanged)) {
    if (colouredOne && clock.nsecsElapsed() >= sliceNs) break;
    const LineChange change = colourLine(block);
    if (change.colours) {
      if (changedFrom < 0) changedFrom = block.position();
      changedTo = block.position() + block.length();
    }
    stateChanged = change.state;
    colouredOne = true;
    block = block.next();
  }
  // The editor lays the lines with new colours out again (within a change of the text:
  // with it).
  if (changedFrom >= 0) document_->markContentsDirty(changedFrom, changedTo - changedFrom);
  if (!block.isValid() || (block.position() > lines.until && !stateChanged)) return std::nullopt;
  return Lines{block.position(), std::max(lines.until, block.position())};
}

HtmlHighlighter::LineChange HtmlHighlighter::colourLine(QTextBlock& block) {
  const QTextBlock previous = block.previous();
  const int startState = previous.isValid() ? previous.userState() : -1;
  LineColouring colouring(*this, block.text());
  const State end = colouring.colour(startState < 0 ? State::Text : static_cast<State>(startState));
  QTextLayout* layout = block.layout();
  const QList<QTextLayout::FormatRange> ranges = AroundComposedText(*layout, colouring.ranges());
  LineChange change;
  change.colours = layout->formats() != ranges;
  if (change.colours) layout->setFormats(ranges);
  change.state = block.userState() != static_cast<int>(end);
  block.setUserState(static_cast<int>(end));
  return change;
}

}  // namespace lumora
