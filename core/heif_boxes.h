#pragma once
// What a HEIF file's primary image is, read from the file's own boxes (ISO BMFF) before
// libheif decodes it: whether it is a grid (the tiles phones store HEIC photos in) or an
// overlay, and then the size of the canvas its own data asks for. libheif 1.15 draws such
// an image on a canvas of that size, which it holds to no size the file declares, so the
// reader checks it first. Plain bounds-checked reading: anything that does not make sense
// gives kUnknown, and libheif has its own say about such a file.

#include <cstdint>
#include <span>

namespace lumora {

enum class HeifPrimaryKind {
  kUnknown,  // the boxes cannot be made sense of (or use what this reader does not read)
  kOther,    // a coded image or another kind of derived one
  kGrid,
  kOverlay,
};

struct HeifPrimaryImage {
  HeifPrimaryKind kind = HeifPrimaryKind::kUnknown;
  // A grid's or an overlay's output size, as its data gives it.
  std::uint32_t canvasWidth = 0;
  std::uint32_t canvasHeight = 0;
};

// The primary image of the HEIF file whose bytes are `file`: its `meta` box's `pitm`, its
// entry in `iinf`, and for a grid or an overlay the start of its data, where `iloc` puts it
// (in the file or in `idat`). The first of each box counts, as for libheif.
HeifPrimaryImage ReadHeifPrimaryImage(std::span<const std::uint8_t> file);

}  // namespace lumora
