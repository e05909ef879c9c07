#include "browse_page.h"

#include <QActionGroup>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>
#include <utility>

#include "browse_start.h"
#include "core_messages.h"
#include "error_box.h"
#include "errors.h"
#include "gallery_additions.h"
#include "picture_names.h"
#include "preferences.h"
#include "preview_surface.h"
#include "prompts.h"
#include "qt_text.h"
#include "shell_list_view.h"

using namespace Qt::StringLiterals;

namespace lumora {

// +--------------------------------------------------------------------+
// | browser panel                                                      |
// |  folderTree_ | splitter | list panel: toolBar_ (seven buttons)     |
// |              |          |             a fixed rule (disabled)      |
// |              |          |             fileList_                    |
// +------------------------- preview splitter -------------------------+
// | preview_                                                           |
// +--------------------------------------------------------------------+
BrowsePage::BrowsePage(GalleryList& galleryList, QWidget* parent)
    : QWidget(parent), galleryList_(galleryList) {
  setObjectName(u"BrowsePage"_s);
  setupLayout();
  setupToolBar();
  setupViewMenu();
  setupTree();

  // Both handled once the event is done (an error box is not opened inside a model's
  // change), and once for a burst of them (a selection dragged, a splitter dragged).
  connect(fileList_, &ShellListView::changed, this,
          [this] { runOnceSoon(listChangePending_, &BrowsePage::listSelectionChanged); });
  connect(preview_, &PreviewSurface::resized, this,
          [this] { runOnceSoon(rebuildPending_, &BrowsePage::rebuildPreview); });
  connect(fileList_, &ShellListView::folderEntered, this, &BrowsePage::showFolder);
  connect(fileList_, &ShellListView::folderChanged, this, &BrowsePage::forgetPreview);
  // The next start opens where this one left.
  connect(fileList_, &ShellListView::folderChanged, this, &SaveBrowseFolder);
  connect(fileList_, &ShellListView::deletePressed, this, [this] {
    if (deleteButton_->isEnabled()) deleteButton_->click();
  });
  connect(fileList_, &ShellListView::insertPressed, this, [this] {
    if (addToGalleryButton_->isEnabled()) addToGalleryButton_->click();
  });
  connect(fileList_, &ShellListView::renameFailed, this,
          [this](const QString& text, const QString& path) {
            ShowError(window(), std::make_exception_ptr(LumoraError(ToUtf8(text), ToPath(path))));
          });
  connect(preview_, &PreviewSurface::pictureDrawn, this,
          [this](const QString& text) { emit statusTextChanged(1, text); });
  connect(preview_, &PreviewSurface::drawFailed, this, &BrowsePage::pictureFailed);
}

void BrowsePage::setupLayout() {
  auto* previewSplitter = new QSplitter(Qt::Vertical, this);
  previewSplitter->setObjectName(u"Splitter2"_s);
  previewSplitter->setHandleWidth(4);
  previewSplitter->setChildrenCollapsible(false);

  auto* browserPanel = new QWidget(previewSplitter);
  browserPanel->setObjectName(u"Panel1"_s);
  browserPanel->setMinimumHeight(100);
  auto* treeSplitter = new QSplitter(Qt::Horizontal, browserPanel);
  treeSplitter->setObjectName(u"Splitter1"_s);
  treeSplitter->setHandleWidth(4);
  treeSplitter->setChildrenCollapsible(false);
  auto* browserLayout = new QHBoxLayout(browserPanel);
  browserLayout->setContentsMargins(0, 0, 0, 0);
  browserLayout->addWidget(treeSplitter);

  folderTree_ = new QTreeView(treeSplitter);
  folderTree_->setObjectName(u"ShellTreeView1"_s);
  auto* listPanel = new QWidget(treeSplitter);
  listPanel->setObjectName(u"Panel2"_s);
  toolBar_ = new QToolBar(listPanel);
  toolBar_->setObjectName(u"ToolBar1"_s);
  toolBar_->setFixedHeight(29);
  toolBar_->setIconSize(QSize(16, 16));
  // A bar between the tool bar and the list that never moves.
  auto* toolBarRule = new QSplitter(Qt::Vertical, listPanel);
  toolBarRule->setObjectName(u"Splitter3"_s);
  toolBarRule->setFixedHeight(2);
  toolBarRule->setEnabled(false);
  fileList_ = new ShellListView(listPanel);
  auto* listLayout = new QVBoxLayout(listPanel);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  listLayout->addWidget(toolBar_);
  listLayout->addWidget(toolBarRule);
  listLayout->addWidget(fileList_, 1);
  treeSplitter->setStretchFactor(1, 1);
  treeSplitter->setSizes({286, 700});

  preview_ = new PreviewSurface(previewSplitter);
  previewSplitter->setStretchFactor(1, 1);
  previewSplitter->setSizes({173, 450});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(previewSplitter);
}

QToolButton* BrowsePage::addToolButton(const QString& name, const QString& hint, const QIcon& icon,
                                       void (BrowsePage::*handler)(), const QKeySequence& key) {
  auto* button = new QToolButton(toolBar_);
  button->setObjectName(name);
  button->setToolTip(key.isEmpty() ? hint
                                   : hint.trimmed() + u" ("_s +
                                         key.toString(QKeySequence::NativeText) + u')');
  button->setIcon(icon);
  button->setAutoRaise(true);
  button->setFixedHeight(21);
  button->setFocusPolicy(Qt::TabFocus);  // reachable from the keyboard, not taken by a click
  button->setAccessibleName(hint.trimmed());
  connect(button, &QToolButton::clicked, this, Guarded(this, handler));
  toolBar_->addWidget(button);
  return button;
}

void BrowsePage::setupToolBar() {
  const auto icon = [this](const QString& themeName, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(themeName, style()->standardIcon(fallback));
  };
  deleteIcons_[0] = icon(u"user-trash"_s, QStyle::SP_TrashIcon);
  deleteIcons_[1] = icon(u"edit-delete"_s, QStyle::SP_DialogDiscardButton);
  addToolButton(u"SpeedButton1"_s, tr("Up ..."), icon(u"go-up"_s, QStyle::SP_FileDialogToParent),
                &BrowsePage::goUp, QKeySequence(Qt::Key_Backspace));
  addToolButton(u"SpeedButton2"_s, tr("Add folder"),
                icon(u"folder-new"_s, QStyle::SP_FileDialogNewFolder),
                &BrowsePage::createNewFolder);
  addToolButton(u"SpeedButton4"_s, tr("Refresh"), icon(u"view-refresh"_s, QStyle::SP_BrowserReload),
                &BrowsePage::refreshList, QKeySequence(Qt::Key_F5));
  deleteButton_ = addToolButton(u"SpeedButton3"_s, tr("Delete"), deleteIcons_[0],
                                &BrowsePage::deleteSelectedFile, QKeySequence(Qt::Key_Delete));
  renameButton_ = addToolButton(u"SpeedButton5"_s, tr("Rename"),
                                icon(u"edit-rename"_s, QStyle::SP_FileDialogContentsView),
                                &BrowsePage::renameSelectedItem);
  addToolButton(u"SpeedButton6"_s, tr("View "),
                icon(u"view-list-icons"_s, QStyle::SP_FileDialogListView),
                &BrowsePage::showViewMenu);
  addToGalleryButton_ = addToolButton(
      u"SpeedButton7"_s, tr("Add to gallery"), icon(u"list-add"_s, QStyle::SP_ArrowForward),
      &BrowsePage::addSelectionToGallery, QKeySequence(Qt::Key_Insert));
  for (QToolButton* button : {deleteButton_, renameButton_, addToGalleryButton_})
    button->setEnabled(false);
}

void BrowsePage::setupViewMenu() {
  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(u"PopupMenu1"_s);
  auto* styles = new QActionGroup(viewMenu_);
  const auto addStyle = [&](const QString& name, const QString& caption,
                            ShellListView::ViewStyle style) {
    QAction* action = viewMenu_->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(style == fileList_->viewStyle());
    styles->addAction(action);
    // The list is laid out anew: the selected picture is shown again and its neighbours
    // read again, as after any change of the list.
    connect(action, &QAction::triggered, this, [this, style] {
      fileList_->setViewStyle(style);
      runOnceSoon(listChangePending_, &BrowsePage::listSelectionChanged);
    });
  };
  addStyle(u"pm0"_s, tr("Icons"), ShellListView::ViewStyle::Icons);
  addStyle(u"pm1"_s, tr("Small Icons"), ShellListView::ViewStyle::SmallIcons);
  addStyle(u"pm2"_s, tr("Report"), ShellListView::ViewStyle::Report);
  addStyle(u"pm3"_s, tr("List"), ShellListView::ViewStyle::List);
}

void BrowsePage::setupTree() {
  treeModel_ = new QFileSystemModel(this);
  treeModel_->setIconProvider(FileIconProvider());
  treeModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);  // folders, hidden ones left out
  treeModel_->setRootPath(u"/"_s);
  folderTree_->setModel(treeModel_);
  for (int column = 1; column < treeModel_->columnCount(); ++column)
    folderTree_->hideColumn(column);
  folderTree_->header()->hide();
  folderTree_->setIndentation(19);
  folderTree_->setRootIsDecorated(false);

