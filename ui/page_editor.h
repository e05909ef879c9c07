#pragma once
// The editor of the gallery's HTML page: a plain-text editor with a line-number gutter drawn
// beside it, HTML colouring, and the changes of the Edit page's buttons applied as one undo
// step each.
//
// The gutter numbers the lines from 0 and counts displayed lines: with word wrap on, every
// wrapped part of a long line has a number of its own, drawn lighter than the number of the
// line's first part. The empty last line after a final line break gets no number. With
// word wrap on, the numbers come from DisplayedLineCounter, which counts in the background:
// the numbers in view are drawn once the lines above them are counted.

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <chrono>
#include <optional>

class QTextBlock;

namespace lumora {

class DisplayedLineCounter;
class HtmlHighlighter;
class PageEditor;
struct PageChange;  // page_document.h, whose raw string literals moc cannot read

// The line-number column ("Memo1"): a strip inside the editor's frame, left of the text,
// painted from the editor's visible lines so that it scrolls and wraps with them. It takes
// no input and no focus.
class LineNumberGutter : public QWidget {
  Q_OBJECT

 public:
  struct NumberedLine {
    int number = 0;
    int top = 0;  // in the editor's viewport, which the gutter shares
    int height = 0;
    bool continued = false;  // a wrapped part after a line's first
  };

  explicit LineNumberGutter(PageEditor& editor);

  QSize sizeHint() const override;
  // The lines whose numbers a paint of `area` draws, top to bottom; no value while the
  // lines above them are not counted yet.
  std::optional<QList<NumberedLine>> numberedLinesIn(const QRect& area);
  // Whether the last paint left the numbers out because they were not counted yet.
  bool numbersWereMissing() const { return numbersMissing_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PageEditor& editor_;
  bool numbersMissing_ = false;
};

class PageEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit PageEditor(QWidget* parent = nullptr);

  // The page with "\n" between lines. Unlike toPlainText(), no-break spaces stay.
  QString pageText() const;
  // The selected part of pageText(), "\n" between its lines.
  QString selectedPageText() const;

  // A button's change as one undo step; the cursor ends after the inserted text.
  void applyChange(const PageChange& change);
  // Replaces the whole page as one undo step; the cursor goes to the start.
  void replacePage(const QString& text);

  void setPointSize(int points);
  bool wordWrap() const;
  void setWordWrap(bool wrap);

  LineNumberGutter& gutter() { return *gutter_; }
  bool lineNumbersShown() const;
  void setLineNumbersShown(bool shown);

  // How many lines carry a number. With word wrap on this counts the lines not counted yet
  // first, at once, which takes long for a long page: the editor itself never asks.
  int numberedLineCount();
  // The numbered lines from the first visible one down to the bottom of the viewport; no
  // value while the lines above them are not counted yet.
  std::optional<QList<LineNumberGutter::NumberedLine>> visibleNumberedLines();

  // Whether lines are still waiting to be coloured or counted in the background.
  bool hasBackgroundWork();
  // How long one slice of that work may take; tests set 0 to see the work spread out.
  void setSliceTime(std::chrono::milliseconds time);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int gutterWidth();
  void updateGutterWidth();
  void placeGutter(int width);
  void updateGutter(const QRect& rect, int dy);
  void showNewCounts();
  // Lays the block out if the editor has not yet; a wrapped block then knows its lines.
  void ensureLaidOut(const QTextBlock& block);

  LineNumberGutter* gutter_;
  HtmlHighlighter* highlighter_;
  DisplayedLineCounter* lineCounter_;
  int gutterDigits_ = 1;
};

}  // namespace lumora
