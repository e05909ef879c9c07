#pragma once
// The main window "Lumora": the menu bar, the three pages in TabbedNotebook1 and the
// status bar. It holds no page logic; it creates the pages and wires them to the menu.

#include <QMainWindow>

#include "gallery_list.h"

class QAction;
class QCloseEvent;
class QLabel;
class QTabWidget;

namespace lumora {

class BrowsePage;
class EditPage;
class GeneratePage;
class TForm3;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kStatusPanels = 3;
  static constexpr int kPathPanel = 0;

  explicit TForm1(GalleryList& galleryList, QWidget* parent = nullptr);

  // Panel 0 shows paths, panel 1 the preview's size and scale; panel 2 stays empty.
  void setStatusText(int panel, const QString& text);
  // The whole text, also where the panel shows it cut short.
  QString statusText(int panel) const;

  // The windows created after this one: "Files added to gallery" and the run's progress.
  void setGalleryListWindow(QWidget* galleryListWindow);
  void setProgressWindow(TForm3* progressWindow);

  BrowsePage& browsePage() { return *browsePage_; }
  EditPage& editPage() { return *editPage_; }
  GeneratePage& generatePage() { return *generatePage_; }

  // "Exit": ends the program, cancelling a run in progress.
  void Skoncit1Click();
  // "Files added to gallery": shows that window and gives it the focus.
  void Filesaddedtogallery1Click();
  // "About".
  void OPrograme1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void setupPages(GalleryList& galleryList);
  void setupMenu();
  void setupStatusBar();
  QAction* addAction(QMenu* menu, const QString& name, const QString& text,
                     const QKeySequence& shortcut = {});
  void addSeparator(QMenu* menu, const QString& name);

  QTabWidget* TabbedNotebook1;
  BrowsePage* browsePage_;
  EditPage* editPage_;
  GeneratePage* generatePage_;
  static constexpr int kPathIndent = 3;  // pixels between the path and the panel's frame

  QLabel* statusPanels_[kStatusPanels];
  QString statusTexts_[kStatusPanels];
  QWidget* galleryListWindow_ = nullptr;
};

}  // namespace lumora
