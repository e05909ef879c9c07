#include "preview_fit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace lumora {
namespace {

constexpr std::int64_t kFirstStep = 101;  // c = 1.01

double Divisor(std::int64_t k) { return static_cast<double>(k) / 100.0; }

bool Fits(int W, int w, int H, int h, std::int64_t k) {
  const double c = Divisor(k);
  return W > w / c && H > h / c;
}

// Round to nearest, halves to even (the default rounding mode), clamped to int.
int RoundToInt(double value) {
  const double rounded = std::nearbyint(value);
  if (std::isnan(rounded)) return 0;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

}  // namespace

PreviewFit FitScale(int W, int w, int H, int h) {
  W = std::max(W, 1);
  H = std::max(H, 1);
  // Fits() only turns from false to true as k grows (dividing by a larger c never gives a
  // larger quotient), so the first k that fits is found by starting near the quotient the
  // picture needs and stepping: the same k as trying 101, 102, ... in turn, without millions
  // of steps for a very long picture in a small area.
  const double needed = std::max(static_cast<double>(w) / W, static_cast<double>(h) / H);
  std::int64_t k = std::max(kFirstStep, static_cast<std::int64_t>(needed * 100.0) - 1);
  while (!Fits(W, w, H, h, k)) ++k;
  while (k > kFirstStep && Fits(W, w, H, h, k - 1)) --k;

  PreviewFit fit;
  fit.divisor = Divisor(k);
  const int percent = RoundToInt(100.0 / fit.divisor) + 1;
  fit.statusText =
      std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(percent) + "%";
  return fit;
}

PreviewRectangle PreviewRect(int W, int H, int w, int h, double c) {
  const double d = 2 * c;
  PreviewRectangle rect;
  rect.left = RoundToInt(W / 2.0 - w / d);
  rect.top = RoundToInt(H / 2.0 - h / d);
  rect.right = RoundToInt(w / d + W / 2.0);
  rect.bottom = RoundToInt(h / d + H / 2.0);
  return rect;
}

}  // namespace lumora
