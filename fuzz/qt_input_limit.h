#pragma once
// Which inputs the targets over Qt's picture readers pass over.

#include <QByteArray>
#include <QImageReader>
#include <QSize>
#include <QString>

#include "qt_picture_reader.h"

namespace lumora::fuzz {

// Inputs declaring more pixels than this, up to the reader's own cap, are passed over:
// reading them takes time and memory in proportion to the declared size, not to the input's
// length. Inputs above the cap are refused at once and are kept.
constexpr qint64 kMaxFuzzPixels = qint64{1} << 20;

// Whether the picture at `path`, read as `format` alone (as what its bytes are when none is
// given), declares a size to pass over.
inline bool TooSlowToFuzz(const QString& path, const QByteArray& format = {}) {
  QImageReader reader(path, format);
  if (!format.isEmpty()) reader.setAutoDetectImageFormat(false);
  const QSize declared = reader.size();
  const qint64 pixels = declared.isValid() ? qint64{declared.width()} * declared.height() : 0;
  return pixels > kMaxFuzzPixels && pixels <= kMaxQtPicturePixels;
}

}  // namespace lumora::fuzz
