#pragma once
// "Files added to gallery": the gallery list, Delete to remove the selected entries, and
// the two totals, refreshed by every click and key press in the list.

#include <QWidget>

#include "gallery_list.h"

class QEvent;
class QLabel;
class QListView;
class QStatusBar;

namespace lumora {

class GalleryListModel;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(TGalleryList& galleryList, QWidget* parent = nullptr);

  // 0: "Added files:...", 1: "Total size:...".
  QString statusText(int panel) const;

  // Delete removes the selected entries; every key then refreshes the totals.
  void ListBox1KeyDown(int key);
  void ListBox1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DeleteSelectedEntries();
  void ShowTotals();

  TGalleryList& galleryList_;
  GalleryListModel* model_;
  QListView* ListBox1;
  QLabel* Label1;
  QStatusBar* StatusBar1;
  QLabel* statusPanels_[2];
};

}  // namespace lumora
