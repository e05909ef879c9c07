/*
 * Checks how a picture is scaled and centred in a preview area, using worked cases and a slow
 * reference search. FitScale gives a divisor in steps of a hundredth along with a status text, and
 * PreviewRect turns such a divisor into the picture's edges. The rectangle cases write their
 * divisors out, so they do not depend on what FitScale returns.
 */
#include "preview_fit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace lumora {
namespace {

// The divisor found the slow way: trying k = 101, 102, ... one by one.
double DivisorByTryingEveryStep(int W, int w, int H, int h) {
  // Starting at 101 gives even a picture that already fits 1.01. The loop ends because the
  // quotients sink below the area, so W and H must be at least 1.
  for (std::int64_t k = 101;; ++k) {
    // Dividing a whole k gives the same double as a literal such as 1.18, so results can be
    // compared exactly; adding 0.01 repeatedly would drift.
    const double c = static_cast<double>(k) / 100.0;
    if (W > w / c && H > h / c) return c;
  }
}

struct FitCase {
  const char* name;
  int W, w, H, h;
  double divisor;
  std::string status;
};

class FitScaleTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitScaleTest, FindsTheFirstDivisorThatFits) {
  const FitCase& c = GetParam();
  const PreviewFit fit = FitScale(c.W, c.w, c.H, c.h);
  EXPECT_EQ(fit.divisor, c.divisor);
  EXPECT_EQ(fit.statusText, c.status);
}

// The percentages are 100 / divisor, rounded, plus one: for Photo 100 / 1.18 = 84.7, which rounds
// to 85 and is told as 86%.
const FitCase kFitScaleCases[] = {
    // 480 / 1.17 = 410.3 is not below 410; 480 / 1.18 = 406.8 is.
    FitCase{"Photo", 600, 640, 410, 480, 1.18, "640x480 86%"},
    FitCase{"SmallPicture", 1000, 100, 400, 100, 1.01, "100x100 100%"},
    FitCase{"ExactlyTheArea", 640, 640, 480, 480, 1.01, "640x480 100%"},
    FitCase{"OnePixelWiderThanTheArea", 640, 641, 480, 480, 1.01, "641x480 100%"},
    FitCase{"EmptyPicture", 10, 0, 10, 0, 1.01, "0x0 100%"},
    // Fits no divisor up to 50: reduced by 100.01, and told like any other picture.
    FitCase{"VeryLongPicture", 100, 10000, 400, 100, 100.01, "10000x100 2%"},
    FitCase{"LastOfTheOldRange", 100, 4999, 400, 100, 50.0, "4999x100 3%"},
    // 100 / 8 = 12.5 rounds to the even 12.
    FitCase{"HalfRoundsToEven", 100, 799, 100, 10, 8.0, "799x10 13%"},
    // An area with no width or no height is taken as one pixel that way.
    FitCase{"NoWidth", 0, 640, 480, 480, 640.01, "640x480 1%"},
    FitCase{"NegativeHeight", 100, 10, -5, 10, 10.01, "10x10 11%"},
};

INSTANTIATE_TEST_SUITE_P(Pictures, FitScaleTest, testing::ValuesIn(kFitScaleCases),
                         [](const testing::TestParamInfo<FitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FitScale, AgreesWithTryingEveryStep) {
  const int areas[] = {1, 2, 3, 16, 99, 100, 101, 410, 600, 1000, 1920};
  const int pictures[] = {0, 1, 2, 7, 99, 100, 101, 117, 480, 640, 4999, 5000, 5001, 10000, 65535};
  for (const int W : areas)
    for (const int H : {1, 100, 410})
      for (const int w : pictures)
        for (const int h : {0, 1, 100, 480, 6000}) {
          SCOPED_TRACE(testing::Message() << W << "x" << H << " area, " << w << "x" << h);
          EXPECT_EQ(FitScale(W, w, H, h).divisor, DivisorByTryingEveryStep(W, w, H, h));
        }
}

TEST(FitScale, EndsForTheLargestPictureInTheSmallestArea) {
  const PreviewFit fit = FitScale(1, INT_MAX, 0, INT_MAX);
  EXPECT_GT(1, INT_MAX / fit.divisor);
  EXPECT_LT(fit.divisor, INT_MAX + 0.02);
  EXPECT_EQ(fit.statusText, "2147483647x2147483647 1%");
}

// Sizes come as width, height here, while FitCase pairs W with w; all are int, so a mix-up
// compiles.
struct RectCase {
  const char* name;
  int W, H, w, h;
  double c;
  PreviewRectangle expected;
};

class PreviewRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(PreviewRectTest, CentresThePicture) {
  const RectCase& c = GetParam();
  const PreviewRectangle r = PreviewRect(c.W, c.H, c.w, c.h, c.c);
  EXPECT_EQ(r, c.expected) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

// Each edge is rounded by itself. For Photo 640 / 1.18 = 542.4, so left is (600 - 542.4) / 2 =
// 28.8, rounded to 29, and right is 571.2, rounded to 571.
const RectCase kPreviewRectCases[] = {
    // w / d = 49.505.
    RectCase{"SmallPicture", 1000, 400, 100, 100, 1.01, {450, 150, 550, 250}},
    RectCase{"Photo", 600, 410, 640, 480, 1.18, {29, 2, 571, 408}},
    RectCase{"ExactlyTheArea", 640, 480, 640, 480, 1.01, {3, 2, 637, 478}},
    RectCase{"VeryLongPicture", 100, 400, 10000, 100, 100.01, {0, 200, 100, 200}},
    // 4.5 and 6.5 round down to the even neighbour, 3.5 and 5.5 up.
    RectCase{"HalvesToEven", 10, 10, 1, 3, 1.0, {4, 4, 6, 6}},
    RectCase{"NoArea", 0, 0, 640, 480, 640.01, {0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Pictures, PreviewRectTest, testing::ValuesIn(kPreviewRectCases),
                         [](const testing::TestParamInfo<RectCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PreviewRect, ClampsWhatIntCannotHold) {
  // A zero divisor makes the scaled size infinite, and converting a double beyond int's range is
  // undefined, so clamping has to come before the conversion.
  const PreviewRectangle r = PreviewRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0.0);
  EXPECT_EQ(r.left, INT_MIN);
  EXPECT_EQ(r.right, INT_MAX);
}

}  // namespace
}  // namespace lumora
