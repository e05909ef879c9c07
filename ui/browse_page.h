#pragma once
// The "Browse" page: a folder tree and a file list of the file system with a tool bar of
// file commands, and the picture preview under them. Selected files and folders are added
// to the gallery list from here.

#include <QIcon>
#include <QList>
#include <QWidget>
#include <cstddef>
#include <exception>

#include "folder_pictures.h"
#include "gallery_list.h"

class QFileSystemModel;
class QMenu;
class QShowEvent;
class QToolBar;
class QToolButton;
class QTreeView;

namespace lumora {

class PreviewSurface;
class ShellListView;
struct PictureFile;

class BrowsePage : public QWidget {
  Q_OBJECT

 public:
  explicit BrowsePage(GalleryList& galleryList, QWidget* parent = nullptr);

  // The tree selects `path` and the list shows it; a folder that does not exist (any more)
  // is shown as its nearest parent that does.
  void showFolder(const QString& path);
  // The preview is drawn through the smooth thumbnails' filter, or sampled; the picture
  // shown is drawn again when this changes it.
  void setSmoothPreview(bool smooth);
  // Which pictures a folder gives "Add to gallery".
  void setFolderPictures(FolderPictures fromFolders) { fromFolders_ = fromFolders; }

 public slots:
  // "File" > "Open ...": previews a picture chosen in a dialog; panel 0 shows its path, and
  // the list its folder with the picture selected.
  void openPictureFile();

 signals:
  // Panel 0 of the main window's status bar shows paths, panel 1 the preview's scale.
  void statusTextChanged(int panel, const QString& text);
  // "Add to gallery" added the selection; its folders held `count` files that are not
  // pictures.
  void selectionAdded(std::size_t count);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private slots:
  // The tool bar, left to right.
  void goUp();                   // "Up ..."
  void createNewFolder();        // "Add folder"
  void refreshList();            // "Refresh"
  void deleteSelectedFile();     // "Delete"
  void renameSelectedItem();     // "Rename"
  void showViewMenu();           // "View "
  void addSelectionToGallery();  // "Add to gallery"

 private:
  void setupLayout();
  void setupToolBar();
  void setupViewMenu();
  void setupTree();
  // `key`, when given, is the key that does the same in the file list; the tooltip names it.
  QToolButton* addToolButton(const QString& name, const QString& hint, const QIcon& icon,
                             void (BrowsePage::*handler)(), const QKeySequence& key = {});

  void treeSelectionChanged();
  void listSelectionChanged();
  // The selected item's path to status panel 0 and, for a picture, its preview.
  void showSelectedItem();
  // A new gray preview surface of the preview area's size, then showSelectedItem.
  void rebuildPreview();
  // Runs `command` once the current event is done, once for a burst of requests.
  void runOnceSoon(bool& pending, void (BrowsePage::*command)());
  void drawPreview(const QString& path, const QList<PictureFile>& readAhead);
  // The pictures listed near `row` that a key press may show next: those in the direction
  // of travel first, then the one on the other side.
  QList<PictureFile> picturesAround(int row, int direction) const;
  // A picture that could not be shown: the preview says so, and status panel 1; the one
  // chosen with "Open ..." also in the error box.
  void pictureFailed(const QString& path, std::exception_ptr error);
  // Another folder is listed: the preview and status panel 1 no longer speak of a picture.
  void forgetPreview();
  // The folder "Add folder" creates "New" in: the tree's, else the list's.
  QString newFolderParent() const;

  GalleryList& galleryList_;
  QTreeView* folderTree_;
  QFileSystemModel* treeModel_;
  QToolBar* toolBar_;
  ShellListView* fileList_;
  PreviewSurface* preview_;
  QToolButton* deleteButton_;
  QToolButton* renameButton_;
  QToolButton* addToGalleryButton_;
  QMenu* viewMenu_;
  QIcon deleteIcons_[2];  // nothing selected, something selected
  QString treeFolder_;    // the folder selected in the tree, as last shown
  QMetaObject::Connection keepSelectedInSight_;
  bool shownBefore_ = false;
  bool listChangePending_ = false;
  bool rebuildPending_ = false;
  bool smoothPreview_ = false;
  FolderPictures fromFolders_ = FolderPictures::Every;
  // A file was looked at since the last preview: the next picture is drawn on gray.
  bool previewNeedsClear_ = false;
  int previewedRow_ = -1;  // the row of the picture previewed last: where the walk comes from
  QString openedPath_;     // the picture chosen with "Open ...", while it is the one shown
  bool selectingOpenedFile_ = false;  // the list's next selection is that picture's
};

}  // namespace lumora
