#pragma once
// The "Browse" page: a folder tree and a file list of the file system with a tool bar of
// file commands, and the picture preview under them. Selected files and folders are added
// to the gallery list from here.

#include <QIcon>
#include <QWidget>

#include "gallery_list.h"
#include "picture_format.h"

class QAction;
class QFileSystemModel;
class QMenu;
class QShowEvent;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeView;

namespace lumora {

class PreviewSurface;
class ShellListView;

class BrowsePage : public QWidget {
  Q_OBJECT

 public:
  explicit BrowsePage(GalleryList& galleryList, QWidget* parent = nullptr);

  // The tree selects `path` and the list shows it.
  void ShowFolder(const QString& path);

  // The selected item's path to status panel 0 and, for a picture, its preview.
  void ShowSelectedItem();
  // A new gray preview surface of the preview area's size, then ShowSelectedItem.
  void RebuildPreview();
  // "File" > "Open ...": previews a picture chosen in a dialog; panel 0 shows its path.
  void OpenPictureFile();

  // The tool bar, left to right.
  void SpeedButton1Click();  // "Up ..."
  void SpeedButton2Click();  // "Add folder"
  void SpeedButton4Click();  // "Refresh"
  void SpeedButton3Click();  // "Delete"
  void SpeedButton5Click();  // "Rename"
  void SpeedButton6Click();  // "View "
  void SpeedButton7Click();  // "Add to gallery"

 signals:
  // Panel 0 of the main window's status bar shows paths, panel 1 the preview's scale.
  void statusTextChanged(int panel, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void setupLayout();
  void setupToolBar();
  void setupViewMenu();
  void setupTree();
  QToolButton* addToolButton(const QString& name, const QString& hint, const QIcon& icon,
                             void (BrowsePage::*handler)());

  void ShellTreeView1Change();
  void ShellListView1Change();
  // Runs `command` once the current event is done, once for a burst of requests.
  void RunOnceSoon(bool& pending, void (BrowsePage::*command)());
  void DrawPreview(const QString& path, PictureFormat format);
  // The folder "Add folder" creates "New" in: the tree's, else the list's.
  QString TargetFolder() const;

  GalleryList& galleryList_;
  QSplitter* Splitter2;
  QWidget* Panel1;
  QSplitter* Splitter1;
  QTreeView* ShellTreeView1;
  QFileSystemModel* treeModel_;
  QWidget* Panel2;
  QToolBar* ToolBar1;
  QSplitter* Splitter3;
  ShellListView* ShellListView1;
  PreviewSurface* Image1;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton7;
  QMenu* PopupMenu1;
  QIcon deleteIcons_[2];  // nothing selected, something selected
  QString treeFolder_;    // the folder selected in the tree, as last shown
  QMetaObject::Connection keepSelectedInSight_;
  bool shownBefore_ = false;
  bool listChangePending_ = false;
  bool rebuildPending_ = false;
  // A file was looked at since the last preview: the next picture is drawn on gray.
  bool previewNeedsClear_ = false;
};

}  // namespace lumora
