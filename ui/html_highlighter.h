#pragma once
// Colours the HTML of the page in the editor: tags, attribute names, quoted strings and
// attribute values, comments, and character references such as "&#269;". It only colours:
// the text is never changed, and HTML that is not well formed is coloured as far as it goes.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextDocument;

namespace lumora {

class HtmlHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  // CharacterReference stays last: it sizes the table of formats.
  enum class Part { Tag, Attribute, String, Comment, CharacterReference };

  explicit HtmlHighlighter(QTextDocument* document);

  QTextCharFormat partFormat(Part part) const;

 protected:
  void highlightBlock(const QString& text) override;

 private:
  // Where a line starts: a tag, a comment or a quoted value may go on over several lines.
  enum class State { Text, Comment, Tag, DoubleQuoted, SingleQuoted };

  qsizetype scanText(const QString& text, qsizetype from, State& state);
  qsizetype scanTag(const QString& text, qsizetype from, State& state, bool& afterEquals);
  qsizetype scanUntil(const QString& text, qsizetype from, const QString& end, Part part,
                      State& state, State stateAfter);

  QTextCharFormat formats_[static_cast<int>(Part::CharacterReference) + 1];
};

}  // namespace lumora
