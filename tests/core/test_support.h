#pragma once
// Helpers shared by the core tests: where the test data lives, throw-away folders, and
// small JPEG fixtures. Fixtures are written with libjpeg directly (not through the code
// under test); outputs are read with the program's decoder, whose errors are exceptions.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_system.h"
#include "gallery_run.h"
#include "picture_rows.h"

namespace lumora::test {

std::filesystem::path TestData(const std::string& relative);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct JpegFixture {
  int width = 16;
  int height = 16;
  int quality = 90;
  bool progressive = false;
  bool grayscale = false;
  // The colour of pixel (x, y); by default a pattern that makes every row and column differ.
  std::function<void(int x, int y, std::uint8_t rgb[3])> pixel;
};
void WriteJpeg(const std::string& path, const JpegFixture& fixture);

struct DecodedJpeg {
  int width = 0;
  int height = 0;
  int components = 0;  // in the file: 3 for colour, 1 for grayscale
  bool progressive = false;
  std::vector<std::uint8_t> rgb;  // width * height * 3
  const std::uint8_t* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};
// Throws LumoraError or JpegError when the file cannot be read.
DecodedJpeg ReadJpeg(const std::string& path);
// The width and height in a JPEG file's header, read without decoding its rows.
std::pair<int, int> DeclaredJpegSize(const std::string& path);
// The quantization tables of a JPEG file, its DQT segments as they are in the file: the same
// for pictures encoded at the same quality.
std::string QuantizationTables(const std::string& path);

// The markers of JPEG files, listed and changed by a small reader of the tests' own, apart
// from the code under test. Codes: APP0 (JFIF), APP1 (EXIF, XMP), APP2 (ICC), comment,
// start of scan.
inline constexpr int kJfifMarker = 0xE0, kExifMarker = 0xE1, kIccMarker = 0xE2,
                     kCommentMarker = 0xFE, kScanMarker = 0xDA;
struct JpegMarker {
  int code;
  std::string data;  // after the length
};
// The markers of a JPEG file's bytes from its start to its first scan, start-of-image
// excluded.
std::vector<JpegMarker> MarkersOf(const std::string& file);
// The file without its APP1 and APP2 markers.
std::string WithoutMetadataMarkers(const std::string& file);
// The file with `markers` right after its start-of-image marker.
std::string WithMarkers(const std::string& file, const std::vector<JpegMarker>& markers);
// What `jpegtran -copy none` makes of the JPEG file `path`: its pixel data without any
// metadata. A test fails when jpegtran does (Debian package libjpeg-turbo-progs).
std::string PixelDataOf(const std::string& path);

// Writes to `out` what the reference tools make of the JPEG `source`:
// `djpeg -rgb -dct float | cjpeg -quality 90 -dct float`. False when djpeg cannot read it
// (it gives no RGB for CMYK pictures); a test fails when either tool is missing or cjpeg fails.
bool WriteReferenceCopy(const std::string& source, const std::string& out);

// A picture as a reader of a format other than JPEG gives it, made up by the test.
struct RowsFixture {
  int width = 16;
  int height = 16;
  std::function<void(int x, int y, std::uint8_t rgb[3])> pixel;  // by default JpegFixture's
  int failingRow = -1;  // reading this row throws LumoraError naming the file
};
// A reader for the gallery run: `fixture`'s rows, whatever the file `path` holds.
std::unique_ptr<PictureRows> OpenRowsFixture(const std::string& path, const RowsFixture& fixture);

// The stored pixel that EXIF `orientation` shows at (x, y) of a picture shown w x h, as the
// EXIF standard defines the eight values; written out apart from the program's code.
std::pair<int, int> StoredPixel(int orientation, int x, int y, int w, int h);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Sets a file's modification time, in nanoseconds since the epoch.
void SetModifiedTime(const std::string& path, std::int64_t ns);
// A time `hours` before now, in nanoseconds since the epoch. A source written by a test and
// given such a time is one a re-run may leave as it is: the run makes again any source
// changed just before it started, whose stamp could still change unseen.
std::int64_t HoursAgo(int hours);
// A run's clock (GalleryRunHooks::clock) `hours` ahead of the system's. No test can set a
// file's change time back, so a source a test has just written is settled, as photos on a
// disk are, only for a run whose clock is ahead; HoursAgo then gives its modification time.
std::function<std::int64_t()> ClockHoursAhead(int hours);
// Symbolic links in the new folder `to`, one to each file in `from`, by the same names: for
// a program a test cannot give a clock, sources whose stamp (followed through the link) is
// the settled one of the test data.
std::vector<std::string> SettledLinks(const std::filesystem::path& from,
                                      const std::filesystem::path& to);

// Album settings for a run with view copies of at most `viewSize` pixels, the viewer's files
// stand-ins written into `assetsFolder`.
AlbumSettings StandInAlbum(const std::string& assetsFolder, int viewSize);

// Names of the entries of a folder, sorted; hidden ones included.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// The system's file calls, each noted in `log` as it is made: "write <file>",
// "fsync <file>", "rename <from> <to>", "fsync folder <folder>", files named by their path.
// With `syncFailure` set, fsync of a file fails with that errno instead.
class RecordingFileCalls : public FileCalls {
 public:
  ssize_t Write(int fd, const void* data, std::size_t size) override;
  int SyncFile(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int SyncFolder(const std::string& folder) override;

  std::vector<std::string> log;
  int syncFailure = 0;
};

// Runs a program (looked up in PATH) with `command` as its arguments, its error output
// thrown away; gives its exit status, or -1 when it could not be started or did not exit.
int RunQuietly(const std::vector<std::string>& command);

// How many file descriptors the process has open.
std::size_t OpenDescriptorCount();

}  // namespace lumora::test
