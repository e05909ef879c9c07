#pragma once
// Picture transcoding: one decode of a source streamed row by row into a full-size copy, a
// thumbnail of the target's shape and filter and a display copy, all encoded as JPEG. No raster of
// a whole JPEG source is ever held, whatever the size of the source or of the thumbnail. A HEIF
// source is decoded whole by libheif, and the formats Qt reads by the caller's reader, both
// within their pixel caps.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_system.h"
#include "jpeg_codec.h"
#include "photo_description.h"
#include "picture_rows.h"
#include "row_resampler.h"
#include "thumbnail_style.h"

namespace lumora {

// Where one picture goes. An empty path skips that output. The thumbnail's box: sides from 1
// to kMaxJpegSide, as shown; a fitted thumbnail fills one of them.
struct TranscodeTarget {
  std::string fullSizePath;
  std::string thumbnailPath;
  int thumbnailWidth = 0;
  int thumbnailHeight = 0;
  // Tag the outputs with the source's orientation and ICC profile (PictureMetadata: a JPEG's
  // orientation and profile, a HEIF's profile; the pictures Qt reads come in sRGB),
  // the full-size copy's pixels left as stored. A thumbnail of a source turned by 90 degrees
  // is then stored with its sides swapped, so that it shows at thumbnailWidth x
  // thumbnailHeight. False: plain outputs, stored as shown.
  bool keepMetadata = false;
  // The thumbnail's shape in its box and its filter, applied to the picture as shown (turned
  // by its orientation when the metadata is kept).
  ThumbnailStyle thumbnailStyle{};
  // The view copy: the whole picture, its longest side at most viewLongestSide (from 1 to
  // kMaxJpegSide), smooth (box filter), tagged as the thumbnail. Empty: none; none either for
  // a picture within the limit (HasViewCopy), which is shown as its full-size copy.
  std::string viewPath{};
  int viewLongestSide = 0;
};

// The outputs of one picture, complete but not yet in place: Commit() renames them.
struct TranscodedPicture {
  TempFile fullSize;
  TempFile thumbnail;
  TempFile view;  // none when the picture needs no view copy
  int width = 0;  // of the source
  int height = 0;
  // The source's description, when the pipeline was asked to read it (TranscodePipeline).
  std::optional<PhotoDescription> description;

  void Commit();
};

// Thrown by Transcoder::Run when the source cannot be read (missing, not a JPEG, damaged,
// too large), so that a run can tell it from an output that cannot be written. `cause` is
// what reading it threw, the error a person is shown.
struct UnreadableSource {
  std::exception_ptr cause;
};

// One decoder and three encoders with their row buffers, reused picture after picture.
// One Transcoder per thread.
class Transcoder {
 public:
  // A source is read as what its first bytes are (DecoderFormatOf): a JPEG by libjpeg, a
  // HEIF by libheif, a BMP, PNG, TIFF or WebP by `readWithQt`; without that reader, such a
  // source is refused with an error naming it.
  explicit Transcoder(PictureReader readWithQt = {});

  // Reads `source` once and encodes the outputs of `target` into temporary files.
  // Throws UnreadableSource when the source cannot be read, LumoraError when an output
  // cannot be written, WorkAborted when `abort` is raised. A thumbnail side or view copy's
  // longest side out of range is refused (LumoraError) before anything is read or written.
  TranscodedPicture Run(const std::string& source, const TranscodeTarget& target,
                        const std::atomic<bool>* abort = nullptr);

 private:
  // The rows of `source`: the JPEG decoder's, or those of a reader that holds the picture
  // whole, which `opened` then holds.
  PictureRows& OpenSource(const std::string& source, const std::atomic<bool>* abort,
                          std::unique_ptr<PictureRows>& opened);

  const PictureReader readWithQt_;
  JpegDecoder decoder_;
  JpegEncoder fullSizeEncoder_;
  JpegEncoder thumbnailEncoder_;
  JpegEncoder viewEncoder_;
  RowResampler resampler_;
  RowResampler viewResampler_;
};

}  // namespace lumora