  // The folder shown last time (or the pictures folder, or home), opened, before the tree's
  // handler is connected: the status bar starts empty.
  showFolder(BrowseStartFolder(LoadBrowseFolder()));
  treeFolder_ = fileList_->folder();
  folderTree_->expand(folderTree_->currentIndex());
  // The tree fills in as its folders are read, and each sort moves the rows: the selected
  // folder is kept in sight until the user scrolls or clicks in the tree.
  keepSelectedInSight_ = connect(treeModel_, &QAbstractItemModel::layoutChanged, this, [this] {
    folderTree_->scrollTo(folderTree_->currentIndex());
  });
  folderTree_->viewport()->installEventFilter(this);
  connect(folderTree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { RunCommand(window(), [this] { treeSelectionChanged(); }); });
}

bool BrowsePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == folderTree_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel))
    disconnect(keepSelectedInSight_);
  return QWidget::eventFilter(watched, event);
}

void BrowsePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (std::exchange(shownBefore_, true)) return;
  // Scrolling needs the tree's size, known once the page is laid out.
  QMetaObject::invokeMethod(
      this, [this] { folderTree_->scrollTo(folderTree_->currentIndex()); },
      Qt::QueuedConnection);
}

void BrowsePage::showFolder(const QString& requested) {
  // A folder gone since it was named (kept from last time, say) is no error: its nearest
  // parent is shown.
  const QString path = NearestExistingFolder(requested);
  const QModelIndex index = treeModel_->index(path);
  if (index.isValid()) {
    folderTree_->setCurrentIndex(index);
    folderTree_->scrollTo(index);
  }
  fileList_->setFolder(path);
}

