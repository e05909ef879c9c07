// lumora-thumbnail-bench: how soon the Browse page's file list shows a folder's pictures as
// thumbnails.
//   lumora-thumbnail-bench [--size WxH] PATH...
//   lumora-thumbnail-bench [--size WxH] FOLDER
// Drives the real file list on the offscreen platform in its "Icons" view, W x H pixels
// (1000x460 unless told). Given files, it lists links to them, named so that they sort in
// the order given, in a folder of its own; given one folder, that folder. The desktop's
// thumbnail cache is a temporary one (XDG_CACHE_HOME), empty at first.
// Times the list from being given the folder to the first screen of thumbnails drawn (every
// picture in sight shows its thumbnail, and the list is painted) twice: with the cache empty,
// so that every thumbnail is made, and again in a new list with the cache the first filled.
// For each it also gives the longest time the window went without handling events (between
// the ticks of a 1 ms timer). Prints:
//   in_sight=N cold_ms=C cold_gap_ms=G warm_ms=W warm_gap_ms=H

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "browse_arguments.h"
#include "error_box.h"
#include "shell_list_view.h"

using namespace Qt::StringLiterals;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: lumora-thumbnail-bench [--size WxH] PATH...\n"
               "       lumora-thumbnail-bench [--size WxH] FOLDER\n");
  return 2;
}

// The longest time between two ticks of a 1 ms timer: how long the window did not answer.
class GapMeter {
 public:
  GapMeter() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { longest_ = std::max(longest_, clock_.restart()); });
    clock_.start();
    timer_.start();
  }
  qint64 longestMs() const { return longest_; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

struct FirstScreen {
  int inSight = 0;   // pictures in sight
  qint64 ms = -1;    // until their thumbnails are drawn; -1: not within a minute
  qint64 gapMs = 0;  // the longest the window did not answer meanwhile
};

// The pictures in sight, and how many of them show their thumbnails.
std::pair<int, int> PicturesInSight(const lumora::ShellListView& list) {
  const QAbstractItemView* view = list.view();
  const QRect area = view->viewport()->rect();
  int pictures = 0;
  int shown = 0;
  for (int row = 0; row < list.rowCount(); ++row) {
    if (list.isFolderAt(row)) continue;
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    if (!view->visualRect(index).intersects(area)) continue;
    ++pictures;
    if (!list.thumbnailAt(row).isNull()) ++shown;
  }
  return {pictures, shown};
}

// A new list of `size`, given `folder`, until its first screen of thumbnails is drawn.
FirstScreen TimeFirstScreen(const QString& folder, QSize size) {
  lumora::ShellListView list;
  list.resize(size);
  list.setViewStyle(lumora::ShellListView::ViewStyle::Icons);
  list.show();
  QCoreApplication::processEvents();
  FirstScreen result;
  GapMeter gaps;
  QElapsedTimer clock;
  clock.start();
  list.setFolder(folder);
  while (clock.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const auto [pictures, shown] = PicturesInSight(list);
    // Listed (a picture in sight) and every one in sight drawn as its thumbnail.
    if (pictures > 0 && shown == pictures) {
      list.view()->viewport()->repaint();
      result.ms = clock.elapsed();
      result.inSight = pictures;
      break;
    }
  }
  result.gapMs = gaps.longestMs();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // An empty cache of the benchmark's own, before anything reads the variable.
  QTemporaryDir cache;
  if (!cache.isValid()) return 1;
  qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
  lumora::LumoraApplication application(argc, argv);
  QSize size(1000, 460);
  QStringList paths;
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == u"--size"_s && i + 1 < arguments.size()) {
      const std::optional<QSize> parsed = lumora::bench::ParseSize(arguments[++i]);
      if (!parsed) return Usage();
      size = *parsed;
    } else if (argument.startsWith(u"--"_s)) {
      return Usage();
    } else {
      paths.append(argument);
    }
  }
  if (paths.isEmpty()) return Usage();

  QTemporaryDir links;
  const std::optional<lumora::bench::ListedFolder> listed =
      lumora::bench::FolderToList(paths, links);
  if (!listed) return 1;

  const FirstScreen cold = TimeFirstScreen(listed->folder, size);
  const FirstScreen warm = TimeFirstScreen(listed->folder, size);
  if (cold.ms < 0 || warm.ms < 0) {
    std::fprintf(stderr, "The thumbnails in sight were not all drawn within a minute\n");
    return 1;
  }
  std::printf("in_sight=%d cold_ms=%lld cold_gap_ms=%lld warm_ms=%lld warm_gap_ms=%lld\n",
              cold.inSight, static_cast<long long>(cold.ms), static_cast<long long>(cold.gapMs),
              static_cast<long long>(warm.ms), static_cast<long long>(warm.gapMs));
  return 0;
}
