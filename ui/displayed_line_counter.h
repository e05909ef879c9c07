#pragma once
// How many displayed lines each line of the editor's page takes, for the line numbers.
//
// Without word wrap every line of the page is one displayed line. With word wrap a line
// takes as many as its layout breaks it into, and knowing that means laying the line out:
// seconds for every line of a page of ten thousand lines. So the counts are kept: a line is
// counted again only when its text changes, and every line only after a change of the
// text's width, its font or the wrap. Lines not counted yet are counted in slices of a few
// milliseconds while the event loop is idle, top to bottom, so the numbers of the lines in
// view are known as soon as the slices have passed them, and the window never waits for the
// whole page.

#include <QFont>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QTextBlock;

namespace lumora {

class DisplayedLineCounter : public QObject {
  Q_OBJECT

 public:
  explicit DisplayedLineCounter(QPlainTextEdit& editor);

  // Whether the line has a number: all do but an empty last line after a final line break.
  bool isNumbered(const QTextBlock& block) const;
  // The number of the line's first displayed line, once the lines above it are counted.
  // When no more than a few lines wait, asking counts them first.
  std::optional<int> firstNumberOf(const QTextBlock& block);
  // How many displayed lines have numbers, once every line is counted.
  std::optional<int> numberedLineCount();
  // At least this many: the lines not counted yet count as one each.
  int numberedLineCountAtLeast();
  // Counts what is left at once, however long it takes, and returns numberedLineCount().
  int countAllNow();
  // Whether lines wait to be counted, after a change of layout too.
  bool isCounting();

  // How long one slice of counting may take (at least one line is counted in each).
  void setSliceTime(std::chrono::milliseconds time) { sliceTime_ = time; }

 signals:
  // More lines were counted: numbers not known before may be known now.
  void counted();

 private:
  // What a wrapped line's count depends on besides its text.
  struct Layout {
    bool wrap = false;
    qreal width = 0;  // where lines wrap
    QFont font;
    bool operator==(const Layout&) const = default;
  };

  Layout currentLayout();
  // Forgets every count when the layout changed since the lines were counted.
  void followLayout();
  void forgetAll();
  void forgetChangedLines(int from, int charsRemoved, int charsAdded);
  // Counts uncounted lines, top to bottom, for one slice or to the end. Each slice counts
  // at least one.
  enum class Until { SliceEnds, AllCounted };
  void count(Until until);
  void countInBackground();
  int displayedLines(const QTextBlock& block) const;

  QPlainTextEdit& editor_;
  Layout layout_;
  // With word wrap: each line's displayed lines, 0 while not counted.
  std::vector<int> lines_;
  int countedLines_ = 0;      // the sum of the counted lines' displayed lines
  int uncounted_ = 0;         // lines not counted yet
  std::size_t firstUncounted_ = 0;  // no uncounted line above it
  QTimer background_;
  std::chrono::milliseconds sliceTime_{8};
};

}  // namespace lumora