void BrowsePage::treeSelectionChanged() {
  const QModelIndexList selected = folderTree_->selectionModel()->selectedIndexes();
  const QString path = selected.isEmpty() ? QString() : treeModel_->filePath(selected.first());
  // The selection model also reports the tree being sorted as it fills in.
  if (path == treeFolder_) return;
  treeFolder_ = path;
  emit statusTextChanged(0, path);
  if (!path.isEmpty()) fileList_->setFolder(path);
}

void BrowsePage::runOnceSoon(bool& pending, void (BrowsePage::*command)()) {
  if (std::exchange(pending, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this, &pending, command] {
        pending = false;
        RunCommand(window(), [&] { (this->*command)(); });
      },
      Qt::QueuedConnection);
}

void BrowsePage::listSelectionChanged() {
  // The buttons follow the selection first, so that a picture that cannot be shown leaves
  // them right.
  const bool selected = !fileList_->firstSelectedPath().isEmpty();
  deleteButton_->setIcon(deleteIcons_[selected ? 1 : 0]);
  for (QToolButton* button : {deleteButton_, renameButton_, addToGalleryButton_})
    button->setEnabled(selected);
  // With nothing selected, as after the selected file was deleted, the panel shows the
  // folder listed rather than a path that may be gone.
  if (!selected) emit statusTextChanged(0, fileList_->folder());
  showSelectedItem();
}

void BrowsePage::showSelectedItem() {
  const int row = fileList_->firstSelectedRow();
  if (row < 0) return;
  const QString path = fileList_->pathAt(row);
  if (!std::exchange(selectingOpenedFile_, false)) openedPath_.clear();
  emit statusTextChanged(0, path);
  // A picture is what "Add to gallery" and the run take for one, by its name.
  if (fileList_->isFolderAt(row) || !IsPictureName(ToPath(path))) {
    // The preview stays as it was, but panel 1 speaks of the selected item only.
    emit statusTextChanged(1, QString());
    if (!fileList_->isFolderAt(row)) previewNeedsClear_ = true;
    return;
  }
  previewNeedsClear_ = true;
  // A picture that cannot be read says so in the preview, as the worker finds out: a box
  // here would swallow the key presses that follow.
  const int direction = row < previewedRow_ ? -1 : 1;
  previewedRow_ = row;
  drawPreview(path, picturesAround(row, direction));
}

QList<PictureFile> BrowsePage::picturesAround(int row, int direction) const {
  // Two ahead, one behind; folders and other files between them are passed over, as far
  // as a few rows, so that a key press never walks a long list.
  constexpr int kAhead = 2;
  constexpr int kBehind = 1;
  constexpr int kRowsLookedAt = 8;
  QList<PictureFile> pictures;
  const auto collect = [&](int step, int wanted) {
    const int rows = fileList_->rowCount();
    for (int next = row + step, found = 0;
         found < wanted && next >= 0 && next < rows && qAbs(next - row) <= kRowsLookedAt;
         next += step) {
      if (fileList_->isFolderAt(next)) continue;
      const QString path = fileList_->pathAt(next);
      if (!IsPictureName(ToPath(path))) continue;
      pictures.append({path});
      ++found;
    }
  };
  collect(direction, kAhead);
  collect(-direction, kBehind);
  return pictures;
}

