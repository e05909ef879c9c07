#pragma once
// How the Browse page's preview fits a picture into its area: the divisor the picture is
// drawn reduced by, the status text that reports it, and the centred rectangle to draw into.
// Pure arithmetic; the drawing itself is the preview's.

#include <string>

namespace lumora {

struct PreviewFit {
  double divisor = 1.01;   // c: the picture is drawn at 1/c of its size
  std::string statusText;  // picture width "x" height, a blank, the scale in percent: "640x480 86%"
};

// The divisor for a picture of w x h pixels in an area of W x H pixels (mind the order of the
// arguments): the first c = k / 100.0 for k = 101, 102, ... for which both W > w / c and
// H > h / c, compared strictly in floating point. So the smallest divisor is 1.01, even for a
// picture far smaller than the area. The search has no upper limit: a very long picture gets
// the divisor that fits it like any other. The scale in the status text is 100 / c rounded to
// the nearest whole number, halves to even, plus 1: a 640 x 480 picture in a 600 x 410 area
// gets c = 1.18 and "640x480 86%".
// An area with no width or no height (0 or less) is taken as 1 pixel that way: nothing fits
// an empty area, and the picture is then reduced to less than a pixel there, with the status
// text saying so.
PreviewFit FitScale(int W, int w, int H, int h);

struct PreviewRectangle {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PreviewRectangle&) const = default;
};

// The rectangle that centres a w x h picture drawn at 1/c in a W x H area. With d = 2c:
// left = W/2 - w/d, top = H/2 - h/d, right = w/d + W/2, bottom = h/d + H/2, each computed in
// floating point and rounded to the nearest whole number, halves to even. Values beyond the
// range of int are clamped to it (c is expected to be FitScale's, 1.01 or more).
PreviewRectangle PreviewRect(int W, int H, int w, int h, double c);

}  // namespace lumora
