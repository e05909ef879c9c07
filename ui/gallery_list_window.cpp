#include "gallery_list_window.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core_messages.h"
#include "error_box.h"
#include "gallery_additions.h"
#include "gallery_list_model.h"
#include "name_order.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

// +--------------------------------------------+
// | entriesView_: the entries, multi-select    |
// | "Polozky mozete zmazat stlacenim Delete."  |
// | status bar: [count]  [size]                |
// +--------------------------------------------+
GalleryListWindow::GalleryListWindow(GalleryList& galleryList, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      galleryList_(galleryList),
      model_(new GalleryListModel(galleryList, this)),
      entriesView_(new QListView(this)) {
  setObjectName(u"Form2"_s);
  setWindowTitle(tr("Files added to gallery"));
  move(846, 675);
  resize(410, 241);
  setAcceptDrops(true);  // the list itself takes none: drops on it reach the window

  entriesView_->setObjectName(u"ListBox1"_s);
  entriesView_->setModel(model_);
  entriesView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  entriesView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One line per entry: with uniform sizes a list of 100,000 entries lays out at once.
  entriesView_->setUniformItemSizes(true);
  entriesView_->installEventFilter(this);
  entriesView_->viewport()->installEventFilter(this);
  auto* deleteHint = new QLabel(tr("Polozky mozete zmazat stlacenim Delete."), this);
  deleteHint->setObjectName(u"Label1"_s);

  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(u"StatusBar1"_s);
  statusBar->setSizeGripEnabled(false);
  for (QLabel*& panel : statusPanels_) {
    panel = new QLabel(statusBar);
    panel->setFixedWidth(200);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusBar->addWidget(panel);
  }

  connect(&totals_.watcher(), &QFutureWatcherBase::finished, this,
          &GalleryListWindow::totalsCounted);

  // The sorts: in the list's context menu, their keys working anywhere in the window.
  sortMenu_ = new QMenu(this);
  sortMenu_->setObjectName(u"PopupMenu2"_s);
  sortByDate_ = sortMenu_->addAction(tr("Sort by &date taken"));
  sortByDate_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  sortByName_ = sortMenu_->addAction(tr("Sort by &name"));
  sortByName_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  sortMenu_->addSeparator();
  undoSort_ = sortMenu_->addAction(tr("&Undo sort"));
  undoSort_->setShortcut(QKeySequence::Undo);
  for (QAction* action : sortMenu_->actions()) {
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
  }
  connect(sortByDate_, &QAction::triggered, this, [this] { sortList(PictureOrder::Date); });
  connect(sortByName_, &QAction::triggered, this, [this] { sortList(PictureOrder::Name); });
  connect(undoSort_, &QAction::triggered, this, &GalleryListWindow::undoSort);
  connect(&sort_.watcher(), &QFutureWatcherBase::finished, this, &GalleryListWindow::sortDone);
  entriesView_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(entriesView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    sortMenu_->popup(entriesView_->viewport()->mapToGlobal(at));
  });
  connect(model_, &QAbstractItemModel::rowsInserted, this, &GalleryListWindow::forgetSort);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &GalleryListWindow::forgetSort);
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    if (!reordering_) forgetSort();
  });
  updateSortActions();
  connect(model_, &QAbstractItemModel::rowsInserted, this, &GalleryListWindow::requestTotals);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &GalleryListWindow::requestTotals);
  connect(model_, &QAbstractItemModel::modelReset, this, &GalleryListWindow::requestTotals);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(entriesView_, 1);
  auto* labelRow = new QHBoxLayout;
  labelRow->setContentsMargins(3, 0, 3, 0);
  labelRow->addWidget(deleteHint);
  layout->addLayout(labelRow);
  layout->addWidget(statusBar);
}

// Panel 0 is the count and panel 1 the size; both are empty until the first count has succeeded.
QString GalleryListWindow::statusText(int panel) const { return statusPanels_[panel]->text(); }

void GalleryListWindow::listKeyPressed(int key) {
  if (key == Qt::Key_Delete) deleteSelectedEntries();
  requestTotals();
}

void GalleryListWindow::listClicked() { requestTotals(); }

bool GalleryListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == entriesView_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    RunCommand(this, [&] { listKeyPressed(key); });
    // Delete is ours; every other key still moves or extends the selection.
    return key == Qt::Key_Delete;
  }
  // The release is only noted here and still goes on to the view. RunCommand shows a failure in a
  // box, so that no exception passes through Qt's event dispatch.
  if (watched == entriesView_->viewport() && event->type() == QEvent::MouseButtonRelease)
    RunCommand(this, [&] { listClicked(); });
  return QWidget::eventFilter(watched, event);
}

namespace {

// The local files and folders among the dropped URLs, in their order.
QStringList DroppedPaths(const QMimeData* data) {
  QStringList paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  return paths;
}

// Takes a drag or drop that brings local files or folders, always as a copy: the source
// keeps its files.
bool AcceptFileDrop(QDropEvent* event) {
  if (DroppedPaths(event->mimeData()).isEmpty()) return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

}  // namespace

// A drag must be accepted on entering, or Qt sends this window neither its moves nor the drop.
void GalleryListWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrop(event); }

