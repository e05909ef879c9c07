#pragma once
// The program's three windows and the gallery list they share, created as the program
// starts: the main window Form1, the gallery-list window Form2 (shown) and the progress
// window Form3 (hidden), in that order. They live until the program ends; closing Form2 or
// Form3 only hides them, closing Form1 ends the program.
//
// Form2 and Form3 are tool windows owned by Form1: they stay above it, so that a click in
// the main window hides neither "Cancel" nor what "Add to gallery" did. They are destroyed
// before Form1, which then has no child windows left to delete.

#include <memory>

#include "gallery_list.h"

namespace lumora {

class TForm1;
class TForm2;
class TForm3;

class LumoraWindows {
 public:
  LumoraWindows();
  ~LumoraWindows();
  LumoraWindows(const LumoraWindows&) = delete;
  LumoraWindows& operator=(const LumoraWindows&) = delete;

  GalleryList& galleryList() { return galleryList_; }
  TForm1& form1() { return *form1_; }
  TForm2& form2() { return *form2_; }
  TForm3& form3() { return *form3_; }

 private:
  GalleryList galleryList_;  // declared first: the windows follow it until they are gone
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
};

}  // namespace lumora
