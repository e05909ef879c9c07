/*
 * Moves the options between a Preferences value, the QSettings store and the settings of a run.
 * Loading starts from a value full of defaults and hands each parser the field's default, which it
 * gives back for text it does not know. Saving writes the words those parsers read, so each
 * function that makes a word and the one that reads it must change together. The Browse page's
 * last folder shares the store but not the struct, and has its own load and save.
 */
#include "preferences.h"

#include <QSettings>
#include <QString>

#include "album_assets.h"
#include "album_captions.h"
#include "errors.h"
#include "folder_pictures.h"
#include "jpeg_codec.h"
#include "qt_text.h"
#include "thumbnail_shape_words.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

// The keys in the configuration file, and the texts that stand for the choices.
const QString kRemakeEveryKey = u"run/remakeEveryPicture"_s;
// A key is the sole link to a value already stored: once it is renamed, the old entry is no longer
// read and the option starts from its default.
const QString kUnreadableKey = u"run/unreadablePictures"_s;
const QString kKeepMetadataKey = u"run/keepOrientationAndColourProfile"_s;
const QString kThumbnailShapeKey = u"run/thumbnailShape"_s;  // stretch, crop or fit
const QString kSmoothThumbnailsKey = u"run/smoothThumbnails"_s;
const QString kBrowseFolderKey = u"browse/lastFolder"_s;
const QString kGalleryPageKey = u"page/galleryPage"_s;  // kEditPage or kAlbumPages
const QString kAlbumTitleKey = u"page/albumTitle"_s;
const QString kViewSizeKey = u"page/viewCopiesLongestSide"_s;
const QString kCaptionsKey = u"page/captions"_s;  // metadata, filename or none, as lumora-make's
const QString kEditPage = u"edit"_s;
const QString kAlbumPages = u"album"_s;
const QString kStopTheRun = u"stop"_s;
const QString kSkipThem = u"skip"_s;
const QString kFromFoldersKey = u"add/fromFolders"_s;  // all or jpg, as lumora-make's words

// "true" and "false", as QSettings writes a bool; anything else (an edited file) is the
// fallback, where QVariant would take any other text for true.
bool BoolFromText(const QString& text, bool fallback) {
  // The match is exact: "1" or "TRUE" gives the fallback. A bool still held in memory by QSettings
  // turns into the same two words with toString(), so it reads alike before and after it reaches
  // the file.
  if (text == u"true"_s) return true;
  if (text == u"false"_s) return false;
  return fallback;
}

QString UnreadableText(UnreadablePictures unreadable) {
  return unreadable == UnreadablePictures::SkipThem ? kSkipThem : kStopTheRun;
}

// Exact and case-sensitive: "skip" gives SkipThem, "Skip" gives the fallback.
UnreadablePictures UnreadableFromText(const QString& text, UnreadablePictures fallback) {
  if (text == kSkipThem) return UnreadablePictures::SkipThem;
  if (text == kStopTheRun) return UnreadablePictures::StopTheRun;
  return fallback;
}

// The words of lumora-make's --shape and the run's record.
QString ShapeText(ThumbnailShape shape) { return FromUtf8(std::string(ShapeWord(shape))); }

// ShapeOfWord gives no value for a word it does not know, and value_or then keeps the fallback.
ThumbnailShape ShapeFromText(const QString& text, ThumbnailShape fallback) {
  return ShapeOfWord(ToUtf8(text)).value_or(fallback);
}

QString FromFoldersText(FolderPictures which) {
  return FromUtf8(std::string(FolderPicturesWord(which)));
}

FolderPictures FromFoldersFromText(const QString& text, FolderPictures fallback) {
  return FolderPicturesOfWord(ToUtf8(text)).value_or(fallback);
}

QString CaptionsText(CaptionSource captions) {
  return FromUtf8(std::string(CaptionWord(captions)));
}

CaptionSource CaptionsFromText(const QString& text, CaptionSource fallback) {
  return CaptionSourceOfWord(ToUtf8(text)).value_or(fallback);
}

}  // namespace

