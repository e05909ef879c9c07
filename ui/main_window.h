#pragma once
// The main window "Lumora": the menu bar, the three pages in their tabs and the status bar.
// It holds no page logic: it makes its two tool windows and the pages, gives each page what
// it needs through its constructor, and wires them to the menu.
//
// The gallery-list window and the progress window are tool windows owned by this one: they
// stay above it, so that a click in the main window hides neither "Cancel" nor what "Add to
// gallery" did. They are destroyed before the main window's own widgets, which then have no
// child windows left to delete.

#include <QMainWindow>
#include <cstddef>
#include <memory>

#include "gallery_list.h"
#include "preferences.h"

class QAction;
class QCloseEvent;
class QLabel;
class QTabWidget;

namespace lumora {

class BrowsePage;
class EditPage;
class GalleryListWindow;
class GeneratePage;
class ProgressWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kStatusPanels = 3;
  static constexpr int kPathPanel = 0;

  explicit MainWindow(GalleryList& galleryList, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Panel 0 shows paths, panel 1 the preview's size and scale; panel 2 stays empty.
  void setStatusText(int panel, const QString& text);
  // The whole text, also where the panel shows it cut short.
  QString statusText(int panel) const;
  // Says at the right of the status bar how many files the latest addition to the gallery
  // list ("Add to gallery", a drop, the command line) passed over as not pictures; nothing
  // when it passed over none. It stays until the next addition.
  void showPassedOver(std::size_t count);
  QString passedOverText() const;

  // "Files added to gallery" and the run's "Creating Gallery".
  GalleryListWindow& galleryListWindow() { return *galleryListWindow_; }
  ProgressWindow& progressWindow() { return *progressWindow_; }

  BrowsePage& browsePage() { return *browsePage_; }
  EditPage& editPage() { return *editPage_; }
  GeneratePage& generatePage() { return *generatePage_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private slots:
  // "Exit": ends the program, cancelling a run in progress.
  void exitProgram();
  // "Files added to gallery": shows that window and gives it the focus.
  void showGalleryListWindow();
  // "Prefereneces ...": the dialog; OK stores what it shows and the next run follows it.
  void showPreferences();
  // "About": the program's and its libraries' versions, in a box that blocks nothing.
  void showAbout();

 private:
  void setupPages(GalleryList& galleryList);
  void setupMenu();
  void setupStatusBar();
  QAction* addAction(QMenu* menu, const QString& name, const QString& text,
                     const QKeySequence& shortcut = {});
  void addSeparator(QMenu* menu, const QString& name);
  // The preferences the pages follow from now on: the runs and the Browse preview.
  void applyPreferences(const Preferences& preferences);

  std::unique_ptr<GalleryListWindow> galleryListWindow_;
  std::unique_ptr<ProgressWindow> progressWindow_;
  QTabWidget* pageTabs_;
  BrowsePage* browsePage_;
  EditPage* editPage_;
  GeneratePage* generatePage_;
  static constexpr int kPathIndent = 3;  // pixels between the path and the panel's frame

  QLabel* statusPanels_[kStatusPanels];
  QString statusTexts_[kStatusPanels];
  QLabel* passedOverNote_;
};

}  // namespace lumora
