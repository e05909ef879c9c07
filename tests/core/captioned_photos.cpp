/*
 * Makes a small folder of photos whose metadata exiftool writes, and turns album pages into cells
 * that can be compared with what those photos should give. One table pairs each photo's expected
 * page text with the exiftool arguments that produce it, and both photo lists and the writer draw
 * on it. Writing goes picture first, then tags, then file times. On the checking side, the page's
 * HTML and the expected photos are both reduced to the same cell type, so a test can compare two
 * vectors.
 */
#include "captioned_photos.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <vector>

#include "file_system.h"
#include "heif_fixture.h"
#include "jpeg_codec.h"

namespace lumora::test {
namespace {

struct Written {
  CaptionedPhoto photo;
  std::vector<std::string> tags;  // exiftool's arguments that set its metadata
};

// By date taken; the computer's zone is UTC. The IPTC caption is ASCII, as IPTC without its
// character set is read.
const std::vector<Written>& Photos() {
  // Position matters here: CaptionedPhotosByName picks entries by index, and the writer derives
  // shade and file time from it. Adding or moving an entry means redoing those indices.
  static const std::vector<Written> photos = {
      {{"A_IMG_0002.jpg", "Východ slnka nad jazerom", "Východ slnka nad jazerom",
        "2026-07-14T05:10:00"},
       {"-Make=Alpha", "-Model=Alpha 7", "-DateTimeOriginal=2026:07:14 05:10:00",
        "-XMP-dc:Description=Východ slnka nad jazerom"}},
      // 08:00 at +02:00 is 06:00 UTC.
      {{"IMG_2.heic", "Ranná káva", "Ranná káva", "2026-07-14T08:00:00"},
       {"-Make=Gamma", "-Model=Gamma Phone", "-DateTimeOriginal=2026:07:14 08:00:00",
        "-OffsetTimeOriginal=+02:00", "-XMP-dc:Description=Ranná káva"}},
      {{"B_DSC_0003.jpg", "Lunch at the cottage", "Lunch at the cottage", "2026-07-14T09:30:00"},
       {"-Make=Beta", "-Model=Beta D1", "-DateTimeOriginal=2026:07:14 09:30:00",
        "-IPTC:Caption-Abstract=Lunch at the cottage"}},
      // The camera's own words are no caption: the alt text is the file's name.
      {{"A_IMG_0010.jpg", "A_IMG_0010.jpg", "", "2026-07-14T12:00:00"},
       {"-Make=Alpha", "-Model=Alpha 7", "-DateTimeOriginal=2026:07:14 12:00:00",
        "-EXIF:ImageDescription=OLYMPUS DIGITAL CAMERA         "}},
      // 15:00 at +02:00 is 13:00 UTC.
      {{"IMG_10.jpg", "&lt;script&gt;alert(1)&lt;/script&gt;",
        "&lt;script&gt;alert(1)&lt;/script&gt;", "2026-07-14T15:00:00"},
       {"-Make=Gamma", "-Model=Gamma Phone", "-DateTimeOriginal=2026:07:14 15:00:00",
        "-OffsetTimeOriginal=+02:00", "-XMP-dc:Description=<script>alert(1)</script>"}},
      {{"B_DSC_0020.jpg", "Evening by the fire", "Evening by the fire", "2026-07-14T19:45:00"},
       {"-Make=Beta", "-Model=Beta D1", "-DateTimeOriginal=2026:07:14 19:45:00",
        "-EXIF:ImageDescription=Evening by the fire"}},
  };
  return photos;
}

// An argument as the shell reads it: in single quotes.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so each one closes the string, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'. Everything else, such as the < and > of
  // the script caption, reaches exiftool untouched.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void WritePlainJpeg(const std::string& path, int shade) {
  TempFile out(path);
  JpegEncoder encoder;
  const int width = 60, height = 40;
  encoder.Start(out, width, height);
  std::vector<std::uint8_t> row(std::size_t(width) * 3, static_cast<std::uint8_t>(shade));
  for (int y = 0; y < height; ++y) encoder.WriteRow(row.data());
  encoder.Finish();
  out.Commit();
}

// The leading space keeps a name from matching the tail of a longer one, as alt would in data-alt.
// A missing attribute and an empty one both give an empty string, and the value stays escaped as
// on the page.
std::string AttributeOf(const std::string& tag, const std::string& name) {
  const std::regex attribute(" " + name + "=\"([^\"]*)\"");
  std::smatch match;
  return std::regex_search(tag, match, attribute) ? match[1].str() : std::string();
}

}  // namespace

