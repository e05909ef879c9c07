#include "picture_names.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

struct NameCase {
  std::string path;
  bool picture;
};

class PictureNames : public testing::TestWithParam<NameCase> {};

TEST_P(PictureNames, AreToldByTheExtensionOfTheLastPart) {
  EXPECT_EQ(IsPictureName(GetParam().path), GetParam().picture) << "'" << GetParam().path << "'";
}

INSTANTIATE_TEST_SUITE_P(EveryExtensionInAnyCase, PictureNames,
                         testing::Values(NameCase{"a.jpg", true}, NameCase{"/P/IMG_01.JPG", true},
                                         NameCase{"a.jpeg", true}, NameCase{"a.JPEG", true},
                                         NameCase{"a.Jpe", true}, NameCase{"a.jfif", true},
                                         NameCase{"IMG_0001.HEIC", true}, NameCase{"a.heif", true},
                                         NameCase{"a.avif", true}, NameCase{"Screenshot.PNG", true},
                                         NameCase{"scan.tif", true}, NameCase{"scan.TIFF", true},
                                         NameCase{"a.webp", true}, NameCase{"x.Bmp", true},
                                         NameCase{"/x/\xc5\xa1.jpg", true},
                                         NameCase{"holiday.2026.png", true},
                                         NameCase{"/x.txt/a.png", true}));

// The extension is what follows the last dot of the last part, whole: no three letters at the
// end without their dot, no dot in a folder's name, no picture named before another extension.
INSTANTIATE_TEST_SUITE_P(
    NearMisses, PictureNames,
    testing::Values(NameCase{"", false}, NameCase{"a", false}, NameCase{".", false},
                    NameCase{"jpg", false}, NameCase{"photojpg", false},
                    NameCase{"/x/README", false}, NameCase{"a.gif", false},
                    NameCase{"a.txt", false}, NameCase{"a.jpeg.txt", false},
                    NameCase{"a.jpg.", false}, NameCase{"a.", false}, NameCase{"a.jpg ", false},
                    NameCase{"a.jpgg", false}, NameCase{"a.pg", false}, NameCase{"a.jp", false},
                    NameCase{"a.tiff2", false}, NameCase{"/photos.jpg/", false},
                    NameCase{"/photos.jpg/notes", false}, NameCase{"/x/a.jp\xc4\x9b", false},
                    NameCase{"a.J\xc3\x8bPG", false}));

// A hidden file named for its extension alone is a picture's name, as the "*.JPG" mask of
// folders always took it; a name that is only the extension, without its dot, is not.
INSTANTIATE_TEST_SUITE_P(HiddenNames, PictureNames,
                         testing::Values(NameCase{".jpg", true}, NameCase{"/x/.HEIC", true},
                                         NameCase{"/x/.d.jpeg", true},
                                         NameCase{"/x/.hidden", false}));

}  // namespace
}  // namespace lumora
