#include "preview_decode.h"

#include <vector>

namespace lumora {
namespace {

// A side of a picture decoded at `eighths` / 8, rounded up as libjpeg rounds it.
constexpr std::int64_t DecodedSide(int side, int eighths) {
  return (std::int64_t{side} * eighths + kFullScale - 1) / kFullScale;
}

// The last step of drawing a preview: the decoded rows, reduced by libjpeg or not, brought the
// rest of the way to the drawn size by nearest neighbour. Rows go in and drawn rows come out
// as they are completed, so a smoother filter of the same shape can take its place here.
class NearestNeighbourRows {
 public:
  NearestNeighbourRows(int decodedWidth, int decodedHeight, int drawnWidth, int drawnHeight)
      : sampler_(decodedWidth, decodedHeight, drawnWidth, drawnHeight),
        sampled_(static_cast<std::size_t>(drawnWidth) * 3) {}

  // Takes the next decoded row and gives `drawn` each drawn row it makes, in order.
  template <typename Sink>
  void AddRow(const std::uint8_t* decoded, const Sink& drawn) {
    const int repeats = sampler_.RowsFrom(nextRow_++);
    if (repeats == 0) return;
    sampler_.SampleRow(decoded, sampled_.data());
    for (int r = 0; r < repeats; ++r) drawn(sampled_.data());
  }

 private:
  RowSampler sampler_;
  std::vector<std::uint8_t> sampled_;
  int nextRow_ = 0;
};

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
    NearestNeighbourRows resample(decoder_.width(), decoder_.height(), width, height);
    int y = 0;
    const auto deliver = [&](const std::uint8_t* rgb) { row(y++, rgb); };
    for (int decodedRow = 0; decodedRow < decoder_.height(); ++decodedRow)
      resample.AddRow(decoder_.ReadRow(), deliver);
    decoder_.Finish();
  } catch (...) {
    decoder_.Close();
    throw;
  }
}

}  // namespace lumora
