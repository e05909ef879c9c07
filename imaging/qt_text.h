#pragma once
// Conversions between Qt's texts and the core's std::string. The core's texts are UTF-8;
// file names are the bytes the file system uses, which QFile maps to and from QString.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace lumora {

inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

inline QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}
inline std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace lumora