// QSettings() is the file of the application's organization and name, which main() sets.
Preferences LoadPreferences() {
  const QSettings stored;
  Preferences preferences;
  preferences.remakeEvery =
      BoolFromText(stored.value(kRemakeEveryKey).toString(), preferences.remakeEvery);
  preferences.unreadable =
      UnreadableFromText(stored.value(kUnreadableKey).toString(), preferences.unreadable);
  preferences.keepMetadata =
      BoolFromText(stored.value(kKeepMetadataKey).toString(), preferences.keepMetadata);
  // A reference, so that the next two assignments write into preferences itself.
  ThumbnailStyle& style = preferences.thumbnailStyle;
  style.shape = ShapeFromText(stored.value(kThumbnailShapeKey).toString(), style.shape);
  style.smooth = BoolFromText(stored.value(kSmoothThumbnailsKey).toString(), style.smooth);
  const QString galleryPage = stored.value(kGalleryPageKey).toString();
  // Both words are checked, so that other text leaves the default alone instead of counting as a
  // choice of the Edit page.
  if (galleryPage == kAlbumPages || galleryPage == kEditPage)
    preferences.albumPages = galleryPage == kAlbumPages;
  preferences.albumTitle = stored.value(kAlbumTitleKey).toString();
  // toInt() gives 0 for text that is no number, and 0 is a valid size (no view copies), so the
  // flag has to tell the two apart.
  bool isNumber = false;
  const int viewSize = stored.value(kViewSizeKey).toString().toInt(&isNumber);
  // A number out of range is dropped, not clamped: -1 or kMaxJpegSide + 1 leaves the default.
  if (isNumber && viewSize >= 0 && viewSize <= kMaxJpegSide) preferences.viewSize = viewSize;
  preferences.captions =
      CaptionsFromText(stored.value(kCaptionsKey).toString(), preferences.captions);
  preferences.fromFolders =
      FromFoldersFromText(stored.value(kFromFoldersKey).toString(), preferences.fromFolders);
  return preferences;
}

void SavePreferences(const Preferences& preferences) {
  // Keys not set here keep their values, so the Browse folder survives a save of the preferences.
  QSettings stored;
  stored.setValue(kRemakeEveryKey, preferences.remakeEvery);
  stored.setValue(kUnreadableKey, UnreadableText(preferences.unreadable));
  stored.setValue(kKeepMetadataKey, preferences.keepMetadata);
  stored.setValue(kThumbnailShapeKey, ShapeText(preferences.thumbnailStyle.shape));
  stored.setValue(kSmoothThumbnailsKey, preferences.thumbnailStyle.smooth);
  stored.setValue(kGalleryPageKey, preferences.albumPages ? kAlbumPages : kEditPage);
  stored.setValue(kAlbumTitleKey, preferences.albumTitle);
  stored.setValue(kViewSizeKey, preferences.viewSize);
  stored.setValue(kCaptionsKey, CaptionsText(preferences.captions));
  stored.setValue(kFromFoldersKey, FromFoldersText(preferences.fromFolders));
  // setValue() may leave the change in memory for a later write. sync() writes it now, so that
  // status() can report a failure while the caller can still be told.
  stored.sync();
  if (stored.status() != QSettings::NoError) {
    const std::string path = ToPath(stored.fileName());
    throw LumoraError("Cannot write file " + path, path);
  }
}

// fromFolders is no run's option: MainWindow hands it to whatever adds to the list.
void ApplyPreferences(const Preferences& preferences, GallerySettings& settings) {
  settings.remakeEvery = preferences.remakeEvery;
  settings.unreadable = preferences.unreadable;
  settings.keepMetadata = preferences.keepMetadata;
  settings.thumbnailStyle = preferences.thumbnailStyle;
  // Album pages show their thumbnails at half their files' size, sharp on every screen.
  settings.thumbnailDensity = preferences.albumPages ? 2 : 1;
  // Cleared first: settings that held an album before would otherwise keep it after a change back
  // to the Edit page's own page.
  settings.album.reset();
  if (preferences.albumPages) {
    // perPage has no preference, so its default goes in. The assignment replaces the whole album,
    // so viewSize and captions have to be set after it.
    settings.album = AlbumSettingsFor(ToUtf8(preferences.albumTitle), AlbumSettings{}.perPage);
    settings.album->viewSize = preferences.viewSize;
    settings.album->captions = preferences.captions;
  }
}

QString LoadBrowseFolder() { return QSettings().value(kBrowseFolderKey).toString(); }

void SaveBrowseFolder(const QString& folder) {
  // Neither sync() nor status() is called, unlike in SavePreferences, so a failed write goes
  // unreported.
  QSettings stored;
  if (folder.isEmpty())
    stored.remove(kBrowseFolderKey);
  else
    stored.setValue(kBrowseFolderKey, folder);
}

}  // namespace lumora
