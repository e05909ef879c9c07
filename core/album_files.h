#pragma once
// The album a run writes into its destination once its pictures are in place: the pages
// (album_page.h) with each picture's real sizes read from the JPEG headers of its files, and
// the files the pages use in DEST/assets (the album's style sheet and start-up script, and
// the viewer's files), copied from the folder the program installs them in.
//
// Everything is written as the run writes its pictures: atomically, replacing a symbolic
// link at a file's name rather than writing through it, and only when it differs from what
// is there, so that a re-run that changed nothing writes nothing. DEST/assets itself may be
// a link someone else put there: it is removed and a real folder made in its place, so
// nothing is written where it points.

#include <optional>
#include <string>
#include <vector>

#include "album_captions.h"
#include "album_page.h"

namespace lumora {

struct GallerySettings;

// The files DEST/assets needs, which the assets folder of AlbumSettings must hold.
const std::vector<std::string>& AlbumAssetNames();

// Throws LumoraError "The album's file <path> is missing" when `folder` lacks one of
// AlbumAssetNames(): checked before a run writes anything.
void CheckAlbumAssets(const std::string& folder);

// What the pages show of each source's photo, by picture: none for one not described (a
// placeholder's), which shows no caption from the photo and no date.
using ShownDescriptions = std::vector<std::optional<ShownDescription>>;

// The album's pictures: for picture i of `sources`, its thumbnail and the picture it links
// to with their sizes as shown (the JPEG header's size turned by its EXIF orientation), the
// thumbnail's divided by the settings' density, and its caption (as the settings' album
// chooses) and date taken from `shown`. The picture linked to is its view copy when it has
// one (HasViewCopy of the full-size copy's size), else the full-size copy, which is always
// the original offered for download. Throws what reading a header throws.
std::vector<AlbumPicture> AlbumPictures(const GallerySettings& settings,
                                        const std::vector<std::string>& sources,
                                        const ShownDescriptions& shown);

// The layout of the settings' album: its title (the destination folder's name when none is
// given), language and pages, and rows as high as the thumbnails' box (WriteAlbum then
// takes the typical thumbnail's height instead).
AlbumLayout AlbumLayoutOf(const GallerySettings& settings);

// Copies the assets into DEST/assets and writes the pages into DEST, then removes the album
// pages an earlier run left past the last page (index-5.html when there are now 3): regular
// files that hold an album page, never a link or anything else at such a name. The settings
// hold an album. Throws LumoraError naming the file that could not be read or written.
void WriteAlbum(const GallerySettings& settings, const std::vector<std::string>& sources,
                const ShownDescriptions& shown);

}  // namespace lumora
