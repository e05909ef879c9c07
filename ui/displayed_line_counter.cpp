#include "displayed_line_counter.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace lumora {
namespace {

// Numbers asked for wait for no more lines than a typed key or a small paste leaves.
constexpr int kCountedWhenAsked = 50;

}  // namespace

DisplayedLineCounter::DisplayedLineCounter(QPlainTextEdit& editor)
    : QObject(&editor), editor_(editor) {
  background_.setSingleShot(true);
  background_.setInterval(0);  // once the events waiting have been handled
  connect(&background_, &QTimer::timeout, this, &DisplayedLineCounter::countInBackground);
  connect(editor.document(), &QTextDocument::contentsChange, this,
          &DisplayedLineCounter::forgetChangedLines);
  layout_ = currentLayout();
  forgetAll();
}

bool DisplayedLineCounter::isNumbered(const QTextBlock& block) const {
  // A block holds its text and its line break: length 1 is an empty line.
  return !(block == editor_.document()->lastBlock() && block.length() == 1);
}

std::optional<int> DisplayedLineCounter::firstNumberOf(const QTextBlock& block) {
  followLayout();
  if (!layout_.wrap) return block.blockNumber();
  const auto above = static_cast<std::size_t>(block.blockNumber());
  if (firstUncounted_ < above) {
    // The few lines a change of text leaves are counted now, so that the numbers stay in
    // view as the text is typed; a whole page is left to the background.
    if (uncounted_ > kCountedWhenAsked) return std::nullopt;
    count(Until::AllCounted);
    emit counted();
  }
  return std::accumulate(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(above), 0);
}

std::optional<int> DisplayedLineCounter::numberedLineCount() {
  followLayout();
  const QTextBlock last = editor_.document()->lastBlock();
  if (!layout_.wrap) return last.blockNumber() + (isNumbered(last) ? 1 : 0);
  if (uncounted_ > 0) return std::nullopt;
  return countedLines_ - (isNumbered(last) ? 0 : lines_.back());
}

int DisplayedLineCounter::numberedLineCountAtLeast() {
  if (const std::optional<int> lines = numberedLineCount()) return *lines;
  // The empty last line is one displayed line, counted or not.
  const int unnumbered = isNumbered(editor_.document()->lastBlock()) ? 0 : 1;
  return countedLines_ + uncounted_ - unnumbered;
}

bool DisplayedLineCounter::isCounting() {
  followLayout();
  return uncounted_ > 0;
}

int DisplayedLineCounter::countAllNow() {
  followLayout();
  if (uncounted_ > 0) {
    count(Until::AllCounted);
    emit counted();
  }
  return *numberedLineCount();
}

DisplayedLineCounter::Layout DisplayedLineCounter::currentLayout() {
  if (editor_.lineWrapMode() == QPlainTextEdit::NoWrap) return {};
  // The width the editor's layout wraps at, which it gives every line it makes. The
  // viewport's width is not it while a hidden editor waits to be laid out for a new size.
  const QTextBlock first = editor_.document()->firstBlock();
  displayedLines(first);
  return {true, first.layout()->lineAt(0).width(), editor_.document()->defaultFont()};
}

void DisplayedLineCounter::followLayout() {
  Layout now = currentLayout();
  if (now == layout_) return;
  layout_ = std::move(now);
  forgetAll();
}

void DisplayedLineCounter::forgetAll() {
  lines_.assign(layout_.wrap ? static_cast<std::size_t>(editor_.document()->blockCount()) : 0, 0);
  countedLines_ = 0;
  uncounted_ = static_cast<int>(lines_.size());
  firstUncounted_ = 0;
  if (uncounted_ > 0) background_.start();
}

// Called when the text changes, before the editor lays the changed lines out again, so
// nothing here may lay a line out. The lines from the one holding `from` to the one holding
// the end of the added text replace the lines that were there.
void DisplayedLineCounter::forgetChangedLines(int from, int /*charsRemoved*/, int charsAdded) {
  if (!layout_.wrap) return;  // and when wrap was turned on since, every line is counted anew
  const QTextDocument* document = editor_.document();
  QTextBlock lastChanged = document->findBlock(from + charsAdded);
  if (!lastChanged.isValid()) lastChanged = document->lastBlock();
  const int first = document->findBlock(from).blockNumber();
  const int last = lastChanged.blockNumber();
  const int lastBefore = last - (document->blockCount() - static_cast<int>(lines_.size()));
  if (first < 0 || lastBefore < first || lastBefore >= static_cast<int>(lines_.size())) {
    forgetAll();  // not a change these lines can follow: count everything again
    return;
  }
  const auto begin = lines_.begin();
  for (auto line = begin + first; line <= begin + lastBefore; ++line) {
    if (*line == 0) --uncounted_;
    countedLines_ -= *line;
  }
  lines_.erase(begin + first, begin + lastBefore + 1);
  lines_.insert(lines_.begin() + first, static_cast<std::size_t>(last - first + 1), 0);
  uncounted_ += last - first + 1;
  firstUncounted_ = std::min(firstUncounted_, static_cast<std::size_t>(first));
  background_.start();
}

void DisplayedLineCounter::count(Until until) {
  QElapsedTimer clock;
  clock.start();
  const qint64 sliceNs = std::chrono::nanoseconds(sliceTime_).count();
  QTextBlock block = editor_.document()->findBlockByNumber(static_cast<int>(firstUncounted_));
  bool countedOne = false;
  for (std::size_t i = firstUncounted_; uncounted_ > 0 && i < lines_.size() && block.isValid();
       ++i, block = block.next()) {
    if (lines_[i] != 0) continue;
    if (countedOne && until == Until::SliceEnds && clock.nsecsElapsed() >= sliceNs) {
      firstUncounted_ = i;
      return;
    }
    lines_[i] = displayedLines(block);
    countedLines_ += lines_[i];
    --uncounted_;
    countedOne = true;
  }
  firstUncounted_ = lines_.size();
}

void DisplayedLineCounter::countInBackground() {
  followLayout();
  if (uncounted_ == 0) return;
  count(Until::SliceEnds);
  if (uncounted_ > 0) background_.start();
  emit counted();
}

int DisplayedLineCounter::displayedLines(const QTextBlock& block) const {
  // Laid out as the editor would draw it; the editor keeps the layout for when it does.
  if (block.layout()->lineCount() == 0)
    editor_.document()->documentLayout()->blockBoundingRect(block);
  return std::max(1, block.layout()->lineCount());
}

}  // namespace lumora
