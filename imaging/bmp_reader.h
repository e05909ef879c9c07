#pragma once
// The program's one BMP reader, for the Browse page's preview and for the gallery run of the
// windows and of lumora-make: Qt's BMP reader behind the program's checks. Reentrant: every
// call has its own QImageReader, so worker threads may read at once. Needs no application
// object and no display.

#include <QImage>
#include <QtGlobal>
#include <memory>
#include <string>

#include "picture_rows.h"

namespace lumora {

// The largest BMP that is read; a larger one is refused before its pixels are read.
inline constexpr qint64 kMaxBmpPixels = qint64{1} << 26;  // 64 MP, 256 MB of 32-bit pixels

// Reads the file `path` (a name as the core holds it: the file system's bytes, opened as
// they are, whether they are UTF-8 or not) as a BMP, whatever its name or its first bytes
// say. Throws LumoraError naming the file, its text in the user's language, when the file
// is not a regular file (or a link to one), declares more than kMaxBmpPixels pixels, or
// cannot be read.
QImage ReadBmp(const std::string& path);

// The BMP file `path`, read whole by ReadBmp and given row by row: the gallery run's reader
// for the pictures that are not JPEGs.
std::unique_ptr<PictureRows> OpenBmpRows(const std::string& path);

}  // namespace lumora
