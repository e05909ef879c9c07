#pragma once
// The Browse page's file list: the folders and files of one folder, sorted
// (folders first, then files, in name order ignoring case), in one of four view styles.
// A picture's icon is its thumbnail (thumbnail_loader), made for the items in sight.
// Names are edited in place to rename; the list follows changes on disk by itself.
// Double click or Enter enters a folder or opens a file with the desktop's program for it,
// Backspace goes to the parent folder, F5 reads the folder again.

#include <QIcon>
#include <QStringList>
#include <QWidget>

class QAbstractFileIconProvider;
class QAbstractItemView;
class QFileSystemModel;
class QItemSelectionModel;
class QListView;
class QModelIndex;
class QStackedLayout;
class QTimer;
class QTreeView;

namespace lumora {

class FileListModel;
class ThumbnailLoader;

// The desktop's file icons, with the style's where the desktop has none. One provider for
// the program's life, so that it outlives every model that uses it.
QAbstractFileIconProvider* FileIconProvider();

class ShellListView : public QWidget {
  Q_OBJECT

 public:
  // Icons and small icons are arranged in rows from the top, the list in columns from the
  // left; the report has a row per item with its size, type and date.
  enum class ViewStyle { Icons, SmallIcons, Report, List };

  explicit ShellListView(QWidget* parent = nullptr);

  QString folder() const { return folder_; }
  void setFolder(const QString& path);
  // The list goes to the parent of its folder.
  void goUp();
  // Reads the folder again; the selection stays.
  void refresh();

  ViewStyle viewStyle() const { return viewStyle_; }
  void setViewStyle(ViewStyle style);
  // The view of the current style; both views share the model and the selection.
  QAbstractItemView* view() const;
  QFileSystemModel* model() const;
  QItemSelectionModel* selectionModel() const;

  // The path of the first selected item in list order; empty when nothing is selected.
  QString firstSelectedPath() const;
  // Its row in list order; -1 when nothing is selected.
  int firstSelectedRow() const;
  // The items listed, by row in list order.
  int rowCount() const;
  QString pathAt(int row) const;
  bool isFolderAt(int row) const;
  // The thumbnail drawn as the picture's icon, once it is ready; a null icon before, and for
  // anything but a picture.
  QIcon thumbnailAt(int row) const;
  // The paths of the selected items in list order.
  QStringList selectedPaths() const;
  // Starts editing the name of the first selected item.
  void editFirstSelectedName();
  // Selects the item at `path` alone and scrolls it into sight; false when the folder
  // listed does not show it.
  bool selectPath(const QString& path);

 signals:
  // The selection or the items changed (an item deleted or renamed, say), or the folder
  // was read again.
  void changed();
  // The user entered another folder from the list (double click, Enter, Backspace).
  void folderEntered(const QString& path);
  // The list shows another folder, however it came to (before `changed`).
  void folderChanged(const QString& path);
  // The Delete key was pressed in the list.
  void deletePressed();
  // The Insert key was pressed in the list: add the selection to the gallery.
  void insertPressed();
  // A name edited in place could not be given to the file; `text` says why.
  void renameFailed(const QString& text, const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setUpThumbnails();
  // Asks for the thumbnails of the pictures in sight, in place of those asked for before.
  void requestThumbnailsInSight();
  void activate(const QModelIndex& index);
  void showFolderInViews();
  QList<int> selectedRows() const;

  ThumbnailLoader* thumbnails_;
  FileListModel* model_;
  QListView* listView_;
  QTreeView* reportView_;
  QStackedLayout* stack_;
  QString folder_;
  ViewStyle viewStyle_ = ViewStyle::List;
  // Made after the views, so that it outlives them and the signals they give as they go.
  QTimer* thumbnailTimer_ = nullptr;
};

}  // namespace lumora
