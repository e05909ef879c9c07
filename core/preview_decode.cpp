#include "preview_decode.h"

namespace lumora {
namespace {

// A side of a picture decoded at `eighths` / 8, rounded up as libjpeg rounds it.
constexpr std::int64_t DecodedSide(int side, int eighths) {
  return (std::int64_t{side} * eighths + kFullScale - 1) / kFullScale;
}

}  // namespace

int PreviewDecodeScale(int width, int height, int drawnWidth, int drawnHeight) {
  const bool halfOrLess =
      std::int64_t{drawnWidth} * 2 <= width && std::int64_t{drawnHeight} * 2 <= height;
  if (!halfOrLess) return kFullScale;
  int eighths = 1;
  while (DecodedSide(width, eighths) < drawnWidth || DecodedSide(height, eighths) < drawnHeight)
    ++eighths;  // ends at 4 at the latest: half the picture is at least the drawn size
  return eighths;
}

void JpegPreviewReader::Open(const std::string& path) {
  decoder_.OpenHeader(path);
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
    decoder_.StartDecode(PreviewDecodeScale(width_, height_, width, height));
    // The rest of the way, from the decoded size to the drawn one.
    resampler_.Start({0, 0, decoder_.width(), decoder_.height()}, {width, height}, smooth_);
    int y = 0;
    const RowSink deliver = [&](const std::uint8_t* rgb) { row(y++, rgb); };
    for (int decodedRow = 0; decodedRow < decoder_.height(); ++decodedRow)
      resampler_.AddRow(decoder_.ReadRow(), deliver);
    decoder_.Finish();
  } catch (...) {
    decoder_.Close();
    throw;
  }
}

}  // namespace lumora
