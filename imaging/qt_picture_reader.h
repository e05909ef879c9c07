#pragma once
// The program's reader of the picture formats Qt reads (BMP, PNG, TIFF and WebP), for the
// Browse page's preview and for the gallery run of the windows and of lumora-make: Qt's
// readers behind the program's checks, their pictures made into what the run encodes (8-bit
// RGB in sRGB, transparency laid over white). Reentrant: every call has its own
// QImageReader, so worker threads may read at once. Needs no application object and no
// display.

#include <QImage>
#include <QtGlobal>
#include <memory>
#include <string>

#include "picture_format.h"
#include "picture_rows.h"

namespace lumora {

// The largest picture that is read; a larger one is refused before its pixels are read.
inline constexpr qint64 kMaxQtPicturePixels = qint64{1} << 26;  // 64 MP

// Whether ReadWithQt reads `format`: BMP, PNG, TIFF and WebP.
bool IsReadWithQt(PictureFormat format);

// Reads the file `path` (a name as the core holds it: the file system's bytes, opened as
// they are, whether they are UTF-8 or not) as `format` (IsReadWithQt), whatever its name or
// its first bytes say; a TIFF's first page. A picture with a colour profile is converted to
// sRGB, and transparency is laid over white: the result has no alpha channel (Format_RGB32
// where it had one). Throws LumoraError naming the file, its text in
// the user's language, when the file is not a regular file (or a link to one), declares more
// than kMaxQtPicturePixels, or cannot be read.
QImage ReadWithQt(const std::string& path, PictureFormat format);

// The file `path`, read whole by ReadWithQt as what its first bytes are (DecoderFormatOf;
// a JPEG or HEIF as a BMP, whose reader then says what is wrong)
// and given row by row: the gallery run's reader for the pictures that are neither JPEG nor
// HEIF. Its rows are 8-bit RGB whatever the picture's depth: 16-bit, grey, palette and CMYK
// pictures included.
std::unique_ptr<PictureRows> OpenWithQt(const std::string& path);

}  // namespace lumora
