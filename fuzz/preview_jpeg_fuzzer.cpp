// Fuzz target: the Browse page's preview of a JPEG. The input is written to a file, read by a
// JpegPreviewReader, fitted into a preview area whose size comes from the input's last two
// bytes, and drawn into the centred rectangle, as the page does: decoded reduced by libjpeg
// when the rectangle is half the picture or less, else whole. The same reader then opens the
// picture again and draws it at half its size, decoded reduced unless a side is one pixel,
// so that every input takes that path too, also when its area is larger than the picture. The
// rectangle must lie in the area; opened again, the picture has its own size whatever scale
// it was decoded at; and every row of each drawing must be delivered once, top to bottom, a whole
// row each time; or the error names the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "errors.h"
#include "fuzz_check.h"
#include "jpeg_header.h"
#include "preview_area.h"
#include "preview_decode.h"
#include "preview_fit.h"

namespace {

// As in the gallery target: inputs declaring more pixels, up to the size guard, are skipped,
// because the decode reads all of the picture's data whatever the size of the preview.
constexpr std::uint64_t kMaxFuzzPixels = std::uint64_t{1} << 20;

// The fit's promise: the picture drawn at 1/c is smaller than the area both ways, and the
// status text starts with the picture's size.
void CheckFit(const lumora::fuzz::PreviewArea& area, int width, int height,
              const lumora::PreviewFit& fit) {
  FUZZ_CHECK(fit.divisor >= 1.01);
  FUZZ_CHECK(area.width > width / fit.divisor && area.height > height / fit.divisor);
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + " ";
  FUZZ_CHECK(fit.statusText.rfind(size, 0) == 0 && fit.statusText.back() == '%');
}

void CheckInArea(const lumora::fuzz::PreviewArea& area, const lumora::PreviewRectangle& rect) {
  FUZZ_CHECK(0 <= rect.left && rect.left <= rect.right && rect.right <= area.width);
  FUZZ_CHECK(0 <= rect.top && rect.top <= rect.bottom && rect.bottom <= area.height);
}

// Draws the opened picture at drawnWidth x drawnHeight. Each row is copied as the page copies
// it into its raster, so a short row is a read out of bounds that AddressSanitizer reports.
void DrawAndCheck(lumora::JpegPreviewReader& reader, int drawnWidth, int drawnHeight) {
  std::vector<std::uint8_t> raster(static_cast<std::size_t>(drawnWidth) * 3);
  int nextRow = 0;
  reader.Draw(drawnWidth, drawnHeight, [&](int y, const std::uint8_t* rgb) {
    FUZZ_CHECK(y == nextRow && y < drawnHeight);
    std::memcpy(raster.data(), rgb, raster.size());
    ++nextRow;
  });
  FUZZ_CHECK(nextRow == (drawnWidth > 0 ? drawnHeight : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumora::fuzz::ScratchFolder folder;

  lumora::fuzz::DeclaredSize declared;
  if (lumora::fuzz::ReadDeclaredSize(data, size, declared) &&
      declared.pixels() > kMaxFuzzPixels && declared.pixels() <= lumora::kMaxSourcePixels)
    return -1;  // too slow to be worth keeping in the corpus

  const std::string path = folder / "input.jpg";
  lumora::fuzz::WriteFile(path, data, size);
  const lumora::fuzz::PreviewArea area = lumora::fuzz::PreviewAreaOf(data, size);

  try {
    lumora::JpegPreviewReader reader;  // one per picture, as the Browse page makes it
    reader.Open(path);
    const int width = reader.width();
    const int height = reader.height();
    FUZZ_CHECK(width > 0 && height > 0);
    const lumora::PreviewFit fit = lumora::FitScale(area.width, width, area.height, height);
    CheckFit(area, width, height, fit);
    const lumora::PreviewRectangle rect =
        lumora::PreviewRect(area.width, area.height, width, height, fit.divisor);
    CheckInArea(area, rect);

    DrawAndCheck(reader, rect.right - rect.left, rect.bottom - rect.top);

    reader.Open(path);
    FUZZ_CHECK(reader.width() == width && reader.height() == height);
    DrawAndCheck(reader, std::max(1, width / 2), std::max(1, height / 2));
  } catch (const lumora::LumoraError& error) {
    // libjpeg's "JPEG error #N" is shown beside the file's name; every other text names it.
    FUZZ_CHECK(error.path() == path);
    FUZZ_CHECK(dynamic_cast<const lumora::JpegError*>(&error) != nullptr ||
               std::string(error.what()).find(path) != std::string::npos);
  }
  return 0;
}
