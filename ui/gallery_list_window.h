#pragma once
// "Files added to gallery": the gallery list, Delete to remove the selected entries, and
// the two totals, refreshed by every change of the list (whatever made it: "Add to gallery",
// a drop, Delete) and by every click and key press in the list.
//
// The totals look up every entry on disk (0.7 s for 100,000 entries), so they are counted
// on a worker thread over a copy of the entries; the window stays responsive and the
// newest request wins. Requests made during one event are counted once.
//
// Its context menu (and Ctrl+Shift+D, Ctrl+Shift+N) sorts the list by the date each picture
// was taken or by name (picture_order.h), and Ctrl+Z undoes the last sort until the list
// changes otherwise; the run numbers the pictures as listed. Dates are read from the start
// of each file on a worker thread, over a copy of the entries: a list changed meanwhile is
// sorted again as it then is.
//
// Files and folders dropped on the window (from the Browse page's list or from another
// program) are added as "Add to gallery" adds them, a folder's pictures as the preferences
// say (setFolderPictures).

#include <QWidget>
#include <cstddef>

#include "folder_pictures.h"
#include "gallery_list.h"
#include "gallery_totals.h"
#include "picture_order.h"
#include "thread_job.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QLabel;
class QListView;
class QMenu;

namespace lumora {

class GalleryListModel;

class GalleryListWindow : public QWidget {
  Q_OBJECT

 public:
  explicit GalleryListWindow(GalleryList& galleryList, QWidget* parent = nullptr);

  // 0: "Added files:...", 1: "Total size:...".
  QString statusText(int panel) const;
  // Sorts the list as `order` says, once the worker has put a copy in order.
  void sortList(PictureOrder order);
  // Puts the list back as it was before the last sort, if nothing else changed it since.
  void undoSort();
  // Which pictures a folder dropped on the window gives.
  void setFolderPictures(FolderPictures fromFolders) { fromFolders_ = fromFolders; }

 signals:
  // A sort put the list in order (or found it changed and starts again).
  void sortFinished();
  // The status panels show totals counted after the latest change, click or key.
  void totalsShown();
  // A drop added what it holds; its folders held `count` files that are not pictures.
  void dropAdded(std::size_t count);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private slots:
  // Counts the totals once the current event is done.
  void requestTotals();
  void totalsCounted();
  void sortDone();

 private:
  // Delete removes the selected entries; every key then refreshes the totals.
  void listKeyPressed(int key);
  void listClicked();
  void deleteSelectedEntries();
  // Starts a count, or marks the one under way as outdated.
  void countTotals();
  // The list changed by anything but a sort: the last sort can no longer be undone.
  void forgetSort();
  void updateSortActions();

  GalleryList& galleryList_;
  FolderPictures fromFolders_ = FolderPictures::Every;
  GalleryListModel* model_;
  QListView* entriesView_;
  QLabel* statusPanels_[2];
  ThreadJob<GalleryTotals> totals_;
  bool totalsRequested_ = false;  // a count waits for the current event to end
  bool totalsOutdated_ = false;   // the list or the request changed while counting
  // The list's context menu: the sorts and their undo.
  QMenu* sortMenu_;
  QAction* sortByDate_;
  QAction* sortByName_;
  QAction* undoSort_;
  struct SortedList {
    std::vector<std::string> entries;  // the list as the worker was given it
    std::vector<std::size_t> order;
  };
  ThreadJob<SortedList> sort_;
  PictureOrder sortOrder_ = PictureOrder::Given;
  bool reordering_ = false;  // the list's reset is the sort's own
  // The positions that put the sorted list back, while it is as the sort left it.
  std::vector<std::size_t> undoOrder_;
};

}  // namespace lumora
