#pragma once
// The options of "File" > "Prefereneces ...": which files a folder added to the gallery
// gives, and how a gallery run treats pictures, beyond the Generate page's fields. They are
// kept between sessions with QSettings, in the user's configuration folder
// (~/.config/Lumora/Lumora.conf), and read as the program starts.
//
// An option is a field here with the run's own default, its key in preferences.cpp (read
// and written there), a control in PreferencesDialog, and a line in ApplyPreferences.

#include <QString>

#include "folder_pictures.h"
#include "gallery_run.h"

namespace lumora {

struct Preferences {
  // "Make every picture again": also those an earlier run left up to date.
  bool remakeEvery = GallerySettings{}.remakeEvery;
  // "When a picture cannot be read:" stop the run, or skip the picture and go on.
  UnreadablePictures unreadable = GallerySettings{}.unreadable;
  // "Keep orientation and colour profile" of the photos in the gallery's pictures.
  bool keepMetadata = GallerySettings{}.keepMetadata;
  // "Thumbnails": the shape ("Stretch to W x H", "Crop to fill W x H", "Fit inside W x H")
  // and "Smooth thumbnails" of the run's thumbnails.
  ThumbnailStyle thumbnailStyle = GallerySettings{}.thumbnailStyle;
  // "Gallery page:" the page from the Edit page, which the run asks where to save (false);
  // or album pages the run writes itself as DEST/index.html ..., titled "Album title" (empty:
  // the destination folder's name), their thumbnails made at twice their size.
  bool albumPages = false;
  QString albumTitle{};
  // "View copies, longest side:" of the album's view copies, which its viewer shows; 0: none,
  // the viewer shows the full-size copies.
  int viewSize = AlbumSettings{}.viewSize;
  // The album's "Captions:" the photos' own, their file names, or none.
  CaptionSource captions = AlbumSettings{}.captions;
  // "From a folder, add:" every picture, or only the *.JPG files. Not the run's: it decides
  // what "Add to gallery" puts in the list (MainWindow hands it to the Browse page and the
  // gallery-list window), and the run works on the list.
  FolderPictures fromFolders = FolderPictures::Every;

  bool operator==(const Preferences&) const = default;
};

// The stored preferences. An option never saved, or holding a value this version does not
// know, has its default.
Preferences LoadPreferences();
// Stores the preferences; throws a LumoraError naming the file when it cannot be written.
void SavePreferences(const Preferences& preferences);

// The run's options set from the preferences.
void ApplyPreferences(const Preferences& preferences, GallerySettings& settings);

// The folder the Browse page showed last, kept in the same file; empty when none is kept.
QString LoadBrowseFolder();
// Keeps `folder` (empty: none). Quietly: a folder not remembered is worth no error box.
void SaveBrowseFolder(const QString& folder);

}  // namespace lumora
