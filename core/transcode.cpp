#include "transcode.h"

#include <cstring>

#include "errors.h"

namespace lumora {
namespace {

// ceil(a * b / c) for non-negative values that fit in 64 bits.
std::int64_t CeilMulDiv(std::int64_t a, std::int64_t b, std::int64_t c) { return (a * b + c - 1) / c; }

// Runs one step of reading the source: what it throws, but for a run called off, becomes
// UnreadableSource.
template <typename Read>
decltype(auto) ReadingSource(Read&& read) {
  try {
    return read();
  } catch (const WorkAborted&) {
    throw;
  } catch (...) {
    throw UnreadableSource{std::current_exception()};
  }
}

}  // namespace

RowSampler::RowSampler(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
    : srcHeight_(srcHeight), dstWidth_(dstWidth), dstHeight_(dstHeight) {
  columnOffsets_.resize(static_cast<std::size_t>(dstWidth));
  for (int x = 0; x < dstWidth; ++x)
    columnOffsets_[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(
        static_cast<std::int64_t>(x) * srcWidth / dstWidth * 3);
}

int RowSampler::RowsFrom(int y) const {
  // Destination rows ty with floor(ty * srcHeight / dstHeight) == y.
  return static_cast<int>(CeilMulDiv(y + 1, dstHeight_, srcHeight_) -
                          CeilMulDiv(y, dstHeight_, srcHeight_));
}

void RowSampler::SampleRow(const std::uint8_t* srcRow, std::uint8_t* dstRow) const {
  for (const std::uint32_t offset : columnOffsets_) {
    std::memcpy(dstRow, srcRow + offset, 3);
    dstRow += 3;
  }
}

void TranscodedPicture::Commit() {
  if (!fullSize.temporaryPath().empty()) fullSize.Commit();
  if (!thumbnail.temporaryPath().empty()) thumbnail.Commit();
}

TranscodedPicture Transcoder::Run(const std::string& source, const TranscodeTarget& target,
                                  const std::atomic<bool>* abort) {
  const bool wantFullSize = !target.fullSizePath.empty();
  const bool wantThumbnail = !target.thumbnailPath.empty();
  if (wantThumbnail && (!IsJpegSide(target.thumbnailWidth) || !IsJpegSide(target.thumbnailHeight)))
    throw LumoraError("A thumbnail of " + std::to_string(target.thumbnailWidth) + " x " +
                      std::to_string(target.thumbnailHeight) +
                      " pixels cannot be made: each side must be from 1 to " +
                      std::to_string(kMaxJpegSide));
  decoder_.SetAbortFlag(abort);
  ReadingSource([&] { decoder_.Open(source); });
  TranscodedPicture picture;
  picture.width = decoder_.width();
  picture.height = decoder_.height();
  try {
    if (wantFullSize) {
      picture.fullSize = TempFile(target.fullSizePath);
      fullSizeEncoder_.Start(picture.fullSize, picture.width, picture.height);
    }
    if (wantThumbnail) {
      picture.thumbnail = TempFile(target.thumbnailPath);
      sampler_ = RowSampler(picture.width, picture.height, target.thumbnailWidth,
                            target.thumbnailHeight);
      thumbnailRow_.resize(static_cast<std::size_t>(target.thumbnailWidth) * 3);
      thumbnailEncoder_.Start(picture.thumbnail, target.thumbnailWidth, target.thumbnailHeight);
    }
    for (int y = 0; y < picture.height; ++y) {
      const std::uint8_t* row = ReadingSource([&] { return decoder_.ReadRow(); });
      if (wantFullSize) fullSizeEncoder_.WriteRow(row);
      if (!wantThumbnail) continue;
      const int repeats = sampler_.RowsFrom(y);
      if (repeats == 0) continue;
      sampler_.SampleRow(row, thumbnailRow_.data());
      for (int r = 0; r < repeats; ++r) thumbnailEncoder_.WriteRow(thumbnailRow_.data());
    }
    ReadingSource([&] { decoder_.Finish(); });
    if (wantFullSize) {
      fullSizeEncoder_.Finish();
      picture.fullSize.Close();
    }
    if (wantThumbnail) {
      thumbnailEncoder_.Finish();
      picture.thumbnail.Close();
    }
  } catch (...) {
    decoder_.Close();
    fullSizeEncoder_.Abort();
    thumbnailEncoder_.Abort();
    throw;  // the temporary files go with `picture`
  }
  return picture;
}

}  // namespace lumora