void BrowsePage::drawPreview(const QString& path, const QList<PictureFile>& readAhead) {
  if (std::exchange(previewNeedsClear_, false)) preview_->fillGray();
  if (IsPictureName(ToPath(path))) preview_->drawPicture({path}, readAhead);
}

void BrowsePage::pictureFailed(const QString& path, std::exception_ptr error) {
  emit statusTextChanged(1, tr("Not shown: %1").arg(FromUtf8(DescribeTranslated(error).text)));
  if (path != openedPath_) return;
  openedPath_.clear();  // one box for each time it is chosen, not again on a resize
  ShowError(window(), error);
}

void BrowsePage::forgetPreview() {
  preview_->fillGray();
  emit statusTextChanged(1, QString());
  previewNeedsClear_ = false;
  previewedRow_ = -1;
}

void BrowsePage::setSmoothPreview(bool smooth) {
  if (smooth == smoothPreview_) return;
  smoothPreview_ = smooth;
  preview_->setSmooth(smooth);
  runOnceSoon(rebuildPending_, &BrowsePage::rebuildPreview);
}

void BrowsePage::rebuildPreview() {
  preview_->rebuild();
  showSelectedItem();
}

namespace {

// "*.jpg *.JPG *.jpeg *.JPEG ...": every picture extension, in both cases, since the file
// dialog's filters tell them apart.
QString PictureFilePatterns() {
  QStringList patterns;
  for (const std::string_view extension : kPictureExtensions) {
    const QString lower = QString::fromLatin1(extension.data(), qsizetype(extension.size()));
    patterns << u"*."_s + lower << u"*."_s + lower.toUpper();
  }
  return patterns.join(u' ');
}

}  // namespace

void BrowsePage::openPictureFile() {
  const QString name = AskFileName(
      this, {FileNameRequest::Mode::Open,
             tr("Open"),
             QDir::homePath(),
             {AnyFileFilter(), tr("Pictures (%1)").arg(PictureFilePatterns())}});
  if (name.isEmpty()) return;  // cancelled
  // The list goes to the picture's folder and selects it, and the selection shows it, as
  // any selected picture, with its neighbours read ahead.
  showFolder(QFileInfo(name).absolutePath());
  openedPath_ = name;
  emit statusTextChanged(0, name);
  if (fileList_->selectPath(name)) {
    selectingOpenedFile_ = true;
    // Also when it was selected already, and the selection did not change.
    runOnceSoon(listChangePending_, &BrowsePage::listSelectionChanged);
    return;
  }
  // A file the list does not show (a hidden one): the preview alone.
  previewNeedsClear_ = true;
  drawPreview(name, {});
}

QString BrowsePage::newFolderParent() const {
  const QModelIndexList selected = folderTree_->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? fileList_->folder() : treeModel_->filePath(selected.first());
}

void BrowsePage::goUp() {
  fileList_->goUp();
  fileList_->refresh();
}

void BrowsePage::createNewFolder() {
  const QString folder = newFolderParent();
  const QString path = folder.endsWith(u'/') ? folder + u"New"_s : folder + u"/New"_s;
  if (!QFileInfo(path).isDir()) {
    std::error_code error;
    std::filesystem::create_directory(ToPath(path), error);
    // The text says nothing of why; the system's reason goes with it.
    if (error) throw LumoraError(ToUtf8(tr("Cannot be done")), ToPath(path), error.message());
  }
  fileList_->refresh();
}

void BrowsePage::refreshList() { fileList_->refresh(); }

void BrowsePage::deleteSelectedFile() {
  const QString path = fileList_->firstSelectedPath();
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  if (info.isDir()) {
    ShowInformation(this, tr("Folders are not deleted from here; nothing was deleted"));
    return;
  }
  if (!info.exists() && !info.isSymLink()) {
    fileList_->refresh();
    return;
  }
  switch (AskYesNoOrClose(this, QMessageBox::Critical, tr("Error"),
                          tr("Delete file %1?").arg(path))) {
    case QMessageBox::Yes: {
      // The list follows the deletion by itself.
      QFile file(path);
      if (!file.remove())
        throw LumoraError(ToUtf8(tr("Cannot delete file %1: %2").arg(path, file.errorString())),
                          ToPath(path));
      break;
    }
    case QMessageBox::No:
      break;
    default:  // closed without an answer
      fileList_->refresh();
      break;
  }
}

void BrowsePage::renameSelectedItem() { fileList_->editFirstSelectedName(); }

void BrowsePage::showViewMenu() { viewMenu_->popup(QCursor::pos()); }

void BrowsePage::addSelectionToGallery() {
  emit selectionAdded(AddToGallery(galleryList_, fileList_->selectedPaths(), fromFolders_));
}

}  // namespace lumora
