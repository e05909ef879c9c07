// lumora-growth-bench: how the gallery list's operations grow with its length.
//   lumora-growth-bench [N...]        (default: 1000 10000 100000)
// For each N it makes a folder tree of N small JPEG-named files and times adding the folder
// to the gallery, counting the image entries, opening the gallery-list window, scrolling it
// to the end and back, and computing the totals. Runs with any Qt platform (offscreen too).

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QScrollBar>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gallery_list.h"
#include "gallery_list_window.h"
#include "gallery_totals.h"

namespace {

namespace fs = std::filesystem;

template <typename Action>
double Seconds(Action&& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// prefix, the decimal number, suffix. Appended rather than written "p" + std::to_string(i):
// gcc 12 warns falsely of overlapping copies (-Wrestrict) in that inlined operator+.
std::string NumberedName(const char* prefix, int number, const char* suffix = "") {
  std::string name(prefix);
  name += std::to_string(number);
  name += suffix;
  return name;
}

// N files of 1 KiB, 1000 to a sub-folder.
void MakeTree(const fs::path& root, int count) {
  const std::string kilobyte(1024, 'x');
  for (int i = 0; i < count; ++i) {
    const fs::path folder = root / NumberedName("f", i / 1000);
    if (i % 1000 == 0) fs::create_directories(folder);
    std::ofstream(folder / NumberedName("p", i, ".jpg"), std::ios::binary) << kilobyte;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 100000};

  std::printf("%8s %10s %10s %10s %10s %10s\n", "entries", "add_s", "count_s", "open_s",
              "scroll_s", "totals_s");
  for (const int count : sizes) {
    const fs::path root = fs::temp_directory_path() / NumberedName("lumora-growth-", count);
    fs::remove_all(root);
    MakeTree(root, count);

    lumora::GalleryList list;
    const double add = Seconds([&] {
      lumora::AddFolderToGallery(list, lumora::FolderPictures::Every, root.string() + "/");
    });
    std::size_t images = 0;
    const double countImages = Seconds([&] { images = lumora::CountGalleryImages(list); });

    lumora::GalleryListWindow window(list);
    const double open = Seconds([&] {
      window.show();
      QApplication::processEvents();
    });
    auto* view = window.findChild<QListView*>(QStringLiteral("ListBox1"));
    const double scroll = Seconds([&] {
      view->scrollToBottom();
      view->viewport()->repaint();
      view->scrollToTop();
      view->viewport()->repaint();
    });
    lumora::GalleryTotals totals;
    const double total = Seconds([&] { totals = lumora::UpdateGalleryTotals(list.Entries()); });

    std::printf("%8zu %10.4f %10.6f %10.4f %10.4f %10.4f   (%zu images, %s, %s)\n", list.Count(),
                add, countImages, open, scroll, total, images, totals.countText.c_str(),
                totals.sizeText.c_str());
    window.hide();
    fs::remove_all(root);
  }
  return 0;
}
