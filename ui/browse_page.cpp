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

#include "error_box.h"
#include "errors.h"
#include "gallery_additions.h"
#include "picture_format.h"
#include "preview_surface.h"
#include "prompts.h"
#include "qt_text.h"
#include "shell_list_view.h"

using namespace Qt::StringLiterals;

namespace lumora {

// +--------------------------------------------------------------------+
// | Panel1                                                             |
// |  ShellTreeView1 | Splitter1 | Panel2: ToolBar1 (SpeedButton1..7)   |
// |                 |           |         Splitter3 (disabled)         |
// |                 |           |         ShellListView1               |
// +----------------------------- Splitter2 ----------------------------+
// | Image1: the preview                                                |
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
  connect(ShellListView1, &ShellListView::changed, this,
          [this] { RunOnceSoon(listChangePending_, &BrowsePage::ShellListView1Change); });
  connect(Image1, &PreviewSurface::resized, this,
          [this] { RunOnceSoon(rebuildPending_, &BrowsePage::RebuildPreview); });
  connect(ShellListView1, &ShellListView::folderEntered, this, &BrowsePage::ShowFolder);
  connect(ShellListView1, &ShellListView::deletePressed, this, [this] {
    if (SpeedButton3->isEnabled()) SpeedButton3->click();
  });
  connect(ShellListView1, &ShellListView::insertPressed, this, [this] {
    if (SpeedButton7->isEnabled()) SpeedButton7->click();
  });
  connect(ShellListView1, &ShellListView::renameFailed, this,
          [this](const QString& text, const QString& path) {
            ShowError(window(), std::make_exception_ptr(LumoraError(ToUtf8(text), ToPath(path))));
          });
  connect(Image1, &PreviewSurface::pictureDrawn, this,
          [this](const QString& text) { emit statusTextChanged(1, text); });
  connect(Image1, &PreviewSurface::drawFailed, this,
          [this](std::exception_ptr error) { ShowError(window(), error); });
}

void BrowsePage::setupLayout() {
  Splitter2 = new QSplitter(Qt::Vertical, this);
  Splitter2->setObjectName(u"Splitter2"_s);
  Splitter2->setHandleWidth(4);
  Splitter2->setChildrenCollapsible(false);

  Panel1 = new QWidget(Splitter2);
  Panel1->setObjectName(u"Panel1"_s);
  Panel1->setMinimumHeight(100);
  Splitter1 = new QSplitter(Qt::Horizontal, Panel1);
  Splitter1->setObjectName(u"Splitter1"_s);
  Splitter1->setHandleWidth(4);
  Splitter1->setChildrenCollapsible(false);
  auto* panel1Layout = new QHBoxLayout(Panel1);
  panel1Layout->setContentsMargins(0, 0, 0, 0);
  panel1Layout->addWidget(Splitter1);

  ShellTreeView1 = new QTreeView(Splitter1);
  ShellTreeView1->setObjectName(u"ShellTreeView1"_s);
  Panel2 = new QWidget(Splitter1);
  Panel2->setObjectName(u"Panel2"_s);
  ToolBar1 = new QToolBar(Panel2);
  ToolBar1->setObjectName(u"ToolBar1"_s);
  ToolBar1->setFixedHeight(29);
  ToolBar1->setIconSize(QSize(16, 16));
  // A bar between the tool bar and the list that never moves.
  Splitter3 = new QSplitter(Qt::Vertical, Panel2);
  Splitter3->setObjectName(u"Splitter3"_s);
  Splitter3->setFixedHeight(2);
  Splitter3->setEnabled(false);
  ShellListView1 = new ShellListView(Panel2);
  auto* panel2Layout = new QVBoxLayout(Panel2);
  panel2Layout->setContentsMargins(0, 0, 0, 0);
  panel2Layout->setSpacing(0);
  panel2Layout->addWidget(ToolBar1);
  panel2Layout->addWidget(Splitter3);
  panel2Layout->addWidget(ShellListView1, 1);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({286, 700});

  Image1 = new PreviewSurface(Splitter2);
  Splitter2->setStretchFactor(1, 1);
  Splitter2->setSizes({173, 450});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Splitter2);
}

QToolButton* BrowsePage::addToolButton(const QString& name, const QString& hint, const QIcon& icon,
                                       void (BrowsePage::*handler)()) {
  auto* button = new QToolButton(ToolBar1);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setIcon(icon);
  button->setAutoRaise(true);
  button->setFixedHeight(21);
  button->setFocusPolicy(Qt::TabFocus);  // reachable from the keyboard, not taken by a click
  button->setAccessibleName(hint.trimmed());
  connect(button, &QToolButton::clicked, this, Guarded(this, handler));
  ToolBar1->addWidget(button);
  return button;
}

