#pragma once
// The thumbnail the Browse page's file list shows for a picture: the one in the desktop's
// thumbnail cache when that is of the file as it is now, else drawn by the preview's reader
// (so upright, in sRGB, in every format the preview reads) and kept in the cache for the
// next time and for the desktop's other programs.
// Safe on any thread: nothing here touches a widget.

#include <QImage>
#include <QString>
#include <atomic>

namespace lumora {

// The thumbnail of the picture in `path`, fitted inside 128 x 128 pixels (the cache's
// "normal" size). Throws LumoraError naming the file when it cannot be read, and WorkAborted
// once `cancelled` is set. Not being able to keep it in the cache is no error.
QImage PictureThumbnail(const QString& path, const std::atomic<bool>& cancelled);

}  // namespace lumora
