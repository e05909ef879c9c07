#include "preview_decode.h"

namespace lumora {

void JpegPreviewReader::Open(const std::string& path) {
  decoder_.Open(path);
  width_ = decoder_.width();
  height_ = decoder_.height();
}

void JpegPreviewReader::Draw(int width, int height,
                             const std::function<void(int, const std::uint8_t*)>& row) {
  if (width <= 0 || height <= 0) {
    decoder_.Close();
    return;
  }
  try {
    const RowSampler sampler(width_, height_, width, height);
    rowBuffer_.resize(static_cast<std::size_t>(width) * 3);
    int y = 0;
    for (int sourceRow = 0; sourceRow < height_; ++sourceRow) {
      const std::uint8_t* source = decoder_.ReadRow();
      const int repeats = sampler.RowsFrom(sourceRow);
      if (repeats == 0) continue;
      sampler.SampleRow(source, rowBuffer_.data());
      for (int r = 0; r < repeats; ++r) row(y++, rowBuffer_.data());
    }
    decoder_.Finish();
  } catch (...) {
    decoder_.Close();
    throw;
  }
}

}  // namespace lumora