void BrowsePage::setupToolBar() {
  const auto icon = [this](const QString& themeName, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(themeName, style()->standardIcon(fallback));
  };
  deleteIcons_[0] = icon(u"user-trash"_s, QStyle::SP_TrashIcon);
  deleteIcons_[1] = icon(u"edit-delete"_s, QStyle::SP_DialogDiscardButton);
  SpeedButton1 =
      addToolButton(u"SpeedButton1"_s, u"Up ..."_s, icon(u"go-up"_s, QStyle::SP_FileDialogToParent),
                    &BrowsePage::SpeedButton1Click);
  SpeedButton2 = addToolButton(u"SpeedButton2"_s, u"Add folder"_s,
                               icon(u"folder-new"_s, QStyle::SP_FileDialogNewFolder),
                               &BrowsePage::SpeedButton2Click);
  SpeedButton4 = addToolButton(u"SpeedButton4"_s, u"Refresh"_s,
                               icon(u"view-refresh"_s, QStyle::SP_BrowserReload),
                               &BrowsePage::SpeedButton4Click);
  SpeedButton3 = addToolButton(u"SpeedButton3"_s, u"Delete"_s, deleteIcons_[0],
                               &BrowsePage::SpeedButton3Click);
  SpeedButton5 = addToolButton(u"SpeedButton5"_s, u"Rename"_s,
                               icon(u"edit-rename"_s, QStyle::SP_FileDialogContentsView),
                               &BrowsePage::SpeedButton5Click);
  SpeedButton6 = addToolButton(u"SpeedButton6"_s, u"View "_s,
                               icon(u"view-list-icons"_s, QStyle::SP_FileDialogListView),
                               &BrowsePage::SpeedButton6Click);
  SpeedButton7 =
      addToolButton(u"SpeedButton7"_s, u"Add to gallery"_s,  // also the Insert key in the list
                    icon(u"list-add"_s, QStyle::SP_ArrowForward), &BrowsePage::SpeedButton7Click);
  for (QToolButton* button : {SpeedButton3, SpeedButton5, SpeedButton7}) button->setEnabled(false);
}

void BrowsePage::setupViewMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(u"PopupMenu1"_s);
  auto* styles = new QActionGroup(PopupMenu1);
  const auto addStyle = [&](const QString& name, const QString& caption,
                            ShellListView::ViewStyle style) {
    QAction* action = PopupMenu1->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(style == ShellListView1->viewStyle());
    styles->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, style] { ShellListView1->SetViewStyle(style); });
  };
  addStyle(u"pm0"_s, u"Icons"_s, ShellListView::ViewStyle::Icons);
  addStyle(u"pm1"_s, u"Small Icons"_s, ShellListView::ViewStyle::SmallIcons);
  addStyle(u"pm2"_s, u"Report"_s, ShellListView::ViewStyle::Report);
  addStyle(u"pm3"_s, u"List"_s, ShellListView::ViewStyle::List);
}

void BrowsePage::setupTree() {
  treeModel_ = new QFileSystemModel(this);
  treeModel_->setIconProvider(FileIconProvider());
  treeModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);  // folders, hidden ones left out
  treeModel_->setRootPath(u"/"_s);
  ShellTreeView1->setModel(treeModel_);
  for (int column = 1; column < treeModel_->columnCount(); ++column)
    ShellTreeView1->hideColumn(column);
  ShellTreeView1->header()->hide();
  ShellTreeView1->setIndentation(19);
  ShellTreeView1->setRootIsDecorated(false);

  // The home folder, opened, before the tree's handler is connected: the status bar starts
  // empty.
  ShowFolder(QDir::homePath());
  treeFolder_ = QDir::homePath();
  ShellTreeView1->expand(ShellTreeView1->currentIndex());
  // The tree fills in as its folders are read, and each sort moves the rows: the selected
  // folder is kept in sight until the user scrolls or clicks in the tree.
  keepSelectedInSight_ = connect(treeModel_, &QAbstractItemModel::layoutChanged, this, [this] {
    ShellTreeView1->scrollTo(ShellTreeView1->currentIndex());
  });
  ShellTreeView1->viewport()->installEventFilter(this);
  connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { RunCommand(window(), [this] { ShellTreeView1Change(); }); });
}

bool BrowsePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ShellTreeView1->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel))
    disconnect(keepSelectedInSight_);
  return QWidget::eventFilter(watched, event);
}

void BrowsePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (std::exchange(shownBefore_, true)) return;
  // Scrolling needs the tree's size, known once the page is laid out.
  QMetaObject::invokeMethod(
      this, [this] { ShellTreeView1->scrollTo(ShellTreeView1->currentIndex()); },
      Qt::QueuedConnection);
}

void BrowsePage::ShowFolder(const QString& path) {
  const QModelIndex index = treeModel_->index(path);
  if (index.isValid()) {
    ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->scrollTo(index);
  }
  ShellListView1->SetFolder(path);
}

