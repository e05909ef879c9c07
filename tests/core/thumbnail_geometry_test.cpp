#include "thumbnail_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>

#include "test_support.h"

namespace lumora {

// GoogleTest finds PrintTo through the argument's namespace, so these stay in lumora, outside the
// unnamed namespace; failures then show readable numbers.
void PrintTo(const PictureRect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}
void PrintTo(const PictureSize& s, std::ostream* os) { *os << s.width << " x " << s.height; }

namespace {

using Shape = ThumbnailShape;

// `source` is the expected rectangle of `picture`, and `size` the expected thumbnail, which only
// Fit may make smaller than `box`.
struct LayoutCase {
  const char* what;
  PictureSize picture;
  PictureSize box;
  Shape shape;
  PictureRect source;
  PictureSize size;
};

// Fit of 400 x 300 in 100 x 100 gives a height of 300 * 100 / 400 = 75. The thin pictures would
// round to a side of 0 and are held at 1. At the largest sides a product such as 65500 * 65500 =
// 4'290'250'000 is more than a signed 32-bit number holds.
const LayoutCase kLayouts[] = {
    {"stretch keeps the whole 4:3 picture", {400, 300}, {100, 100}, Shape::Stretch, {0, 0, 400, 300}, {100, 100}},
    {"stretch keeps the whole 3:4 picture", {300, 400}, {200, 150}, Shape::Stretch, {0, 0, 300, 400}, {200, 150}},
    {"crop of 4:3 to a square cuts the sides", {400, 300}, {100, 100}, Shape::Crop, {50, 0, 300, 300}, {100, 100}},
    {"crop of 3:4 to a square cuts top and bottom", {300, 400}, {100, 100}, Shape::Crop, {0, 50, 300, 300}, {100, 100}},
    {"crop to the picture's own proportions takes it whole", {400, 300}, {200, 150}, Shape::Crop, {0, 0, 400, 300}, {200, 150}},
    // 300 * 150 / 200 = 225; 175 pixels cut: 87 above, 88 below.
    {"crop of 3:4 to 4:3, odd pixel cut at the bottom", {300, 400}, {200, 150}, Shape::Crop, {0, 87, 300, 225}, {200, 150}},
    {"crop of 4:3 to 3:4, odd pixel cut at the right", {400, 300}, {150, 200}, Shape::Crop, {87, 0, 225, 300}, {150, 200}},
    // 3 * 3 / 2 = 4.5 rounds up to 5.
    {"crop rounds a half up", {10, 3}, {3, 2}, Shape::Crop, {2, 0, 5, 3}, {3, 2}},
    {"crop of a thin line to a tall box keeps one pixel", {5000, 1}, {1, 100}, Shape::Crop, {2499, 0, 1, 1}, {1, 100}},
    {"crop of a small picture to a large box enlarges", {4, 3}, {300, 300}, Shape::Crop, {0, 0, 3, 3}, {300, 300}},
    {"fit of 4:3 fills the width", {400, 300}, {100, 100}, Shape::Fit, {0, 0, 400, 300}, {100, 75}},
    {"fit of 3:4 fills the height", {300, 400}, {100, 100}, Shape::Fit, {0, 0, 300, 400}, {75, 100}},
    {"fit of the box's proportions fills the box", {400, 300}, {200, 150}, Shape::Fit, {0, 0, 400, 300}, {200, 150}},
    {"fit of 1 x 5000 keeps one column", {1, 5000}, {100, 100}, Shape::Fit, {0, 0, 1, 5000}, {1, 100}},
    {"fit of 5000 x 1 keeps one row", {5000, 1}, {100, 100}, Shape::Fit, {0, 0, 5000, 1}, {100, 1}},
    // 2 * 5 / 4 = 2.5 rounds up to 3.
    {"fit rounds a half up", {4, 2}, {5, 5}, Shape::Fit, {0, 0, 4, 2}, {5, 3}},
    {"fit enlarges a small picture", {4, 3}, {100, 100}, Shape::Fit, {0, 0, 4, 3}, {100, 75}},
    {"fit at the largest sides", {65500, 1}, {65500, 65500}, Shape::Fit, {0, 0, 65500, 1}, {65500, 1}},
    {"crop at the largest sides", {65500, 65500}, {65500, 1}, Shape::Crop, {0, 32749, 65500, 1}, {65500, 1}},
};

TEST(ThumbnailGeometry, LaysOutEachShapeOnThePictureAsShown) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.what);
    const ThumbnailLayout layout = LayOutThumbnail(c.picture, c.box, c.shape);
    EXPECT_EQ(layout.source, c.source);
    EXPECT_EQ(layout.size, c.size);
  }
}

