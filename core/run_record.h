#pragma once
// The record a gallery run leaves in its destination: for each numbered picture in place,
// what it was made from and what its outputs were when written. The next run into the
// same destination makes again only the pictures whose source, settings or outputs differ.
//
// The record only ever says what was true when it was written; every claim in it is checked
// against the files before it is trusted. So a record that is old, or describes pictures
// since replaced, costs work but never gives a wrong gallery, and one that is damaged,
// truncated or not ours is read as an empty record.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "album_captions.h"
#include "thumbnail_style.h"

namespace lumora {

// One version of a file: a file written in place gets a new modification time, one
// replaced (renamed over) a new inode. The change time is the system's own: a tool that
// edits a file and sets its modification time back (exiftool -P, a restored backup)
// cannot set it back.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // since the epoch
  std::int64_t changedNs = 0;   // since the epoch; 0 in an output's stamp
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at `path`, a source (a symbolic link is followed); none
// when there is no such file or it cannot be seen.
std::optional<FileStamp> StampOf(const std::string& path);
// The stamp of a run's output at `path`: a symbolic link there is no output of the run's.
// Without the change time, which a hard link made by a backup or a change of permissions
// by an upload also moves: neither changes the picture.
std::optional<FileStamp> OutputStampOf(const std::string& path);

// What every picture of a record was made with.
struct RecordedSettings {
  std::string madeBy;  // RecordMaker() of the run
  int thumbnailWidth = 0;
  int thumbnailHeight = 0;
  std::string fullSizeName;
  std::string thumbnailName;
  bool keepMetadata = false;        // GallerySettings::keepMetadata
  ThumbnailStyle thumbnailStyle{};  // GallerySettings::thumbnailStyle
  int viewSize = 0;                 // ViewCopyLongestSide; 0: no view copies
  bool operator==(const RecordedSettings&) const = default;
};

// Whether outputs made under `a` are those `b` would make: a full-size copy depends on the
// program, its name and the metadata kept; a thumbnail on everything but the full-size
// copies' name and the view copies' size; a view copy on the program, the metadata kept and
// its size. A change of the thumbnails' size, shape or filter keeps the copies, and one of
// the view copies' size keeps both.
bool SameFullSizeCopies(const RecordedSettings& a, const RecordedSettings& b);
bool SameThumbnails(const RecordedSettings& a, const RecordedSettings& b);
bool SameViewCopies(const RecordedSettings& a, const RecordedSettings& b);

// This program's version and the JPEG library's: either can change the bytes written.
std::string RecordMaker();

// One numbered picture in place.
struct RecordedPicture {
  std::string sourceKey;  // SourceKey() of the source's path
  FileStamp sourceStamp;  // of the source as it was read
  // Of the outputs as they were put in place. An output still to be made has kNoOutput,
  // which no file's stamp equals: a run that remakes only the thumbnails records the
  // full-size copies it keeps before their thumbnails are made.
  FileStamp fullSize;
  FileStamp thumbnail;
  // kNoViewCopy for a picture that has none: within the view size, or none made at all.
  FileStamp view;
  // While a run renames the outputs of pictures that only moved to their new numbers: the
  // number whose names they had. Either name holds them; their stamps tell which.
  std::optional<std::size_t> movedFrom = std::nullopt;
  // What the album's pages show of the source's photo, read when the picture was made, so
  // that a re-run need not read the source again; none when no album was written. The
  // pages publish it anyway; nothing else of a photo's metadata is kept here.
  std::optional<ShownDescription> shown = std::nullopt;
  bool operator==(const RecordedPicture&) const = default;
};

inline constexpr FileStamp kNoOutput{};
// No file has inode 0 either; this is not kNoOutput.
inline constexpr FileStamp kNoViewCopy{0, -1, 0, 0};

struct RunRecord {
  RecordedSettings settings;
  // Random, drawn for a gallery's first record and kept by the records after it: the
  // sources' keys of one gallery cannot be looked up in a table made for another.
  std::string salt;
  std::map<std::size_t, RecordedPicture> pictures;  // by number
  bool operator==(const RunRecord&) const = default;
};

// A record is often uploaded with its gallery, so it names no source: what a run needs to
// know is whether a picture's source is the same one, not where it is. The key is a hash of
// the salt and the path, its canonical one (CanonicalPath) as a run gives it.
std::string SourceKey(const std::string& salt, const std::string& sourcePath);
std::string NewRecordSalt();

// The record's name in the destination: hidden, so that a listing of the gallery does not
// show it.
inline constexpr std::string_view kRunRecordName = ".lumora-record";
std::string RunRecordPath(const std::string& destination);

// The record as text: a header line with the format's name and version, the settings, a
// line a picture, and an end line counting them. Texts are escaped so that a tab or a line
// break in a file name cannot break a line.
std::string FormatRunRecord(const RunRecord& record);
// The record the text holds; none when the text is not a whole record in this format.
std::optional<RunRecord> ParseRunRecord(std::string_view text);

// The largest record read: about 250,000 pictures, fewer with long captions. A larger file, or
// anything but a regular file at the record's name (a link, a pipe), is read as no record.
inline constexpr std::size_t kMaxRunRecordBytes = std::size_t{64} << 20;

// The record in `destination`: an empty one when there is none, or it cannot be read or
// parsed. Never throws for what the file holds, never follows a link and never waits.
RunRecord ReadRunRecord(const std::string& destination);
// Puts `record` in place in `destination` through a temporary file, replacing whatever
// stands at its name (a link's target is never written). Throws LumoraError naming the
// record's file when it cannot be written.
void WriteRunRecord(const std::string& destination, const RunRecord& record);

}  // namespace lumora
