#include "shell_list_view.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMutex>
#include <QMutexLocker>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <functional>

#include "error_box.h"
#include "errors.h"
#include "picture_names.h"
#include "qt_text.h"
#include "thumbnail_loader.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

// The desktop's icon and type name of a file, looked up once for each file name extension.
// The file system models ask for every file they list, also on the window's thread, and the
// desktop answers from the file's MIME type, which costs a look at the file each: over a
// folder of 10,000 pictures the window froze for a good part of a second. A file without an
// extension is looked at as before (its content may decide its type). The models' reading
// threads ask too, hence the lock.
class FileIconsByExtension : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override {
    return cached(info, icons_, [&] { return QFileIconProvider::icon(info); });
  }
  QString type(const QFileInfo& info) const override {
    return cached(info, types_, [&] { return QFileIconProvider::type(info); });
  }

 private:
  template <typename Value, typename LookUp>
  Value cached(const QFileInfo& info, QHash<QString, Value>& known, LookUp lookUp) const {
    const QString extension = info.suffix().toLower();
    if (extension.isEmpty() || !info.isFile()) return lookUp();
    {
      const QMutexLocker lock(&mutex_);
      const auto found = known.constFind(extension);
      if (found != known.constEnd()) return *found;
    }
    Value value = lookUp();
    const QMutexLocker lock(&mutex_);
    known.insert(extension, value);
    return value;
  }

  mutable QMutex mutex_;
  mutable QHash<QString, QIcon> icons_;
  mutable QHash<QString, QString> types_;
};

// Owned by the application, which is destroyed after every window.
struct FileIconHolder : QObject {
  using QObject::QObject;
  FileIconsByExtension provider;
};

}  // namespace

QAbstractFileIconProvider* FileIconProvider() {
  static FileIconHolder* holder = new FileIconHolder(QCoreApplication::instance());
  return &holder->provider;
}

// The file system as the list shows it: a picture's icon is its thumbnail once `thumbnails`
// has it, names can be edited, a rename that fails is reported with its reason, and items
// are only ever dragged out as copies (a view that saw a move would try to remove the rows).
class FileListModel : public QFileSystemModel {
 public:
  FileListModel(ThumbnailLoader& thumbnails, QObject* parent)
      : QFileSystemModel(parent), thumbnails_(thumbnails) {
    setIconProvider(FileIconProvider());
    setReadOnly(false);
    setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
  }

  std::function<void(const QString& text, const QString& path)> onRenameFailed;

  // Whether the item is a picture, whose icon is its thumbnail.
  bool showsThumbnail(const QModelIndex& index) const {
    return !isDir(index) && IsPictureName(ToPath(fileName(index)));
  }
  // The time the thumbnail of the item is made for: a file changed on disk gets a new one.
  qint64 modifiedAt(const QModelIndex& index) const {
    return lastModified(index).toMSecsSinceEpoch();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DecorationRole && index.column() == 0 && showsThumbnail(index)) {
      const QIcon thumbnail = thumbnails_.thumbnail(filePath(index), modifiedAt(index));
      if (!thumbnail.isNull()) return thumbnail;
    }
    return QFileSystemModel::data(index, role);
  }

  void thumbnailReady(const QString& path) {
    const QModelIndex item = index(path);
    if (item.isValid()) emit dataChanged(item, item, {Qt::DecorationRole});
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    const QString oldPath = filePath(index);
    if (QFileSystemModel::setData(index, value, role)) return true;
    if (role == Qt::EditRole && index.column() == 0 && onRenameFailed) {
      const QString newName = value.toString();
      onRenameFailed(ShellListView::tr("Cannot rename %1 to %2: %3")
                         .arg(oldPath, newName, whyRenameFailed(oldPath, newName)),
                     oldPath);
    }
    return false;
  }

  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

 private:
  ThumbnailLoader& thumbnails_;

  // The model's rename gives no reason; these are the ones a user can act on.
  static QString whyRenameFailed(const QString& oldPath, const QString& newName) {
    if (newName.isEmpty() || newName.contains(u'/'))
      return ShellListView::tr("a name cannot be empty or contain \"/\"");
    const QFileInfo old(oldPath);
    if (!old.exists() && !old.isSymLink()) return ShellListView::tr("it no longer exists");
    const QFileInfo target(old.absolutePath() + u'/' + newName);
    if (target.exists() || target.isSymLink())
      return ShellListView::tr("\"%1\" already exists").arg(newName);
    if (!QFileInfo(old.absolutePath()).isWritable())
      return ShellListView::tr("permission denied");
    return ShellListView::tr("the file system refused it");
  }
};