void BrowsePage::ShellTreeView1Change() {
  const QModelIndexList selected = ShellTreeView1->selectionModel()->selectedIndexes();
  const QString path = selected.isEmpty() ? QString() : treeModel_->filePath(selected.first());
  // The selection model also reports the tree being sorted as it fills in.
  if (path == treeFolder_) return;
  treeFolder_ = path;
  emit statusTextChanged(0, path);
  if (!path.isEmpty()) ShellListView1->SetFolder(path);
}

void BrowsePage::RunOnceSoon(bool& pending, void (BrowsePage::*command)()) {
  if (std::exchange(pending, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this, &pending, command] {
        pending = false;
        RunCommand(window(), [&] { (this->*command)(); });
      },
      Qt::QueuedConnection);
}

void BrowsePage::ShellListView1Change() {
  // The buttons follow the selection first, so that a picture that cannot be shown leaves
  // them right.
  const bool selected = !ShellListView1->FirstSelectedPath().isEmpty();
  SpeedButton3->setIcon(deleteIcons_[selected ? 1 : 0]);
  for (QToolButton* button : {SpeedButton3, SpeedButton5, SpeedButton7})
    button->setEnabled(selected);
  // With nothing selected, as after the selected file was deleted, the panel shows the
  // folder listed rather than a path that may be gone.
  if (!selected) emit statusTextChanged(0, ShellListView1->folder());
  ShowSelectedItem();
}

void BrowsePage::ShowSelectedItem() {
  const QString path = ShellListView1->FirstSelectedPath();
  if (path.isEmpty()) return;
  emit statusTextChanged(0, path);
  if (QFileInfo(path).isDir()) return;
  const PictureFormat format = PictureFormatOf(ToPath(path));
  previewNeedsClear_ = true;  // whatever the file is: a picture or not
  if (format == PictureFormat::Other) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw LumoraError(ToUtf8(u"Cannot open file "_s + path), ToPath(path),
                      ToUtf8(file.errorString()));
  file.close();
  DrawPreview(path, format);
}

void BrowsePage::DrawPreview(const QString& path, PictureFormat format) {
  if (std::exchange(previewNeedsClear_, false)) Image1->FillGray();
  if (format != PictureFormat::Other) Image1->DrawPicture(path, format);
}

void BrowsePage::RebuildPreview() {
  Image1->Rebuild();
  ShowSelectedItem();
}

void BrowsePage::OpenPictureFile() {
  const QString name = AskFileName(
      this, {FileNameRequest::Mode::Open,
             u"Open"_s,
             QDir::homePath(),
             {AnyFileFilter(), u"Pictures (*.jpg *.JPG *.bmp *.BMP)"_s}});
  if (name.isEmpty()) return;  // cancelled
  emit statusTextChanged(0, name);
  previewNeedsClear_ = true;
  DrawPreview(name, PictureFormatOf(ToPath(name)));
}

QString BrowsePage::TargetFolder() const {
  const QModelIndexList selected = ShellTreeView1->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? ShellListView1->folder() : treeModel_->filePath(selected.first());
}

void BrowsePage::SpeedButton1Click() {
  ShellListView1->GoUp();
  ShellListView1->Refresh();
}

void BrowsePage::SpeedButton2Click() {
  const QString folder = TargetFolder();
  const QString path = folder.endsWith(u'/') ? folder + u"New"_s : folder + u"/New"_s;
  if (!QFileInfo(path).isDir()) {
    std::error_code error;
    std::filesystem::create_directory(ToPath(path), error);
    // The text says nothing of why; the system's reason goes with it.
    if (error) throw LumoraError("Cannot be done", ToPath(path), error.message());
  }
  ShellListView1->Refresh();
}

void BrowsePage::SpeedButton4Click() { ShellListView1->Refresh(); }

void BrowsePage::SpeedButton3Click() {
  const QString path = ShellListView1->FirstSelectedPath();
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  if (info.isDir()) {
    ShowInformation(this, u"Folders are not deleted from here; nothing was deleted"_s);
    return;
  }
  if (!info.exists() && !info.isSymLink()) {
    ShellListView1->Refresh();
    return;
  }
  switch (
      AskYesNoOrClose(this, QMessageBox::Critical, u"Error"_s, u"Delete file "_s + path + u'?')) {
    case QMessageBox::Yes: {
      // The list follows the deletion by itself.
      QFile file(path);
      if (!file.remove())
        throw LumoraError(ToUtf8(u"Cannot delete file "_s + path + u": "_s + file.errorString()),
                          ToPath(path));
      break;
    }
    case QMessageBox::No:
      break;
    default:  // closed without an answer
      ShellListView1->Refresh();
      break;
  }
}

void BrowsePage::SpeedButton5Click() { ShellListView1->EditFirstSelectedName(); }

void BrowsePage::SpeedButton6Click() { PopupMenu1->popup(QCursor::pos()); }

void BrowsePage::SpeedButton7Click() {
  AddToGallery(galleryList_, ShellListView1->SelectedPaths());
}

}  // namespace lumora
