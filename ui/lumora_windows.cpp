/*
 * Creates and shows the main window, which owns the tool windows handed out here.
 */
#include "lumora_windows.h"

#include "gallery_list_window.h"
#include "main_window.h"

namespace lumora {

LumoraWindows::LumoraWindows() : mainWindow_(std::make_unique<MainWindow>(galleryList_)) {
  mainWindow_->show();
  galleryListWindow().show();
}

// Defaulted here because unique_ptr needs the complete MainWindow type to delete it.
LumoraWindows::~LumoraWindows() = default;

GalleryListWindow& LumoraWindows::galleryListWindow() { return mainWindow_->galleryListWindow(); }

ProgressWindow& LumoraWindows::progressWindow() { return mainWindow_->progressWindow(); }

}  // namespace lumora