void GalleryListWindow::dragMoveEvent(QDragMoveEvent* event) { AcceptFileDrop(event); }

void GalleryListWindow::dropEvent(QDropEvent* event) {
  if (!AcceptFileDrop(event)) return;
  RunCommand(this, [&] {
    // The signal carries the number of files in dropped folders that were passed over as no
    // pictures.
    emit dropAdded(AddToGallery(galleryList_, DroppedPaths(event->mimeData()), fromFolders_));
  });
}

void GalleryListWindow::deleteSelectedEntries() {
  // The selection's ranges, not selectedRows(), which takes minutes for 50,000 rows.
  std::vector<std::size_t> rows;
  const QItemSelection selection = entriesView_->selectionModel()->selection();
  for (const QItemSelectionRange& range : selection)
    for (int row = range.top(); row <= range.bottom(); ++row)
      rows.push_back(static_cast<std::size_t>(row));
  if (rows.empty()) return;
  // Ranges come in the order they were selected, so the first row collected need not be the
  // lowest. This has to be worked out before the rows are moved into Delete().
  const std::size_t firstDeleted = *std::min_element(rows.begin(), rows.end());
  galleryList_.Delete(std::move(rows));
  // The cursor stays where the first deleted entry was.
  if (galleryList_.Count() == 0) return;
  // Clamped to the last entry: with rows 8 and 9 of ten deleted, eight remain and min(8, 7) puts
  // the cursor on row 7.
  const QModelIndex current =
      model_->index(static_cast<int>(std::min(firstDeleted, galleryList_.Count() - 1)), 0);
  // NoUpdate moves the cursor without selecting the entry, so pressing Delete again does not
  // remove it.
  entriesView_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  entriesView_->scrollTo(current);
}

void GalleryListWindow::sortList(PictureOrder order) {
  if (sort_.isRunning()) return;  // the actions are off meanwhile
  sortOrder_ = order;
  setCursor(Qt::BusyCursor);
  sort_.start([entries = galleryList_.Entries(), order] {
    SortedList sorted{entries, {}};
    // The user's collation (LC_ALL, LC_COLLATE, LANG), as their command-line tools sort.
    sorted.order = SortedOrder(sorted.entries, order, NameCollation());
    return sorted;
  });
  updateSortActions();
}

void GalleryListWindow::sortDone() {
  const SortedList sorted = sort_.takeResult();
  if (sorted.entries != galleryList_.Entries()) {  // added to or deleted from meanwhile
    sortList(sortOrder_);
    return;
  }
  unsetCursor();
  std::vector<std::size_t> undo(sorted.order.size());
  for (std::size_t i = 0; i < sorted.order.size(); ++i) undo[sorted.order[i]] = i;
  reordering_ = true;
  galleryList_.Reorder(sorted.order);
  reordering_ = false;
  undoOrder_ = std::move(undo);
  updateSortActions();
  emit sortFinished();
}

void GalleryListWindow::undoSort() {
  if (undoOrder_.empty() || sort_.isRunning()) return;
  reordering_ = true;
  galleryList_.Reorder(std::exchange(undoOrder_, {}));
  reordering_ = false;
  updateSortActions();
}

void GalleryListWindow::forgetSort() {
  undoOrder_.clear();
  updateSortActions();
}

void GalleryListWindow::updateSortActions() {
  const bool sorting = sort_.isRunning();
  sortByDate_->setEnabled(!sorting);
  sortByName_->setEnabled(!sorting);
  undoSort_->setEnabled(!sorting && !undoOrder_.empty());
}

void GalleryListWindow::requestTotals() {
  // A key that deletes entries both changes the list and asks for the totals; a folder
  // added may append several times: one count for all of it.
  if (std::exchange(totalsRequested_, true)) return;
  // The queued call runs once control is back in the event loop. Three appends in one command thus
  // give three requests but one count, made over the finished list.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before counting, so that a later change can queue a request of its own.
        totalsRequested_ = false;
        countTotals();
      },
      Qt::QueuedConnection);
}

void GalleryListWindow::countTotals() {
  if (totals_.isRunning()) {
    totalsOutdated_ = true;  // counted again when the current count ends
    return;
  }
  totals_.start([entries = galleryList_.Entries()] { return UpdateGalleryTotals(entries); });
}

void GalleryListWindow::totalsCounted() {
  GalleryTotals totals;
  std::exception_ptr error;
  try {
    totals = totals_.takeResult();  // what the count threw comes out here
  } catch (...) {
    error = std::current_exception();
  }
  if (std::exchange(totalsOutdated_, false)) {
    countTotals();
    return;
  }
  if (error) {
    ShowError(this, error);
    return;
  }
  statusPanels_[0]->setText(TranslateCoreMessage(FromUtf8(totals.countText)));
  statusPanels_[1]->setText(TranslateCoreMessage(FromUtf8(totals.sizeText)));
  emit totalsShown();
}

}  // namespace lumora
