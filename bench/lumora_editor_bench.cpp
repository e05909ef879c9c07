// lumora-editor-bench: how long the Edit page keeps the window waiting with a large page.
//   lumora-editor-bench [--pictures N]        (default 10000)
// It opens the Edit page and adds the thumbnail table for N pictures in 10 columns (timed on
// its own: the command makes the whole page at once). Then it turns "Word Wrap" on, types
// "14" into "Text size :", resizes the window five times, types 100 characters at the start
// of the page and 100 at the end, and turns "Word Wrap" off. Each of these steps is sent
// from a timer while the event loop runs, as a person's clicks and keys would arrive; a
// 1 ms timer records the longest time the loop went without handling events, F, and
// total_ms is the time these steps took. Runs offscreen unless QT_QPA_PLATFORM names another
// platform.
// Afterwards, not timed, it checks the gutter's numbers without word wrap and, once the
// lines are counted, with it, also after a change of the lines above the view; wrong numbers
// end it with status 1.
// Before the figures it prints the table's time and the longest wait of each step. The last
// line printed is always
//   lines=L longest_freeze_ms=F total_ms=T

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "edit_page.h"
#include "error_box.h"
#include "gallery_list.h"
#include "page_editor.h"
#include "prompts.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kKeyIntervalMs = 30;     // a fast typist
constexpr int kActionIntervalMs = 300;  // between clicks and resizes

// Text typed into the page: tags, quotes and a comment opener, which change how the rest
// of the page is coloured until they are closed.
QString TypedText() {
  const QString pattern = u"<a href=\"p.html\">photo</a> <!-- note --> "_s;
  QString text;
  while (text.size() < 100) text += pattern;
  return text.left(100);
}

// Steps run one after another, each a delay after the one before, from the event loop.
class Script : public QObject {
 public:
  struct Step {
    QString name;
    int delayMs;
    std::function<void()> action;
  };

  void add(const QString& name, int delayMs, std::function<void()> action) {
    steps_.push_back({name, delayMs, std::move(action)});
  }
  // Runs the steps and returns when the last is done.
  void run() {
    next_ = 0;
    scheduleNext();
    loop_.exec();
  }
  const QString& currentStep() const { return current_; }

 private:
  void scheduleNext() {
    if (next_ == steps_.size()) {
      loop_.quit();
      return;
    }
    QTimer::singleShot(steps_[next_].delayMs, this, [this] {
      const Step& step = steps_[next_++];
      current_ = step.name;
      step.action();
      scheduleNext();
    });
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QString current_;
  QEventLoop loop_;
};

// A 1 ms timer: the longest gap between its ticks is the longest time the event loop did
// not get round to handling events. Gaps are put down to the step running at the time.
class FreezeMonitor : public QObject {
 public:
  explicit FreezeMonitor(const Script& script) : script_(script) {
    ticks_.setTimerType(Qt::PreciseTimer);
    ticks_.setInterval(1);
    connect(&ticks_, &QTimer::timeout, this, [this] { tick(); });
  }
  void start() {
    clock_.start();
    ticks_.start();
  }
  void stop() {
    tick();
    ticks_.stop();
  }
  double longestMs() const { return longestMs_; }
  const std::vector<std::pair<QString, double>>& longestByStep() const { return byStep_; }

 private:
  void tick() {
    const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    const double gap = now - lastMs_;
    lastMs_ = now;
    longestMs_ = std::max(longestMs_, gap);
    const QString& step = script_.currentStep();
    if (byStep_.empty() || byStep_.back().first != step) byStep_.emplace_back(step, 0.0);
    byStep_.back().second = std::max(byStep_.back().second, gap);
  }

  const Script& script_;
  QTimer ticks_;
  QElapsedTimer clock_;
  double lastMs_ = 0;
  double longestMs_ = 0;
  std::vector<std::pair<QString, double>> byStep_;
};

template <typename T>
T* Find(QWidget& page, const QString& name) {
  T* widget = page.findChild<T*>(name);
  if (!widget) {
    std::fprintf(stderr, "lumora-editor-bench: no %s on the Edit page\n", qPrintable(name));
    std::exit(1);
  }
  return widget;
}

// The displayed lines of a line of the page, laid out afresh.
int DisplayedLines(lumora::PageEditor& editor, const QTextBlock& block) {
  if (!editor.wordWrap()) return 1;
  block.layout()->clearLayout();
  editor.document()->documentLayout()->blockBoundingRect(block);
  return block.layout()->lineCount();
}

// The gutter against a count of its own: every line but an empty last one numbered, and
// the numbers drawn those of the lines in view, lighter for a wrapped line's later parts,
// each at its line's height. Returns what is wrong, or nothing.
QString CheckNumbers(lumora::PageEditor& editor) {
  const QTextBlock firstShown = editor.cursorForPosition(QPoint(0, 0)).block();
  int numbered = 0;
  int firstNumber = 0;
  QList<std::pair<QTextBlock, int>> shownParts;  // a line in view and its part
  for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
    const bool emptyLast = !block.next().isValid() && block.length() == 1;
    if (block == firstShown) firstNumber = numbered;
    if (!emptyLast) numbered += DisplayedLines(editor, block);
  }
  if (editor.numberedLineCount() != numbered)
    return u"%1 numbered lines, expected %2"_s.arg(editor.numberedLineCount()).arg(numbered);
  using NumberedLine = lumora::LineNumberGutter::NumberedLine;
  lumora::LineNumberGutter& gutter = editor.gutter();
  const QList<NumberedLine> painted =
      gutter.numberedLinesIn(gutter.rect()).value_or(QList<NumberedLine>());
  if (painted.isEmpty()) return u"no numbers drawn"_s;
  QTextBlock block = firstShown;
  int part = 0;
  for (int i = 0; i < painted.size(); ++i) {
    if (painted[i].number != firstNumber + i || painted[i].continued != (part > 0))
      return u"number %1 drawn as %2"_s.arg(firstNumber + i).arg(painted[i].number);
    const int top = editor.cursorRect(QTextCursor(block)).top() +
                    qRound(block.layout()->lineAt(part).y());
    if (painted[i].top != top) return u"number %1 drawn off its line"_s.arg(painted[i].number);
    if (++part == block.layout()->lineCount() || !editor.wordWrap()) {
      block = block.next();
      part = 0;
    }
  }
  return {};
}

