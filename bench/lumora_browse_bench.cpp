// lumora-browse-bench: what a person walking through pictures with the Down key feels.
//   lumora-browse-bench [--interval-ms N] [--area WxH] PATH...
//   lumora-browse-bench [--interval-ms N] [--area WxH] [--steps N] FOLDER
// Drives the real Browse page on the offscreen platform, its preview area W x H pixels
// (1000x460 unless told). Given files, it lists links to them, named so that they sort in
// the order given, in a folder of its own; given one folder, it lists that folder, goes to
// its end and back (End, Home) and walks through its first N items (all unless told).
// Each step is a Down key press on the file list, one every N ms (300 unless told) or
// as soon as the step before is drawn if that takes longer; a step is timed from the key
// press to the preview drawn (the picture, or the message of a picture that cannot be
// shown). The first step, which nothing can read ahead for, is counted too.
// Prints the time the folder took to be listed, the longest time the window went without
// handling events (between the ticks of a 1 ms timer, from the folder's opening to the
// last step) and the same for each phase: the opening (until a wait of N ms after the folder
// is listed), the scrolling (End and Home, and the waits after them) and the walk; then the
// figures:
//   open_ms=O longest_gap_ms=G open_gap_ms=G1 scroll_gap_ms=G2 walk_gap_ms=G3
//   steps=N median_ms=M p95_ms=P peak_rss_mb=R

#include <sys/resource.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "browse_arguments.h"
#include "browse_page.h"
#include "error_box.h"
#include "gallery_list.h"
#include "picture_names.h"
#include "preview_surface.h"
#include "qt_text.h"
#include "shell_list_view.h"

using namespace Qt::StringLiterals;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: lumora-browse-bench [--interval-ms N] [--area WxH] PATH...\n"
               "       lumora-browse-bench [--interval-ms N] [--area WxH] [--steps N] FOLDER\n");
  return 2;
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

// The value below which `share` of the sorted `values` lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

// The longest time between two ticks of a 1 ms timer: how long the window did not answer.
class GapMeter {
 public:
  GapMeter() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { phaseLongest_ = std::max(phaseLongest_, clock_.restart()); });
  }
  void start() {
    clock_.start();
    timer_.start();
  }
  qint64 longestMs() const { return longest_; }
  // The longest gap since the phase before ended (or the start).
  qint64 endPhase() {
    longest_ = std::max(longest_, phaseLongest_);
    return std::exchange(phaseLongest_, 0);
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
  qint64 phaseLongest_ = 0;
};

