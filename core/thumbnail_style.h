#pragma once
// How a thumbnail is made from its picture: the shape it takes in its W x H box, and whether
// its pixels are sampled or averaged.

namespace lumora {

enum class ThumbnailShape {
  Stretch,  // the whole picture squeezed or stretched to exactly W x H
  Crop,     // the largest centred part with the box's proportions, scaled to exactly W x H
  Fit,      // the whole picture, proportions kept, inside W x H: one side W or H, the other
            // smaller (at least 1 pixel)
};

struct ThumbnailStyle {
  ThumbnailShape shape = ThumbnailShape::Stretch;
  // Each thumbnail pixel the average of the picture's area it covers; off, the one picture
  // pixel its corner falls on.
  bool smooth = false;
  bool operator==(const ThumbnailStyle&) const = default;
};

}  // namespace lumora