// The stored rectangle holds exactly the stored pixels of the shown one's, for a rectangle
// off the centre in both directions (so that a mirror or a turn the wrong way moves it).
TEST(ThumbnailGeometry, StoredLayoutHoldsThePixelsTheShownOneShows) {
  const PictureSize shown{9, 7};
  // The margins are 1 left, 5 right, 2 above and 1 below. For orientation 6, columns 1 to 3 and
  // rows 2 to 5 become stored rows 5 to 7 and columns 2 to 5, the rectangle {2, 5, 4 x 3}.
  const ThumbnailLayout layout{{1, 2, 3, 4}, {30, 20}};
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    std::set<std::pair<int, int>> wanted;
    for (int y = layout.source.y; y < layout.source.y + layout.source.height; ++y)
      for (int x = layout.source.x; x < layout.source.x + layout.source.width; ++x)
        wanted.insert(test::StoredPixel(orientation, x, y, shown.width, shown.height));
    const ThumbnailLayout stored = StoredLayout(layout, shown, orientation);
    std::set<std::pair<int, int>> got;
    for (int y = stored.source.y; y < stored.source.y + stored.source.height; ++y)
      for (int x = stored.source.x; x < stored.source.x + stored.source.width; ++x)
        got.insert({x, y});
    // Equal sets rule out both missing and extra pixels, whatever order the two walks take.
    EXPECT_EQ(got, wanted);
    // The sides 30 and 20 differ, so a swap made by only one of the two functions shows.
    EXPECT_EQ(stored.size, StoredSize(layout.size, orientation));
  }
}

// A view copy is never enlarged; its longest side is the limit, the other rounded half
// up and at least 1, and it is the same turned: StoredSize of the copy as shown is the copy
// of the picture as stored.
TEST(ThumbnailGeometry, ViewCopySizeShrinksTheLongestSideToTheLimitAndNeverEnlarges) {
  struct Case {
    PictureSize picture;
    int limit;
    PictureSize size;
  };
  for (const Case& c :
       {Case{{6000, 4000}, 2048, {2048, 1365}}, Case{{4000, 6000}, 2048, {1365, 2048}},
        Case{{3000, 3000}, 2048, {2048, 2048}}, Case{{2048, 1000}, 2048, {2048, 1000}},
        Case{{640, 480}, 2048, {640, 480}}, Case{{3, 2}, 2, {2, 1}},
        Case{{65500, 1}, 100, {100, 1}}, Case{{1001, 2}, 1000, {1000, 2}}}) {
    SCOPED_TRACE(testing::PrintToString(c.picture) + " at most " + std::to_string(c.limit));
    EXPECT_EQ(ViewCopySize(c.picture, c.limit), c.size);
    EXPECT_EQ(ViewCopySize(StoredSize(c.picture, 6), c.limit), StoredSize(c.size, 6));
    // A picture within the limit has no view copy at all.
    EXPECT_EQ(HasViewCopy(c.picture, c.limit), !(c.size == c.picture));
  }
  EXPECT_FALSE(HasViewCopy({6000, 4000}, 0));  // no view copies
}

}  // namespace
}  // namespace lumora
