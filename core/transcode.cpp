#include "transcode.h"

#include <cstring>
#include <utility>

#include "errors.h"
#include "picture_format.h"
#include "picture_metadata.h"

namespace lumora {
namespace {

// ceil(a * b / c) for non-negative values that fit in 64 bits.
std::int64_t CeilMulDiv(std::int64_t a, std::int64_t b, std::int64_t c) { return (a * b + c - 1) / c; }

// A BMP may be wider or taller than a JPEG can be; a JPEG source always fits.
void CheckFitsInJpeg(const std::string& source, int width, int height) {
  if (IsJpegSide(width) && IsJpegSide(height)) return;
  throw LumoraError("The picture " + source + " has " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels: a JPEG copy cannot be made, as " +
                        "each side must be from 1 to " + std::to_string(kMaxJpegSide),
                    source);
}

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

Transcoder::Transcoder(PictureReader readBmp) : readBmp_(std::move(readBmp)) {}

PictureRows& Transcoder::OpenSource(const std::string& source, const std::atomic<bool>* abort,
                                    std::unique_ptr<PictureRows>& opened) {
  if (PictureFormatOf(source) != PictureFormat::Bmp) {
    decoder_.SetAbortFlag(abort);
    decoder_.Open(source);
    return decoder_;
  }
  if (!readBmp_)
    throw LumoraError(
        "Cannot read the picture " + source + ": this program reads only JPEG pictures", source);
  opened = readBmp_(source);
  // A reader is not stopped in the middle of its read; what it read is dropped.
  if (abort != nullptr && *abort) throw WorkAborted{};
  return *opened;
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
  std::unique_ptr<PictureRows> bmp;  // freed when the picture is done
  PictureRows& rows = ReadingSource([&]() -> PictureRows& { return OpenSource(source, abort, bmp); });
  // A BMP has none; the decoder's stays valid until it opens the next picture.
  static const PictureMetadata kNone;
  const PictureMetadata& metadata = target.keepMetadata && !bmp ? decoder_.metadata() : kNone;
  TranscodedPicture picture;
  picture.width = rows.width();
  picture.height = rows.height();
  try {
    if (wantFullSize) {
      ReadingSource([&] { CheckFitsInJpeg(source, picture.width, picture.height); });
      picture.fullSize = TempFile(target.fullSizePath);
      fullSizeEncoder_.Start(picture.fullSize, picture.width, picture.height, metadata);
    }
    if (wantThumbnail) {
      // Sampled from the stored rows as they come, into the stored thumbnail; the tag turns
      // both alike when they are shown.
      const PictureSize stored =
          StoredSize({target.thumbnailWidth, target.thumbnailHeight}, metadata.orientation);
      picture.thumbnail = TempFile(target.thumbnailPath);
      sampler_ = RowSampler(picture.width, picture.height, stored.width, stored.height);
      thumbnailRow_.resize(static_cast<std::size_t>(stored.width) * 3);
      thumbnailEncoder_.Start(picture.thumbnail, stored.width, stored.height, metadata);
    }
    for (int y = 0; y < picture.height; ++y) {
      const std::uint8_t* row = ReadingSource([&] { return rows.ReadRow(); });
      if (wantFullSize) fullSizeEncoder_.WriteRow(row);
      if (!wantThumbnail) continue;
      const int repeats = sampler_.RowsFrom(y);
      if (repeats == 0) continue;
      sampler_.SampleRow(row, thumbnailRow_.data());
      for (int r = 0; r < repeats; ++r) thumbnailEncoder_.WriteRow(thumbnailRow_.data());
    }
    ReadingSource([&] { rows.Finish(); });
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