// Runs the event loop until the editor has coloured and counted every line.
bool WaitForBackgroundWork(lumora::PageEditor& editor) {
  QElapsedTimer waited;
  waited.start();
  while (editor.hasBackgroundWork() && waited.elapsed() < 120'000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return !editor.hasBackgroundWork();
}

int Fail(const QString& what) {
  std::fprintf(stderr, "lumora-editor-bench: %s\n", qPrintable(what));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  int pictures = 10000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pictures" && i + 1 < argc) {
      pictures = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: lumora-editor-bench [--pictures N]\n");
      return 2;
    }
  }
  if (pictures < 1) {
    std::fprintf(stderr, "lumora-editor-bench: --pictures must be at least 1\n");
    return 2;
  }
  // A box would wait for a click that never comes: report it and stop.
  lumora::SetMessageBoxHandler([](QWidget*, const lumora::MessageBoxRequest& request) {
    std::fprintf(stderr, "lumora-editor-bench: %s\n", qPrintable(request.text));
    std::exit(1);
    return QMessageBox::Ok;
  });
  lumora::SetTextProvider([](QWidget*, const lumora::TextRequest&) { return u"10"_s; });

  lumora::GalleryList list;
  for (int i = 0; i < pictures; ++i) list.Append("/photos/p" + std::to_string(i) + ".jpg");
  lumora::EditPage page(list, lumora::DefaultGallerySettings);
  page.resize(1000, 700);
  page.show();
  if (!QTest::qWaitForWindowExposed(&page)) return Fail(u"the window was never shown"_s);
  auto* editor = Find<lumora::PageEditor>(page, u"RichEdit1"_s);
  auto* wrap = Find<QCheckBox>(page, u"CheckBox2"_s);
  auto* textSize = Find<QLineEdit>(page, u"LabeledEdit6"_s);

  QElapsedTimer table;
  table.start();
  Find<QPushButton>(page, u"BitBtn2"_s)->click();
  const double tableMs = static_cast<double>(table.nsecsElapsed()) / 1e6;
  QTest::qWait(kActionIntervalMs);

  Script script;
  FreezeMonitor monitor(script);
  script.add(u"word wrap on"_s, 0, [&] { wrap->click(); });
  script.add(u"text size"_s, kActionIntervalMs, [&] {
    textSize->setFocus();
    textSize->selectAll();
    QTest::keyClick(textSize, Qt::Key_1);
  });
  script.add(u"text size"_s, kKeyIntervalMs * 4, [&] { QTest::keyClick(textSize, Qt::Key_4); });
  const QSize sizes[] = {{900, 650}, {1100, 720}, {800, 600}, {1200, 800}, {1000, 700}};
  for (const QSize& size : sizes)
    script.add(u"resize"_s, kActionIntervalMs, [&page, size] { page.resize(size); });
  const QString typed = TypedText();
  for (const auto& [where, move] : {std::pair{u"typing at the start"_s, QTextCursor::Start},
                                    std::pair{u"typing at the end"_s, QTextCursor::End}}) {
    script.add(where, kActionIntervalMs, [editor, move = move] {
      editor->setFocus();
      editor->moveCursor(move);
    });
    for (QChar c : typed)
      script.add(where, kKeyIntervalMs, [editor, c] { QTest::keyClicks(editor, QString(c)); });
  }
  script.add(u"word wrap off"_s, kActionIntervalMs, [&] { wrap->click(); });
  script.add(u"settling"_s, kActionIntervalMs, [] {});

  QElapsedTimer total;
  total.start();
  monitor.start();
  script.run();
  monitor.stop();
  const double totalMs = static_cast<double>(total.nsecsElapsed()) / 1e6;

  if (editor->wordWrap() || editor->font().pointSize() != 14)
    return Fail(u"the steps did not reach the page"_s);
  if (const QString wrong = CheckNumbers(*editor); !wrong.isEmpty())
    return Fail(u"wrong line numbers without word wrap: "_s + wrong);
  const int lines = editor->numberedLineCount();
  wrap->click();
  // Counted in the background, then again after lines above the view change: the check
  // counts them afresh.
  for (const bool linesChanged : {false, true}) {
    if (linesChanged) QTextCursor(editor->document()).insertText(typed + u'\n' + typed);
    if (!WaitForBackgroundWork(*editor)) return Fail(u"the lines were never all counted"_s);
    if (const QString wrong = CheckNumbers(*editor); !wrong.isEmpty())
      return Fail(u"wrong line numbers with word wrap: "_s + wrong);
  }

  std::printf("thumbnail_table_ms=%.0f\n", tableMs);
  for (const auto& [step, longest] : monitor.longestByStep())
    std::printf("step=\"%s\" longest_freeze_ms=%.0f\n", qPrintable(step), longest);
  std::printf("lines=%d longest_freeze_ms=%.0f total_ms=%.0f\n", lines, monitor.longestMs(),
              totalMs);
  return 0;
}
