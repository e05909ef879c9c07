#pragma once
// A picture read row by row, top row first: what the gallery run encodes, whatever format
// its source has. The core decodes JPEG (JpegDecoder) and HEIF (heif_reader.h) itself; the
// formats Qt reads (BMP, PNG, TIFF, WebP) come from a reader its caller gives, so that the
// core needs no Qt.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "picture_metadata.h"

namespace lumora {

class PictureRows {
 public:
  virtual ~PictureRows() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // The next row: width() pixels of 3 bytes (red, green, blue), valid until the next call.
  // Throws LumoraError naming the file when the row cannot be read.
  virtual const std::uint8_t* ReadRow() = 0;
  // After the last row: reads what follows it in the file, so that damage there is an error
  // too, and closes the file.
  virtual void Finish() {}
  // What showing the rows right needs: their orientation and ICC profile. None by default:
  // rows that are upright and in sRGB.
  virtual const PictureMetadata& metadata() const {
    static const PictureMetadata kNone;
    return kNone;
  }
};

// Opens the picture file `path` for its rows. Throws LumoraError naming the file when it
// cannot be read. The gallery run calls it on its worker threads, several at once.
using PictureReader = std::function<std::unique_ptr<PictureRows>(const std::string& path)>;

}  // namespace lumora
