#include "lumora_windows.h"

#include "gallery_list_window.h"
#include "main_window.h"
#include "progress_window.h"

namespace lumora {

LumoraWindows::LumoraWindows()
    : form1_(std::make_unique<TForm1>(galleryList_)),
      form2_(std::make_unique<TForm2>(galleryList_, form1_.get())),
      form3_(std::make_unique<TForm3>(form1_.get())) {
  form1_->setGalleryListWindow(form2_.get());
  form1_->setProgressWindow(form3_.get());
  form1_->show();
  form2_->show();
}

LumoraWindows::~LumoraWindows() = default;

}  // namespace lumora
