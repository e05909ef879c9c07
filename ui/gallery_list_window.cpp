#include "gallery_list_window.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <utility>
#include <vector>

#include "error_box.h"
#include "gallery_additions.h"
#include "gallery_list_model.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

// +--------------------------------------+
// | ListBox1: the entries, multi-select  |
// | Label1                               |
// | StatusBar1: [count]  [size]          |
// +--------------------------------------+
TForm2::TForm2(GalleryList& galleryList, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      galleryList_(galleryList),
      model_(new GalleryListModel(galleryList, this)),
      ListBox1(new QListView(this)),
      Label1(new QLabel(u"Polozky mozete zmazat stlacenim Delete."_s, this)),
      StatusBar1(new QStatusBar(this)),
      totalsWatcher_(new QFutureWatcher<CountedTotals>(this)) {
  setObjectName(u"Form2"_s);
  setWindowTitle(u"Files added to gallery"_s);
  move(846, 675);
  resize(410, 241);
  setAcceptDrops(true);  // the list itself takes none: drops on it reach the window

  ListBox1->setObjectName(u"ListBox1"_s);
  ListBox1->setModel(model_);
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One line per entry: with uniform sizes a list of 100,000 entries lays out at once.
  ListBox1->setUniformItemSizes(true);
  ListBox1->installEventFilter(this);
  ListBox1->viewport()->installEventFilter(this);
  Label1->setObjectName(u"Label1"_s);

  StatusBar1->setObjectName(u"StatusBar1"_s);
  StatusBar1->setSizeGripEnabled(false);
  for (QLabel*& panel : statusPanels_) {
    panel = new QLabel(StatusBar1);
    panel->setFixedWidth(200);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    StatusBar1->addWidget(panel);
  }

  connect(totalsWatcher_, &QFutureWatcher<CountedTotals>::finished, this,
          &TForm2::TotalsCounted);
  connect(model_, &QAbstractItemModel::rowsInserted, this, &TForm2::RequestTotals);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &TForm2::RequestTotals);
  connect(model_, &QAbstractItemModel::modelReset, this, &TForm2::RequestTotals);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(ListBox1, 1);
  auto* labelRow = new QHBoxLayout;
  labelRow->setContentsMargins(3, 0, 3, 0);
  labelRow->addWidget(Label1);
  layout->addLayout(labelRow);
  layout->addWidget(StatusBar1);
}

QString TForm2::statusText(int panel) const { return statusPanels_[panel]->text(); }

void TForm2::ListBox1KeyDown(int key) {
  if (key == Qt::Key_Delete) DeleteSelectedEntries();
  RequestTotals();
}

void TForm2::ListBox1Click() { RequestTotals(); }

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    RunCommand(this, [&] { ListBox1KeyDown(key); });
    // Delete is ours; every other key still moves or extends the selection.
    return key == Qt::Key_Delete;
  }
  if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonRelease)
    RunCommand(this, [&] { ListBox1Click(); });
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

void TForm2::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrop(event); }

void TForm2::dragMoveEvent(QDragMoveEvent* event) { AcceptFileDrop(event); }

void TForm2::dropEvent(QDropEvent* event) {
  if (!AcceptFileDrop(event)) return;
  RunCommand(this, [&] { AddToGallery(galleryList_, DroppedPaths(event->mimeData())); });
}

void TForm2::DeleteSelectedEntries() {
  // The selection's ranges, not selectedRows(), which takes minutes for 50,000 rows.
  std::vector<std::size_t> rows;
  const QItemSelection selection = ListBox1->selectionModel()->selection();
  for (const QItemSelectionRange& range : selection)
    for (int row = range.top(); row <= range.bottom(); ++row)
      rows.push_back(static_cast<std::size_t>(row));
  if (rows.empty()) return;
  const std::size_t firstDeleted = *std::min_element(rows.begin(), rows.end());
  galleryList_.Delete(std::move(rows));
  // The cursor stays where the first deleted entry was.
  if (galleryList_.Count() == 0) return;
  const QModelIndex current =
      model_->index(static_cast<int>(std::min(firstDeleted, galleryList_.Count() - 1)), 0);
  ListBox1->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  ListBox1->scrollTo(current);
}

void TForm2::RequestTotals() {
  // A key that deletes entries both changes the list and asks for the totals; a folder
  // added may append several times: one count for all of it.
  if (std::exchange(totalsRequested_, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        totalsRequested_ = false;
        ShowTotals();
      },
      Qt::QueuedConnection);
}

void TForm2::ShowTotals() {
  if (totalsWatcher_->isRunning()) {
    totalsOutdated_ = true;  // counted again when the current count ends
    return;
  }
  totalsWatcher_->setFuture(QtConcurrent::run([entries = galleryList_.Entries()] {
    CountedTotals counted;
    try {
      counted.totals = UpdateGalleryTotals(entries);
    } catch (...) {
      counted.error = std::current_exception();
    }
    return counted;
  }));
}

void TForm2::TotalsCounted() {
  if (std::exchange(totalsOutdated_, false)) {
    ShowTotals();
    return;
  }
  const CountedTotals counted = totalsWatcher_->result();
  if (counted.error) {
    ShowError(this, counted.error);
    return;
  }
  statusPanels_[0]->setText(FromUtf8(counted.totals.countText));
  statusPanels_[1]->setText(FromUtf8(counted.totals.sizeText));
  emit totalsShown();
}

}  // namespace lumora
