#pragma once
// Colours the HTML of the page in the editor: tags, attribute names, quoted strings and
// attribute values, comments, and character references such as "&#269;". It only colours:
// the text is never changed, and HTML that is not well formed is coloured as far as it goes.
//
// A line is coloured from the state the line above ended in (inside a tag, a comment or a
// quoted value), so one quote or comment opener can change the colours of every line below
// it. After a change the changed lines are coloured, then the lines below for as long as
// the state they start in changes, but only for a slice of a few milliseconds: what is left
// is coloured in further slices while the event loop is idle, so no key waits for a long
// page to be coloured.

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <chrono>
#include <optional>

class QTextBlock;
class QTextDocument;

namespace lumora {

class HtmlHighlighter : public QObject {
  Q_OBJECT

 public:
  // CharacterReference stays last: it sizes the table of formats.
  enum class Part { Tag, Attribute, String, Comment, CharacterReference };

  explicit HtmlHighlighter(QTextDocument* document);

  QTextCharFormat partFormat(Part part) const;
  // Whether lines are waiting to be coloured.
  bool isColouring() const { return waiting_; }
  // How long one slice of colouring may take (at least one line is coloured in each).
  void setSliceTime(std::chrono::milliseconds time) { sliceTime_ = time; }

 private:
  // Lines to colour: from the line at `from` down to at least the line at `until` (positions
  // in the page), then on while the state a line ends in changes.
  struct Lines {
    int from = 0;
    int until = 0;
  };

  void colourChange(int from, int charsRemoved, int charsAdded);
  void colourInBackground();
  // Colours the lines, top to bottom, for one slice (at least one line); returns those left.
  std::optional<Lines> colourSlice(Lines lines);
  // Colours one line from the state the line above ends in, and says what changed.
  struct LineChange {
    bool colours = false;
    bool state = false;  // the state the line ends in
  };
  LineChange colourLine(QTextBlock& block);
  // Leaves lines to be coloured in the background, with those waiting already.
  void addWaiting(Lines lines);

  QTextDocument* document_;
  QTextCharFormat formats_[static_cast<int>(Part::CharacterReference) + 1];
  // The lines waiting to be coloured in the background, as Lines whose ends move with the
  // text.
  bool waiting_ = false;
  QTextCursor waitingFrom_;
  QTextCursor waitingUntil_;
  QTimer background_;
  std::chrono::milliseconds sliceTime_{8};
};

}  // namespace lumora