const std::vector<CaptionedPhoto>& CaptionedPhotosByDate() {
  static const std::vector<CaptionedPhoto> photos = [] {
    std::vector<CaptionedPhoto> byDate;
    for (const Written& written : Photos()) byDate.push_back(written.photo);
    return byDate;
  }();
  return photos;
}

std::vector<CaptionedPhoto> CaptionedPhotosByName() {
  const std::vector<CaptionedPhoto>& byDate = CaptionedPhotosByDate();
  // A_IMG_0002, A_IMG_0010, B_DSC_0003, B_DSC_0020, IMG_2, IMG_10.
  return {byDate[0], byDate[3], byDate[2], byDate[5], byDate[1], byDate[4]};
}

bool WriteCaptionedPhotos(const std::string& folder, std::string& error) {
  const std::vector<Written>& photos = Photos();
  for (std::size_t i = 0; i < photos.size(); ++i) {
    const std::string path = folder + "/" + photos[i].photo.name;
    // The shade runs from 40 for the first photo to 190 for the sixth; it fits a byte up to index
    // 7, which gives 250.
    if (path.ends_with(".heic"))
      WriteHeif(path, HeifFixture{});
    else
      WritePlainJpeg(path, static_cast<int>(40 + 30 * i));
    // Without -overwrite_original exiftool would leave a backup of each photo in the folder.
    std::string command = "exiftool -q -q -overwrite_original";
    for (const std::string& tag : photos[i].tags) command += " " + Quoted(tag);
    command += " " + Quoted(path) + " 2>&1";
    if (std::system(command.c_str()) != 0) {
      error = "exiftool failed (is libimage-exiftool-perl installed?): " + command;
      return false;
    }
    // The files' times run against the order taken, so that only the photos' own dates give
    // it; all are hours old, settled.
    const timeval times[2] = {{1'600'000'000 - static_cast<time_t>(i) * 60, 0},
                              {1'600'000'000 - static_cast<time_t>(i) * 60, 0}};
    // Set last, because exiftool rewrites the file. The first photo gets 1600000000 and the sixth
    // 1599999700, five minutes earlier.
    if (::utimes(path.c_str(), times) != 0) {
      error = "cannot set the times of " + path;
      return false;
    }
  }
  return true;
}

void PrintTo(const AlbumCell& cell, std::ostream* out) {
  *out << "alt=\"" << cell.altText << "\" title=\"" << cell.title << "\" taken=\"" << cell.taken
       << "\"";
}

std::vector<AlbumCell> AlbumCells(const std::string& html) {
  // The image must follow its link's tag directly, with no space between; a cell laid out
  // otherwise is skipped and the list comes out shorter.
  static const std::regex cell(R"(<a class="cell"[^>]*><img[^>]*>)");
  std::vector<AlbumCell> cells;
  for (std::sregex_iterator it(html.begin(), html.end(), cell), end; it != end; ++it) {
    const std::string tag = it->str();
    const std::string image = tag.substr(tag.find("<img"));
    cells.push_back({AttributeOf(image, "alt"), AttributeOf(image, "title"),
                     AttributeOf(tag.substr(0, tag.find("<img")), "data-taken")});
  }
  return cells;
}

std::vector<AlbumCell> ExpectedCells(const std::vector<CaptionedPhoto>& photos) {
  std::vector<AlbumCell> cells;
  // All three fields are strings filled by position, so their order must stay that of AlbumCell: a
  // swap would still compile.
  for (const CaptionedPhoto& photo : photos)
    cells.push_back({photo.altText, photo.title, photo.takenOnPage});
  return cells;
}

}  // namespace lumora::test
