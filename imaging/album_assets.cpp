/*
 * Finds the album's files relative to the running program and stores the viewer's texts as UTF-8
 * at call time, so a translator must be installed before AlbumSettingsFor runs.
 */
#include "album_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "qt_text.h"

namespace lumora {

using namespace Qt::StringLiterals;

std::string AlbumAssetsFolder() {
  // A program in /usr/bin gives /usr/share/lumora/album-assets: cleanPath resolves the ".." in the
  // text of the path alone.
  const QString installed = QDir::cleanPath(
      QDir(QCoreApplication::applicationDirPath()).filePath(u"../share/lumora/album-assets"_s));
  if (QFileInfo(installed).isDir()) return ToPath(installed);
  return LUMORA_BUILD_ALBUM_ASSETS;
}

AlbumSettings AlbumSettingsFor(const std::string& title, std::size_t perPage) {
  AlbumSettings album;
  album.title = title;
  album.perPage = perPage;
  album.assetsFolder = AlbumAssetsFolder();
  // The context must equal the one in each QT_TRANSLATE_NOOP below, which only marks its literal
  // for extraction; the lookup happens here.
  const auto translated = [](const char* text) {
    return ToUtf8(QCoreApplication::translate("lumora::AlbumViewer", text));
  };
  // The pages' lang, as the translation gives it: "sk" in the Slovak one.
  album.language =
      translated(QT_TRANSLATE_NOOP("lumora::AlbumViewer", "language code of the album pages: en"));
  // Keeps what follows the last space: the untranslated text is cut to "en", while a bare "sk" has
  // no space and stays whole.
  if (const auto space = album.language.rfind(' '); space != std::string::npos)
    album.language.erase(0, space + 1);
  AlbumViewerTexts& texts = album.viewerTexts;
  texts.close = translated(QT_TRANSLATE_NOOP("lumora::AlbumViewer", "Close the picture"));
  texts.zoom = translated(QT_TRANSLATE_NOOP("lumora::AlbumViewer", "Zoom in or out"));
  texts.previous = translated(QT_TRANSLATE_NOOP("lumora::AlbumViewer", "Previous picture"));
  texts.next = translated(QT_TRANSLATE_NOOP("lumora::AlbumViewer", "Next picture"));
  texts.download = translated(QT_TRANSLATE_NOOP("lumora::AlbumViewer", "Download the original"));
  texts.error =
      translated(QT_TRANSLATE_NOOP("lumora::AlbumViewer", "The picture cannot be loaded"));
  return album;
}

}  // namespace lumora
