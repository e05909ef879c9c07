/*
 * Makes pictures and files for the tests, reads results back and stands in for a few of the
 * program's own parts. Pictures are written through libjpeg row by row and come back through
 * JpegDecoder. The functions that look inside a JPEG work on its raw bytes instead: they step over
 * the two-byte start of image, then go from segment to segment by the length stored in each.
 * Outside tools run through RunQuietly, whose exit status tells the caller how they fared. The
 * free functions share no variables; what lasts between calls is on the disk or in the objects.
 */
#include "test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "album_files.h"
#include "errors.h"
#include "file_system.h"
#include "jpeg_codec.h"

// POSIX has the program declare this itself; RunQuietly passes it on so that a child gets the same
// environment, PATH included.
extern char** environ;

namespace lumora::test {

std::filesystem::path TestData(const std::string& relative) {
  return std::filesystem::path(LUMORA_TEST_DATA) / relative;
}

TempDir::TempDir() {
  // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
  // the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Errors go here because a destructor must not throw. Each folder below is made accessible
  // before the iterator steps into it, as it descends only on the next increment.
  std::error_code ignored;
  // Tests may leave read-only folders behind; make them writable so they can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  // The walk gives only what lies below path_, so the top folder needs its own call: entries
  // cannot be removed from a folder without write permission.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

namespace {

// The colour JpegFixture and RowsFixture give pixel (x, y) when the test gives none.
void DefaultPixel(int x, int y, std::uint8_t rgb[3]) {
  // The casts keep the value modulo 256: pixel (10, 0) gives 370, 70 and 290, stored as 114, 70
  // and 34.
  rgb[0] = std::uint8_t(x * 37 + y * 11);
  rgb[1] = std::uint8_t(y * 53 + x * 7);
  rgb[2] = std::uint8_t((x ^ y) * 29);
}

}  // namespace

void WriteJpeg(const std::string& path, const JpegFixture& fixture) {
  const FileStream file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write fixture " + path);
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // Set before jpeg_create_compress, which may already report an error through it.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, file.get());
  c.image_width = fixture.width;
  c.image_height = fixture.height;
  c.input_components = fixture.grayscale ? 1 : 3;
  c.in_color_space = fixture.grayscale ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that comes first; quality and progression
  // come after, or the defaults would overwrite them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, fixture.quality, TRUE);
  if (fixture.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(std::size_t(fixture.width) * c.input_components);
  for (int y = 0; y < fixture.height; ++y) {
    for (int x = 0; x < fixture.width; ++x) {
      std::uint8_t rgb[3];
      (fixture.pixel ? fixture.pixel : DefaultPixel)(x, y, rgb);
      // A grayscale fixture takes the first value the pixel function gives as its gray and ignores
      // the other two.
      if (fixture.grayscale)
        row[x] = rgb[0];
      else
        std::copy(rgb, rgb + 3, &row[std::size_t(x) * 3]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  // libjpeg accepts this only once all image_height rows are written; it then flushes the rest of
  // the file.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
}

namespace {

bool IsStartOfFrame(unsigned char marker) {
  // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Sets the number of components and the progressive flag from the file's start-of-frame
// segment, found by walking the segments before it.
void ReadFrameHeader(const std::string& path, DecodedJpeg& out) {
  const std::string bytes = ReadBytes(path);
  // The bounds check also ends the walk below: a file without a frame header runs past its end and
  // throws.
  const auto byteAt = [&](std::size_t i) {
    if (i >= bytes.size()) throw std::runtime_error("no frame header in " + path);
    return static_cast<unsigned char>(bytes[i]);
  };
  std::size_t pos = 2;  // after SOI
  for (;;) {
    if (byteAt(pos) != 0xFF) throw std::runtime_error("broken segment in " + path);
    while (byteAt(pos) == 0xFF) ++pos;  // fill bytes
    const unsigned char marker = byteAt(pos++);
    // Big-endian, and counting its own two bytes: 00 10 is 16, so adding it to pos, which stands
    // on the length, lands on the next marker.
    const std::size_t length = std::size_t{byteAt(pos)} << 8 | byteAt(pos + 1);
    if (IsStartOfFrame(marker)) {
      // After the length (2 bytes) come the sample precision (1), height (2) and width (2), which
      // puts the component count at offset 7.
      out.components = byteAt(pos + 7);
      out.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
      return;
    }
    pos += length;
  }
}

}  // namespace

// Read with the program's own decoder, whose errors are exceptions: a broken output fails
// the test that reads it, not the whole test program (libjpeg's own handler calls exit()).
DecodedJpeg ReadJpeg(const std::string& path) {
  JpegDecoder decoder;
  decoder.Open(path);
  DecodedJpeg out;
  out.width = decoder.width();
  out.height = decoder.height();
  // Three bytes a pixel even for a grayscale file; the file's own component count is read
  // separately by ReadFrameHeader.
  const std::size_t rowBytes = std::size_t(out.width) * 3;
  out.rgb.resize(rowBytes * out.height);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(decoder.ReadRow(), rowBytes, &out.rgb[rowBytes * y]);
  decoder.Finish();
  ReadFrameHeader(path, out);
  return out;
}

std::pair<int, int> DeclaredJpegSize(const std::string& path) {
  JpegDecoder decoder;
  decoder.Open(path);
  return {decoder.width(), decoder.height()};
}

std::string QuantizationTables(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  std::string tables;
  std::size_t pos = 2;  // after SOI
  // Needs a whole marker and length to go on. Unlike ReadFrameHeader it does not throw on a broken
  // segment but returns the tables found so far.
  while (pos + 4 <= bytes.size() && static_cast<unsigned char>(bytes[pos]) == 0xFF) {
    const auto marker = static_cast<unsigned char>(bytes[pos + 1]);
    if (marker == 0xDA) break;  // start of scan: the tables come before it
    const std::size_t length = std::size_t{static_cast<unsigned char>(bytes[pos + 2])} << 8 |
                               static_cast<unsigned char>(bytes[pos + 3]);
    // Copies the segment with its marker: one 8-bit table has length 67 (2 + 1 + 64), so 69 bytes
    // are taken.
    if (marker == 0xDB) tables += bytes.substr(pos, 2 + length);
    pos += 2 + length;
  }
  return tables;
}

namespace {

// Makes up rows on demand and counts them itself, so they come strictly from top to bottom. The
// path serves only for the error message; no file is opened. The returned pointer is to one shared
// buffer, which the next ReadRow overwrites.
class FixtureRows final : public PictureRows {
 public:
  FixtureRows(std::string path, RowsFixture fixture)
      : path_(std::move(path)),
        fixture_(std::move(fixture)),
        row_(std::size_t(fixture_.width) * 3) {}
  int width() const override { return fixture_.width; }
  int height() const override { return fixture_.height; }
  const std::uint8_t* ReadRow() override {
    const int y = nextRow_++;
    // Rows count from 0, so the default of -1 never matches.
    if (y == fixture_.failingRow)
      throw LumoraError("Cannot read row " + std::to_string(y) + " of " + path_, path_);
    for (int x = 0; x < fixture_.width; ++x)
      (fixture_.pixel ? fixture_.pixel : DefaultPixel)(x, y, &row_[std::size_t(x) * 3]);
    return row_.data();
  }

 private:
  std::string path_;
  // Must stay declared before row_, whose size is taken from it: members are initialised in order
  // of declaration.
  RowsFixture fixture_;
  std::vector<std::uint8_t> row_;
  int nextRow_ = 0;
};

}  // namespace

std::unique_ptr<PictureRows> OpenRowsFixture(const std::string& path, const RowsFixture& fixture) {
  return std::make_unique<FixtureRows>(path, fixture);
}

std::vector<JpegMarker> MarkersOf(const std::string& file) {
  std::vector<JpegMarker> markers;
  std::size_t at = 2;
  while (at + 4 <= file.size() && std::uint8_t(file[at]) == 0xFF) {
    const int code = std::uint8_t(file[at + 1]);
    const std::size_t length = std::uint8_t(file[at + 2]) << 8 | std::uint8_t(file[at + 3]);
    markers.push_back({code, file.substr(at + 4, length - 2)});
    // The scan marker is listed, but the walk ends there, as the compressed data after it has no
    // length to jump by.
    if (code == kScanMarker) break;
    at += 2 + length;
  }
  return markers;
}

std::string WithoutMetadataMarkers(const std::string& file) {
  std::string out = file.substr(0, 2);
  std::size_t at = 2;
  for (const JpegMarker& m : MarkersOf(file)) {
    const std::size_t size = 4 + m.data.size();
    // Leaves `at` on the scan marker, so that the last substr copies the scan and everything after
    // it unchanged.
    if (m.code == kScanMarker) break;
    if (m.code != kExifMarker && m.code != kIccMarker) out += file.substr(at, size);
    at += size;
  }
  return out + file.substr(at);
}

std::string WithMarkers(const std::string& file, const std::vector<JpegMarker>& markers) {
  std::string out = file.substr(0, 2);
  for (const JpegMarker& m : markers) {
    // The stored length includes its own two bytes: 300 bytes of data give 302, written as 01 2E.
    // Two bytes hold at most 65535, so data must not exceed 65533 bytes.
    const std::size_t length = m.data.size() + 2;
    out += {'\xFF', char(m.code), char(length >> 8), char(length & 0xFF)};
    out += m.data;
  }
  return out + file.substr(2);
}

std::string PixelDataOf(const std::string& path) {
  // Written beside the source, so its folder must be writable. If jpegtran gives no file, the test
  // is marked failed and the result is empty.
  const std::string out = path + ".copy-none";
  EXPECT_EQ(RunQuietly({"jpegtran", "-copy", "none", "-outfile", out, path}), 0)
      << "jpegtran failed on " << path << " or is missing (Debian package libjpeg-turbo-progs)";
  const std::string pixels = ReadBytes(out);
  std::filesystem::remove(out);
  return pixels;
}

bool WriteReferenceCopy(const std::string& source, const std::string& out) {
  const std::string ppm = out + ".ppm";
  const int djpeg = RunQuietly({"djpeg", "-rgb", "-dct", "float", "-outfile", ppm, source});
  // Tells a tool that did not run from a picture djpeg refuses, which is an ordinary false result.
  EXPECT_NE(djpeg, -1) << "djpeg is missing (Debian package libjpeg-turbo-progs)";
  const bool decoded = djpeg == 0 || djpeg == 2;  // 2: a picture written, with warnings
  if (decoded) {
    EXPECT_EQ(RunQuietly({"cjpeg", "-quality", "90", "-dct", "float", "-outfile", out, ppm}), 0);
  }
  std::filesystem::remove(ppm);
  return decoded;
}

// The sides w and h are those of the picture as shown. For 5 to 8 the stored picture is h wide and
// w high: with orientation 6 shown 3 x 4, the top left pixel (0, 0) is stored at (0, 2), the
// bottom left of a 4 x 3 picture.
std::pair<int, int> StoredPixel(int orientation, int x, int y, int w, int h) {
  switch (orientation) {
    case 2:
      return {w - 1 - x, y};  // mirrored
    case 3:
      return {w - 1 - x, h - 1 - y};  // turned by 180 degrees
    case 4:
      return {x, h - 1 - y};  // mirrored upside down
    case 5:
      return {y, x};  // mirrored along the diagonal
    case 6:
      return {y, w - 1 - x};  // shown turned clockwise
    case 7:
      return {h - 1 - y, w - 1 - x};  // mirrored along the other diagonal
    case 8:
      return {h - 1 - y, x};  // shown turned anticlockwise
    default:
      return {x, y};
  }
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement.
  std::ofstream(path, std::ios::binary) << bytes;
}

void SetModifiedTime(const std::string& path, std::int64_t ns) {
  // The first entry, the access time, is left alone. The second splits ns into seconds and the
  // rest: 1'500'000'000 becomes 1 s and 500'000'000 ns.
  const timespec times[2] = {{0, UTIME_OMIT}, {ns / 1'000'000'000, ns % 1'000'000'000}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
    throw std::runtime_error("cannot set the time of " + path);
}

std::int64_t HoursAgo(int hours) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Negative hours give a time to come, which ClockHoursAhead relies on.
  return (static_cast<std::int64_t>(now.tv_sec) - hours * 3600LL) * 1'000'000'000 + now.tv_nsec;
}

std::function<std::int64_t()> ClockHoursAhead(int hours) {
  // Reads the system clock at each call, so the shifted clock keeps running.
  return [hours] { return HoursAgo(-hours); };
}

std::vector<std::string> SettledLinks(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  std::vector<std::string> links;
  for (const auto& name : FolderNames(from)) {
    // The target is made absolute because a relative one would be resolved from the link's own
    // folder. An existing entry of that name makes this throw.
    std::filesystem::create_symlink(std::filesystem::absolute(from / name), to / name);
    links.push_back((to / name).string());
  }
  return links;
}

AlbumSettings StandInAlbum(const std::string& assetsFolder, int viewSize) {
  std::filesystem::create_directories(assetsFolder);
  // Each file holds its own name, so no two differently named ones have the same content.
  for (const std::string& name : AlbumAssetNames())
    WriteBytes(assetsFolder + "/" + name, "/* " + name + " */\n");
  AlbumSettings album;
  album.assetsFolder = assetsFolder;
  album.viewSize = viewSize;
  return album;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty list instead of an exception.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// The path of an open file, as the system names it.
std::string PathOf(int fd) {
  std::error_code error;
  // Each entry in this Linux folder is a link to the open file; when it cannot be read, the log
  // gets a name such as "fd 7".
  const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
  return error ? "fd " + std::to_string(fd) : path.string();
}

}  // namespace

ssize_t RecordingFileCalls::Write(int fd, const void* data, std::size_t size) {
  // Noted before the call is made, so the log also holds calls that fail.
  log.push_back("write " + PathOf(fd));
  return FileCalls::Write(fd, data, size);
}

int RecordingFileCalls::SyncFile(int fd) {
  log.push_back("fsync " + PathOf(fd));
  // Fails as the system call would, with -1 and errno, and without syncing; SyncFolder is not
  // affected.
  if (syncFailure != 0) {
    errno = syncFailure;
    return -1;
  }
  return FileCalls::SyncFile(fd);
}

int RecordingFileCalls::Rename(const std::string& from, const std::string& to) {
  log.push_back("rename " + from + " " + to);
  return FileCalls::Rename(from, to);
}

int RecordingFileCalls::SyncFolder(const std::string& folder) {
  log.push_back("fsync folder " + folder);
  return FileCalls::SyncFolder(folder);
}

std::size_t OpenDescriptorCount() {
  std::size_t count = 0;
  // Listing the folder opens a descriptor that is counted too, so compare two counts rather than
  // rely on one.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

int RunQuietly(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  // The pointers lead into `command`, which outlives the call. It must not be empty, as its first
  // entry is the program to start.
  for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Returns an error number directly rather than through errno; 0 means the child was started.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // Waits for the child to end, so its output files are complete when the caller reads them.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lumora::test
