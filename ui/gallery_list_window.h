#pragma once
// "Files added to gallery": the gallery list, Delete to remove the selected entries, and
// the two totals, refreshed by every change of the list (whatever made it: "Add to gallery",
// a drop, Delete) and by every click and key press in the list.
//
// The totals look up every entry on disk (0.7 s for 100,000 entries), so they are counted
// on a worker thread over a copy of the entries; the window stays responsive and the
// newest request wins. Requests made during one event are counted once.
//
// Files and folders dropped on the window (from the Browse page's list or from another
// program) are added as "Add to gallery" adds them.

#include <QFutureWatcher>
#include <QWidget>
#include <exception>

#include "gallery_list.h"
#include "gallery_totals.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QLabel;
class QListView;

namespace lumora {

class GalleryListModel;

class GalleryListWindow : public QWidget {
  Q_OBJECT

 public:
  explicit GalleryListWindow(GalleryList& galleryList, QWidget* parent = nullptr);

  // 0: "Added files:...", 1: "Total size:...".
  QString statusText(int panel) const;

 signals:
  // The status panels show totals counted after the latest change, click or key.
  void totalsShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private slots:
  // Counts the totals once the current event is done.
  void requestTotals();
  void totalsCounted();

 private:
  // Delete removes the selected entries; every key then refreshes the totals.
  void listKeyPressed(int key);
  void listClicked();
  void deleteSelectedEntries();
  // Starts a count, or marks the one under way as outdated.
  void countTotals();

  struct CountedTotals {
    GalleryTotals totals;
    std::exception_ptr error;
  };

  GalleryList& galleryList_;
  GalleryListModel* model_;
  QListView* entriesView_;
  QLabel* statusPanels_[2];
  QFutureWatcher<CountedTotals>* totalsWatcher_;
  bool totalsRequested_ = false;  // a count waits for the current event to end
  bool totalsOutdated_ = false;   // the list or the request changed while counting
};

}  // namespace lumora
