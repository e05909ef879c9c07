#include "transcode.h"

#include <utility>

#include "errors.h"
#include "heif_reader.h"
#include "picture_format.h"
#include "picture_metadata.h"
#include "thumbnail_geometry.h"

namespace lumora {
namespace {

// A picture of another format may be wider or taller than a JPEG can be; a JPEG source
// always fits.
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

void TranscodedPicture::Commit() {
  if (!fullSize.temporaryPath().empty()) fullSize.Commit();
  if (!thumbnail.temporaryPath().empty()) thumbnail.Commit();
  if (!view.temporaryPath().empty()) view.Commit();
}

Transcoder::Transcoder(PictureReader readWithQt) : readWithQt_(std::move(readWithQt)) {}

PictureRows& Transcoder::OpenSource(const std::string& source, const std::atomic<bool>* abort,
                                    std::unique_ptr<PictureRows>& opened) {
  switch (DecoderFormatOf(source)) {
    case PictureFormat::Jpeg:
    case PictureFormat::Other:
      decoder_.SetAbortFlag(abort);
      decoder_.Open(source);
      return decoder_;
    case PictureFormat::Heif:
      opened = OpenHeifRows(source);
      break;
    case PictureFormat::Bmp:
    case PictureFormat::Png:
    case PictureFormat::Tiff:
    case PictureFormat::Webp:
      if (!readWithQt_)
        throw LumoraError("Cannot read the picture " + source +
                              ": this program reads only JPEG and HEIF pictures",
                          source);
      opened = readWithQt_(source);
      break;
  }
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
  bool wantView = !target.viewPath.empty();
  if (wantView && !IsJpegSide(target.viewLongestSide))
    throw LumoraError("A display copy of at most " + std::to_string(target.viewLongestSide) +
                      " pixels cannot be made: its longest side must be from 1 to " +
                      std::to_string(kMaxJpegSide));
  std::unique_ptr<PictureRows> opened;  // a picture held whole, freed when it is done
  PictureRows& rows =
      ReadingSource([&]() -> PictureRows& { return OpenSource(source, abort, opened); });
  // Valid while `rows` is: the decoder's until it opens the next picture.
  static const PictureMetadata kNone;
  const PictureMetadata& metadata = target.keepMetadata ? rows.metadata() : kNone;
  TranscodedPicture picture;
  picture.width = rows.width();
  picture.height = rows.height();
  wantView = wantView && HasViewCopy({picture.width, picture.height}, target.viewLongestSide);
  if (!wantFullSize && !wantThumbnail && !wantView) {
    // Only the view copy was asked for, and the picture needs none: its rows are not read.
    if (&rows == &decoder_) decoder_.Close();
    return picture;
  }
  try {
    if (wantFullSize) {
      ReadingSource([&] { CheckFitsInJpeg(source, picture.width, picture.height); });
      picture.fullSize = TempFile(target.fullSizePath);
      fullSizeEncoder_.Start(picture.fullSize, picture.width, picture.height, metadata);
    }
    if (wantThumbnail) {
      // Laid out on the picture as shown, then resampled from the stored rows as they come
      // into the stored thumbnail; the tag turns both alike when they are shown.
      const PictureSize shown = ShownSize({picture.width, picture.height}, metadata.orientation);
      const ThumbnailLayout layout =
          StoredLayout(LayOutThumbnail(shown, {target.thumbnailWidth, target.thumbnailHeight},
                                       target.thumbnailStyle.shape),
                       shown, metadata.orientation);
      picture.thumbnail = TempFile(target.thumbnailPath);
      resampler_.Start(layout.source, layout.size, target.thumbnailStyle.smooth);
      thumbnailEncoder_.Start(picture.thumbnail, layout.size.width, layout.size.height, metadata);
    }
    if (wantView) {
      // The whole picture scaled alike both ways: its size as stored is that of its size as
      // shown, turned, so the tag turns it as it turns the thumbnail.
      const PictureSize size =
          ViewCopySize({picture.width, picture.height}, target.viewLongestSide);
      picture.view = TempFile(target.viewPath);
      viewResampler_.Start({0, 0, picture.width, picture.height}, size, /*smooth=*/true);
      viewEncoder_.Start(picture.view, size.width, size.height, metadata);
    }
    const RowSink writeThumbnailRow = [this](const std::uint8_t* row) {
      thumbnailEncoder_.WriteRow(row);
    };
    const RowSink writeViewRow = [this](const std::uint8_t* row) { viewEncoder_.WriteRow(row); };
    for (int y = 0; y < picture.height; ++y) {
      const std::uint8_t* row = ReadingSource([&] { return rows.ReadRow(); });
      if (wantFullSize) fullSizeEncoder_.WriteRow(row);
      if (wantThumbnail) resampler_.AddRow(row, writeThumbnailRow);
      if (wantView) viewResampler_.AddRow(row, writeViewRow);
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
    if (wantView) {
      viewEncoder_.Finish();
      picture.view.Close();
    }
  } catch (...) {
    decoder_.Close();
    fullSizeEncoder_.Abort();
    thumbnailEncoder_.Abort();
    viewEncoder_.Abort();
    throw;  // the temporary files go with `picture`
  }
  return picture;
}

}  // namespace lumora
