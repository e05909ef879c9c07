#include "html_highlighter.h"

#include <QColor>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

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

}  // namespace

HtmlHighlighter::HtmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  // Colours that stay readable on light and on dark backgrounds.
  formats_[static_cast<int>(Part::Tag)] = Coloured(QColor(0x30, 0x70, 0xd0));
  formats_[static_cast<int>(Part::Attribute)] = Coloured(QColor(0xb0, 0x60, 0x10));
  formats_[static_cast<int>(Part::String)] = Coloured(QColor(0x20, 0x90, 0x50));
  formats_[static_cast<int>(Part::Comment)] = Coloured(QColor(0x80, 0x80, 0x80), true);
  formats_[static_cast<int>(Part::CharacterReference)] = Coloured(QColor(0xa0, 0x40, 0xb0));
}

QTextCharFormat HtmlHighlighter::partFormat(Part part) const {
  return formats_[static_cast<int>(part)];
}

void HtmlHighlighter::highlightBlock(const QString& text) {
  State state = previousBlockState() < 0 ? State::Text : static_cast<State>(previousBlockState());
  bool afterEquals = false;  // in a tag, the next word is an unquoted attribute value
  qsizetype i = 0;
  while (i < text.size()) {
    switch (state) {
      case State::Text:
        i = scanText(text, i, state);
        break;
      case State::Comment:
        i = scanUntil(text, i, u"-->"_s, Part::Comment, state, State::Text);
        break;
      case State::Tag:
        i = scanTag(text, i, state, afterEquals);
        break;
      case State::DoubleQuoted:
        i = scanUntil(text, i, u"\""_s, Part::String, state, State::Tag);
        break;
      case State::SingleQuoted:
        i = scanUntil(text, i, u"'"_s, Part::String, state, State::Tag);
        break;
    }
  }
  setCurrentBlockState(static_cast<int>(state));
}

// Text between tags: finds the start of a comment or a tag, and character references.
qsizetype HtmlHighlighter::scanText(const QString& text, qsizetype from, State& state) {
  static const QRegularExpression reference(u"&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"_s);
  const QChar c = text.at(from);
  if (c == u'&') {
    const QRegularExpressionMatch match =
        reference.match(text, from, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch()) return from + 1;
    setFormat(from, match.capturedLength(), partFormat(Part::CharacterReference));
    return from + match.capturedLength();
  }
  if (c != u'<') return from + 1;
  if (QStringView(text).sliced(from).startsWith(u"<!--")) {
    setFormat(from, 4, partFormat(Part::Comment));
    state = State::Comment;
    return from + 4;
  }
  qsizetype end = from + 1;
  if (end < text.size() && (text.at(end) == u'/' || text.at(end) == u'!' || text.at(end) == u'?'))
    ++end;
  if (end >= text.size() || !text.at(end).isLetter()) return from + 1;  // a lone "<"
  while (end < text.size() && IsTagNameCharacter(text.at(end))) ++end;
  setFormat(from, end - from, partFormat(Part::Tag));
  state = State::Tag;
  return end;
}

// Inside a tag after its name: attributes, their values, and the closing ">".
qsizetype HtmlHighlighter::scanTag(const QString& text, qsizetype from, State& state,
                                   bool& afterEquals) {
  const QChar c = text.at(from);
  if (c.isSpace()) return from + 1;
  if (c == u'>' || (c == u'/' && from + 1 < text.size() && text.at(from + 1) == u'>')) {
    const qsizetype length = c == u'>' ? 1 : 2;
    setFormat(from, length, partFormat(Part::Tag));
    state = State::Text;
    afterEquals = false;
    return from + length;
  }
  if (c == u'=') {
    afterEquals = true;
    return from + 1;
  }
  if (c == u'"' || c == u'\'') {
    setFormat(from, 1, partFormat(Part::String));
    state = c == u'"' ? State::DoubleQuoted : State::SingleQuoted;
    afterEquals = false;
    return from + 1;
  }
  qsizetype end = from + 1;
  while (end < text.size() && !EndsAttribute(text.at(end))) ++end;
  setFormat(from, end - from, partFormat(afterEquals ? Part::String : Part::Attribute));
  afterEquals = false;
  return end;
}

// A comment or a quoted value, up to and including `end`, or to the end of the line when
// it goes on.
qsizetype HtmlHighlighter::scanUntil(const QString& text, qsizetype from, const QString& end,
                                     Part part, State& state, State stateAfter) {
  const qsizetype found = text.indexOf(end, from);
  const qsizetype stop = found < 0 ? text.size() : found + end.size();
  setFormat(from, stop - from, partFormat(part));
  if (found >= 0) state = stateAfter;
  return stop;
}

}  // namespace lumora
