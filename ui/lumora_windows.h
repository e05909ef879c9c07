#pragma once
// The program's windows and the gallery list they share, created as the program starts:
// the main window with its two tool windows, the gallery-list window (shown) and the
// progress window (hidden). They live until the program ends; closing the gallery-list or
// the progress window only hides it, closing the main window ends the program.

#include <memory>

#include "gallery_list.h"

namespace lumora {

class GalleryListWindow;
class MainWindow;
class ProgressWindow;

class LumoraWindows {
 public:
  LumoraWindows();
  ~LumoraWindows();
  LumoraWindows(const LumoraWindows&) = delete;
  LumoraWindows& operator=(const LumoraWindows&) = delete;

  GalleryList& galleryList() { return galleryList_; }
  MainWindow& mainWindow() { return *mainWindow_; }
  GalleryListWindow& galleryListWindow();
  ProgressWindow& progressWindow();

 private:
  GalleryList galleryList_;  // declared first: the windows follow it until they are gone
  std::unique_ptr<MainWindow> mainWindow_;
};

}  // namespace lumora