ShellListView::ShellListView(QWidget* parent)
    : QWidget(parent),
      thumbnails_(new ThumbnailLoader(this)),
      model_(new FileListModel(*thumbnails_, this)),
      listView_(new QListView(this)),
      reportView_(new QTreeView(this)),
      stack_(new QStackedLayout(this)) {
  setObjectName(u"ShellListView1"_s);
  listView_->setObjectName(u"ShellListView1List"_s);
  reportView_->setObjectName(u"ShellListView1Report"_s);
  model_->onRenameFailed = [this](const QString& text, const QString& path) {
    // Told once the editor has closed, not from inside the model's change.
    QMetaObject::invokeMethod(
        this, [this, text, path] { emit renameFailed(text, path); }, Qt::QueuedConnection);
  };

  listView_->setModel(model_);
  listView_->setResizeMode(QListView::Adjust);
  listView_->setLayoutMode(QListView::Batched);
  reportView_->setModel(model_);
  QItemSelectionModel* ownSelection = reportView_->selectionModel();
  reportView_->setSelectionModel(listView_->selectionModel());
  delete ownSelection;
  reportView_->setRootIsDecorated(false);
  reportView_->setItemsExpandable(false);
  reportView_->setUniformRowHeights(true);
  reportView_->setAllColumnsShowFocus(true);
  reportView_->setSortingEnabled(true);
  reportView_->sortByColumn(0, Qt::AscendingOrder);
  reportView_->header()->resizeSection(0, 250);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(reportView_)}) {
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::EditKeyPressed);
    view->installEventFilter(this);
    connect(view, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { RunCommand(window(), [&] { activate(index); }); });
    stack_->addWidget(view);
  }
  setUpThumbnails();
  setViewStyle(ViewStyle::List);

  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ShellListView::changed);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &ShellListView::changed);
  // The model renames its item without sorting or laying out the list again: the new name
  // would stay in the old one's place, drawn cut short at the old one's width.
  connect(model_, &QFileSystemModel::fileRenamed, this, [this] {
    refresh();
    emit changed();
  });
}

void ShellListView::setUpThumbnails() {
  // The items in sight are looked for shortly after the list moves or fills in, once for a
  // burst of such changes.
  thumbnailTimer_ = new QTimer(this);
  thumbnailTimer_->setSingleShot(true);
  thumbnailTimer_->setInterval(20);
  connect(thumbnailTimer_, &QTimer::timeout, this, &ShellListView::requestThumbnailsInSight);
  const auto soon = [this] { thumbnailTimer_->start(); };
  connect(model_, &QAbstractItemModel::rowsInserted, this, soon);
  connect(model_, &QAbstractItemModel::layoutChanged, this, soon);
  connect(model_, &QFileSystemModel::directoryLoaded, this, soon);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(reportView_)})
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
      connect(bar, &QScrollBar::valueChanged, this, soon);
      connect(bar, &QScrollBar::rangeChanged, this, soon);
    }
  connect(thumbnails_, &ThumbnailLoader::thumbnailReady, this,
          [this](const QString& path) { model_->thumbnailReady(path); });
}

void ShellListView::requestThumbnailsInSight() {
  QAbstractItemView* shown = view();
  const QRect area = shown->viewport()->rect();
  const QModelIndex root = listView_->rootIndex();
  const int rows = model_->rowCount(root);
  // The items are in sight in row order: from the first in sight to the last. The report
  // finds its first at once; the list's look-ups cost nothing for each row.
  int row = 0;
  if (shown == reportView_) {
    const QModelIndex top = reportView_->indexAt(QPoint(1, 1));
    row = top.isValid() ? top.row() : 0;
  }
  QList<std::pair<QString, qint64>> pictures;
  bool seen = false;
  for (; row < rows; ++row) {
    const QModelIndex index = model_->index(row, 0, root);
    const bool inSight = shown->visualRect(index).intersects(area);
    if (!inSight && seen) break;
    seen = seen || inSight;
    if (inSight && model_->showsThumbnail(index))
      pictures.append({model_->filePath(index), model_->modifiedAt(index)});
  }
  thumbnails_->request(pictures);
}

QAbstractItemView* ShellListView::view() const {
  return static_cast<QAbstractItemView*>(stack_->currentWidget());
}

QFileSystemModel* ShellListView::model() const { return model_; }

QItemSelectionModel* ShellListView::selectionModel() const { return listView_->selectionModel(); }

void ShellListView::setFolder(const QString& path) {
  if (path == folder_) return;
  folder_ = path;
  selectionModel()->clear();
  thumbnails_->clear();
  model_->setRootPath(path);
  showFolderInViews();
  thumbnailTimer_->start();
  emit folderChanged(path);
  emit changed();
}