// Waits, handling events, until `done` holds; false after `timeoutMs`.
template <typename Done>
bool WaitFor(Done done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  lumora::LumoraApplication application(argc, argv);
  int intervalMs = 300;
  QSize area(1000, 460);
  int steps = -1;
  QStringList paths;
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == u"--interval-ms"_s && hasValue) {
      intervalMs = arguments[++i].toInt();
      if (intervalMs < 0) return Usage();
    } else if (argument == u"--steps"_s && hasValue) {
      steps = arguments[++i].toInt();
      if (steps <= 0) return Usage();
    } else if (argument == u"--area"_s && hasValue) {
      const std::optional<QSize> size = lumora::bench::ParseSize(arguments[++i]);
      if (!size) return Usage();
      area = *size;
    } else if (argument.startsWith(u"--"_s)) {
      return Usage();
    } else {
      paths.append(argument);
    }
  }
  if (paths.isEmpty()) return Usage();

  // The folder listed, and the paths the steps are to show in turn.
  QTemporaryDir links;
  const std::optional<lumora::bench::ListedFolder> listedFolder =
      lumora::bench::FolderToList(paths, links);
  if (!listedFolder) return 1;
  const QString& folder = listedFolder->folder;
  const QStringList& expected = listedFolder->links;
  const bool walkFolder = expected.isEmpty();
  if (!walkFolder) steps = int(expected.size());

  lumora::GalleryList galleryList;
  lumora::BrowsePage page(galleryList);
  auto* preview = page.findChild<lumora::PreviewSurface*>(u"Image1"_s);
  auto* list = page.findChild<lumora::ShellListView*>(u"ShellListView1"_s);
  auto* splitter = page.findChild<QSplitter*>(u"Splitter2"_s);
  QString shownPath;
  QObject::connect(&page, &lumora::BrowsePage::statusTextChanged,
                   [&](int panel, const QString& text) {
                     if (panel == 0) shownPath = text;
                   });
  bool drawn = false;
  QObject::connect(preview, &lumora::PreviewSurface::pictureDrawn, [&] { drawn = true; });
  QObject::connect(preview, &lumora::PreviewSurface::drawFailed, [&] { drawn = true; });

  // The preview area made W x H: the page grows by what it lacks.
  page.resize(area.width(), area.height() + 200);
  page.show();
  splitter->setSizes({173, area.height()});
  for (int attempt = 0; attempt < 5 && preview->size() != area; ++attempt) {
    page.resize(page.size() + (area - preview->size()));
    QCoreApplication::processEvents();
  }
  if (preview->size() != area ||
      !WaitFor([&] { return preview->surface().size() == area; }, 5000)) {
    std::fprintf(stderr, "the preview area cannot be made %dx%d\n", area.width(), area.height());
    return 1;
  }

  GapMeter gaps;
  gaps.start();
  QElapsedTimer openClock;
  openClock.start();
  page.showFolder(folder);
  QFileSystemModel* model = list->model();
  const auto listed = [&] { return model->rowCount(list->view()->rootIndex()); };
  const int wanted = walkFolder ? (steps > 0 ? steps : 1) : int(expected.size());
  if (!WaitFor([&] { return listed() >= wanted; }, 60000)) {
    std::fprintf(stderr, "%s lists %d items, fewer than %d\n", qPrintable(folder), listed(),
                 wanted);
    return 1;
  }
  const qint64 openMs = openClock.elapsed();
  QAbstractItemView* view = list->view();
  view->setFocus();
  QTest::qWait(intervalMs);  // what the model does once the folder is listed: sorting
  const qint64 openGap = gaps.endPhase();
  if (walkFolder) {
    if (steps < 0) steps = listed();
    QTest::keyClick(view, Qt::Key_End);
    QTest::qWait(intervalMs);
    QTest::keyClick(view, Qt::Key_Home);
    QTest::qWait(intervalMs);
  }
  // Nothing current: the first Down selects the first item. (A view given the focus makes
  // its first item current.)
  QCoreApplication::processEvents();
  view->selectionModel()->clear();
  view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
  QTest::qWait(intervalMs);
  const qint64 scrollGap = gaps.endPhase();

  std::vector<double> times;
  QElapsedTimer walk;
  walk.start();
  for (int step = 0; step < steps; ++step) {
    const qint64 due = qint64(step) * intervalMs;
    if (walk.elapsed() < due) QTest::qWait(int(due - walk.elapsed()));
    drawn = false;
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(view, Qt::Key_Down);
    const QModelIndex current = view->currentIndex();
    const QString path = model->filePath(current);
    const bool picture = !model->isDir(current) && lumora::IsPictureName(lumora::ToPath(path));
    if (!expected.isEmpty() && path != expected.value(step)) {
      std::fprintf(stderr, "step %d selected %s, not %s\n", step + 1, qPrintable(path),
                   qPrintable(expected.value(step)));
      return 1;
    }
    if (!picture) continue;  // nothing to draw
    if (!WaitFor([&] { return drawn; }, 30000)) {
      std::fprintf(stderr, "step %d: %s was not drawn\n", step + 1, qPrintable(path));
      return 1;
    }
    times.push_back(double(clock.nsecsElapsed()) / 1e6);
    if (shownPath != path) {
      std::fprintf(stderr, "step %d drew for %s, not %s\n", step + 1, qPrintable(shownPath),
                   qPrintable(path));
      return 1;
    }
  }
  if (times.empty()) {
    std::fprintf(stderr, "no picture was shown\n");
    return 1;
  }

  const qint64 walkGap = gaps.endPhase();
  std::sort(times.begin(), times.end());
  std::printf(
      "open_ms=%lld longest_gap_ms=%lld open_gap_ms=%lld scroll_gap_ms=%lld walk_gap_ms=%lld\n",
      static_cast<long long>(openMs), static_cast<long long>(gaps.longestMs()),
      static_cast<long long>(openGap), static_cast<long long>(scrollGap),
      static_cast<long long>(walkGap));
  std::printf("steps=%zu median_ms=%.1f p95_ms=%.1f peak_rss_mb=%.1f\n", times.size(),
              Percentile(times, 0.5), Percentile(times, 0.95), PeakRssMb());
  return 0;
}