bool ShellListView::selectPath(const QString& path) {
  // The model makes the item at once (an invalid index when its filter hides it), before
  // the folder has been read.
  const QModelIndex index = model_->index(path);
  if (!index.isValid() || index.parent() != listView_->rootIndex()) return false;
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view()->scrollTo(index);
  return true;
}

void ShellListView::showFolderInViews() {
  const QModelIndex root = model_->index(folder_);
  listView_->setRootIndex(root);
  reportView_->setRootIndex(root);
}

void ShellListView::goUp() {
  QDir parent(folder_);
  if (!parent.cdUp()) return;
  setFolder(parent.absolutePath());
  emit folderEntered(folder_);
}

void ShellListView::refresh() {
  // Moving the model's root away and back marks the folder as not yet read, so that it is
  // listed again; its items, and with them the selection, stay where they still exist.
  model_->setRootPath(QString());
  model_->setRootPath(folder_);
  // Files rewritten in place do not change the folder: whoever shows one looks again.
  emit changed();
}

void ShellListView::setViewStyle(ViewStyle style) {
  viewStyle_ = style;
  const bool hadFocus = view() && view()->hasFocus();
  if (style != ViewStyle::Report) {
    const bool icons = style == ViewStyle::Icons;
    listView_->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    listView_->setFlow(style == ViewStyle::List ? QListView::TopToBottom : QListView::LeftToRight);
    // Large enough for the pictures' thumbnails to show what they are.
    listView_->setIconSize(icons                            ? QSize(96, 96)
                           : style == ViewStyle::SmallIcons ? QSize(32, 32)
                                                            : QSize(16, 16));
    listView_->setGridSize(icons ? QSize(128, 136) : QSize());
    listView_->setWordWrap(icons);
    listView_->setWrapping(true);
    // The view mode sets these too: items stay where they are laid out and are dragged
    // out only, as copies.
    listView_->setMovement(QListView::Static);
  }
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(reportView_)}) {
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setDefaultDropAction(Qt::CopyAction);
  }
  stack_->setCurrentWidget(style == ViewStyle::Report ? static_cast<QWidget*>(reportView_)
                                                      : static_cast<QWidget*>(listView_));
  if (hadFocus) view()->setFocus();
  thumbnailTimer_->start();
}

QList<int> ShellListView::selectedRows() const {
  // The selection's ranges rather than selectedRows(), which is slow for many rows.
  QList<int> rows;
  const QModelIndex root = listView_->rootIndex();
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    if (range.parent() != root) continue;
    for (int row = range.top(); row <= range.bottom(); ++row) rows.append(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

QString ShellListView::firstSelectedPath() const {
  const int row = firstSelectedRow();
  return row < 0 ? QString() : pathAt(row);
}

int ShellListView::firstSelectedRow() const {
  const QList<int> rows = selectedRows();
  return rows.isEmpty() ? -1 : rows.first();
}

int ShellListView::rowCount() const { return model_->rowCount(listView_->rootIndex()); }

QString ShellListView::pathAt(int row) const {
  return model_->filePath(model_->index(row, 0, listView_->rootIndex()));
}

bool ShellListView::isFolderAt(int row) const {
  return model_->isDir(model_->index(row, 0, listView_->rootIndex()));
}

QIcon ShellListView::thumbnailAt(int row) const {
  const QModelIndex index = model_->index(row, 0, listView_->rootIndex());
  if (!model_->showsThumbnail(index)) return {};
  return thumbnails_->thumbnail(model_->filePath(index), model_->modifiedAt(index));
}

QStringList ShellListView::selectedPaths() const {
  QStringList paths;
  const QModelIndex root = listView_->rootIndex();
  for (int row : selectedRows()) paths.append(model_->filePath(model_->index(row, 0, root)));
  return paths;
}

void ShellListView::editFirstSelectedName() {
  const QList<int> rows = selectedRows();
  if (rows.isEmpty()) return;
  const QModelIndex index = model_->index(rows.first(), 0, listView_->rootIndex());
  view()->setFocus();
  view()->scrollTo(index);
  view()->edit(index);
}

void ShellListView::activate(const QModelIndex& index) {
  const QString path = model_->filePath(index);
  if (model_->isDir(index)) {
    setFolder(path);
    emit folderEntered(path);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    throw LumoraError(ToUtf8(tr("Cannot open %1: no program of the desktop opens it").arg(path)),
                      ToPath(path));
}

bool ShellListView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == listView_ || watched == reportView_)) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Backspace:
        goUp();
        return true;
      case Qt::Key_F5:
        refresh();
        return true;
      case Qt::Key_Delete:
        emit deletePressed();
        return true;
      case Qt::Key_Insert:
        emit insertPressed();
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace lumora
