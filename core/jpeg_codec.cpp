#include "jpeg_codec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "errors.h"
#include "exif_orientation.h"
#include "file_system.h"

static_assert(lumora::kMaxJpegSide == JPEG_MAX_DIMENSION);

namespace lumora {
namespace {

// libjpeg's error_exit must not return. It jumps back to the setjmp of the Try* function
// that made the failing call. Those functions hold no C++ objects, so the jump skips no
// destructor; the owners of the libjpeg structs clean up after them.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (a file that ends early, stray bytes) do not stop a decode and are not printed.
void IgnoreMessage(j_common_ptr) {}

void InstallErrorManager(jpeg_common_struct* cinfo, ErrorManager& err) {
  cinfo->err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JumpOnError;
  err.pub.output_message = IgnoreMessage;
}

// libjpeg's own words for the error it stopped at, its parameters filled in.
std::string MessageOf(jpeg_common_struct* cinfo) {
  char text[JMSG_LENGTH_MAX] = {};
  cinfo->err->format_message(cinfo, text);
  return text;
}

std::jmp_buf& JumpOf(j_common_ptr cinfo) {
  return reinterpret_cast<ErrorManager*>(cinfo->err)->jump;
}

// The markers that hold what showing a picture needs: EXIF in APP1, the ICC profile in
// APP2. Each is kept whole (a marker holds at most 65533 bytes: EXIF's IFD0 may lie anywhere
// in it, and a profile needs every chunk), in memory that libjpeg frees with the picture, so
// they never take more than the file's own size. The other markers are skipped as before.
constexpr int kExifMarker = JPEG_APP0 + 1;
constexpr int kIccMarker = JPEG_APP0 + 2;
constexpr unsigned kWholeMarker = 0xFFFF;

bool TryCreate(j_decompress_ptr d) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(d)))) return false;
  jpeg_create_decompress(d);
  jpeg_save_markers(d, kExifMarker, kWholeMarker);
  jpeg_save_markers(d, kIccMarker, kWholeMarker);
  return true;
}

bool TryReadHeader(j_decompress_ptr d, FILE* file) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(d)))) return false;
  jpeg_stdio_src(d, file);
  jpeg_read_header(d, TRUE);
  return true;
}

// libjpeg joins the profile's chunks into memory of its own (malloc), which the caller frees.
// False when it cannot; no profile or a broken one leaves `profile` null.
bool TryReadIccProfile(j_decompress_ptr d, JOCTET** profile, unsigned* size) {
  *profile = nullptr;
  *size = 0;
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(d)))) return false;
  jpeg_read_icc_profile(d, profile, size);
  return true;
}

// The orientation from the first EXIF APP1 marker, as jpeg_read_header saved it.
int ReadOrientation(const jpeg_decompress_struct& cinfo) {
  for (jpeg_saved_marker_ptr m = cinfo.marker_list; m != nullptr; m = m->next) {
    if (m->marker == kExifMarker && StartsWithExifSignature(m->data, m->data_length))
      return ReadExifOrientation(m->data, m->data_length);
  }
  return kUpright;
}

// A profile libjpeg cannot put together, or that is not one for RGB, is left out.
std::vector<std::uint8_t> ReadIccProfile(j_decompress_ptr d) {
  JOCTET* data = nullptr;
  unsigned size = 0;
  const bool read = TryReadIccProfile(d, &data, &size);
  const std::unique_ptr<JOCTET, decltype(&std::free)> owner(data, &std::free);
  if (!read || !IsRgbIccProfile(data, size)) return {};
  return std::vector<std::uint8_t>(data, data + size);
}

bool TryCalcOutputDimensions(j_decompress_ptr d) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(d)))) return false;
  jpeg_calc_output_dimensions(d);
  return true;
}

bool TryStartDecompress(j_decompress_ptr d) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(d)))) return false;
  jpeg_start_decompress(d);
  return true;
}

bool TryReadRow(j_decompress_ptr d, JSAMPROW row) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(d)))) return false;
  jpeg_read_scanlines(d, &row, 1);
  return true;
}

bool TryFinishDecompress(j_decompress_ptr d) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(d)))) return false;
  jpeg_finish_decompress(d);
  return true;
}

// Adobe applications store CMYK inverted (and say so with their APP14 marker); others store
// it plain. Either way the RGB is the ink's complement, scaled by the black.
void CmykToRgb(const JSAMPLE* cmyk, JSAMPLE* rgb, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
    for (int i = 0; i < 3; ++i) {
      const unsigned ink = inverted ? cmyk[i] : 255u - cmyk[i];
      rgb[i] = static_cast<JSAMPLE>((ink * k + 127) / 255);
    }
  }
}

bool TryCreate(j_compress_ptr c) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(c)))) return false;
  jpeg_create_compress(c);
  return true;
}

bool TryStartCompress(j_compress_ptr c, int width, int height) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(c)))) return false;
  c->image_width = static_cast<JDIMENSION>(width);
  c->image_height = static_cast<JDIMENSION>(height);
  c->input_components = 3;
  c->in_color_space = JCS_RGB;
  jpeg_set_defaults(c);
  jpeg_set_quality(c, 90, TRUE);
  c->dct_method = JDCT_FLOAT;
  jpeg_start_compress(c, TRUE);
  return true;
}

// Between jpeg_start_compress (which writes the JFIF header) and the first row.
bool TryWriteMetadata(j_compress_ptr c, const JOCTET* exif, unsigned exifSize, const JOCTET* icc,
                      unsigned iccSize) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(c)))) return false;
  if (exifSize > 0) jpeg_write_marker(c, kExifMarker, exif, exifSize);
  if (iccSize > 0) jpeg_write_icc_profile(c, icc, iccSize);
  return true;
}

bool TryWriteRow(j_compress_ptr c, JSAMPROW row) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(c)))) return false;
  jpeg_write_scanlines(c, &row, 1);
  return true;
}

bool TryFinishCompress(j_compress_ptr c) {
  if (setjmp(JumpOf(reinterpret_cast<j_common_ptr>(c)))) return false;
  jpeg_finish_compress(c);
  return true;
}

// Encoder output into a TempFile through a buffer of our own. A failed write is turned
// into libjpeg's write error; the TempFile keeps the system's reason.
constexpr std::size_t kOutputBufferSize = 64 * 1024;

struct Destination {
  jpeg_destination_mgr pub;
  TempFile* out = nullptr;
  JOCTET buffer[kOutputBufferSize];
};

Destination* DestinationOf(j_compress_ptr c) { return reinterpret_cast<Destination*>(c->dest); }

void InitDestination(j_compress_ptr c) {
  Destination* dest = DestinationOf(c);
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = kOutputBufferSize;
}

// Writes `size` bytes of the buffer to the output file; a missing file is a write error.
bool WriteOut(const Destination& dest, std::size_t size) {
  return dest.out != nullptr && dest.out->Write(dest.buffer, size);
}

boolean EmptyOutputBuffer(j_compress_ptr c) {
  Destination* dest = DestinationOf(c);
  if (!WriteOut(*dest, kOutputBufferSize)) ERREXIT(c, JERR_FILE_WRITE);
  InitDestination(c);
  return TRUE;
}

void TermDestination(j_compress_ptr c) {
  Destination* dest = DestinationOf(c);
  const std::size_t used = kOutputBufferSize - dest->pub.free_in_buffer;
  if (used > 0 && !WriteOut(*dest, used)) ERREXIT(c, JERR_FILE_WRITE);
}

// Opens `path` for reading if it is a regular file (or a link to one), else gives none and
// the reason. A folder, a pipe or a device with a picture's name is refused: opening a pipe
// would wait for a writer that may never come, and a device may never end.
FileStream OpenRegularFile(const std::string& path, std::string& reason) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    reason = std::strerror(errno);
    return FileStream();
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
    return FileStream();
  }
  FileStream file(::fdopen(fd.get(), "rb"));  // O_NONBLOCK changes nothing for a regular file
  if (!file) {
    reason = std::strerror(errno);
    return FileStream();
  }
  fd.release();  // closed with `file` from now on
  return file;
}

// Called by libjpeg as it works through a picture; leaves by the error path when the
// owner's abort flag is raised.
struct AbortMonitor {
  jpeg_progress_mgr pub;
  const std::atomic<bool>* abort = nullptr;
  bool fired = false;
};

void CheckAbort(j_common_ptr cinfo) {
  auto* monitor = reinterpret_cast<AbortMonitor*>(cinfo->progress);
  if (monitor->abort != nullptr && monitor->abort->load(std::memory_order_relaxed)) {
    monitor->fired = true;
    cinfo->err->error_exit(cinfo);
  }
}

}  // namespace

struct JpegDecoder::State {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  AbortMonitor monitor{};
  FileStream file;
  std::string path;
  std::vector<JSAMPLE> row;
  std::vector<JSAMPLE> cmykRow;  // for CMYK and YCCK pictures
  bool cmyk = false;
  PictureMetadata metadata;

  State() {
    InstallErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), err);
    if (!TryCreate(&cinfo)) {
      jpeg_destroy_decompress(&cinfo);
      throw std::bad_alloc();
    }
    monitor.pub.progress_monitor = CheckAbort;
    cinfo.progress = &monitor.pub;
    // libjpeg has no backing store: a picture whose buffers would pass the limit is
    // refused with JERR_NO_BACKING_STORE before they are allocated.
    cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  }
  ~State() { jpeg_destroy_decompress(&cinfo); }
  // Forgets the current picture; the struct stays ready for the next one.
  void Reset() {
    jpeg_abort_decompress(&cinfo);
    file.reset();
  }
  [[noreturn]] void Fail() {
    const int code = err.pub.msg_code;
    const bool aborted = std::exchange(monitor.fired, false);
    Reset();
    if (aborted) throw WorkAborted();
    if (code == JERR_NO_BACKING_STORE)
      throw LumoraError("The picture " + path + " declares " + std::to_string(cinfo.image_width) +
                            " x " + std::to_string(cinfo.image_height) +
                            " pixels stored in a way that needs more than " +
                            std::to_string(kMaxDecoderMemory >> 20) + " MB to decode",
                        path);
    throw JpegError(code, path, MessageOf(reinterpret_cast<j_common_ptr>(&cinfo)));
  }
};

JpegDecoder::JpegDecoder() : state_(std::make_unique<State>()) {}
JpegDecoder::~JpegDecoder() = default;

void JpegDecoder::SetAbortFlag(const std::atomic<bool>* abort) { state_->monitor.abort = abort; }

void JpegDecoder::Open(const std::string& path) {
  OpenHeader(path);
  StartDecode(kFullScale);
}

void JpegDecoder::OpenHeader(const std::string& path) {
  State& s = *state_;
  s.Reset();
  s.path = path;
  s.metadata = {};
  std::string reason;
  s.file = OpenRegularFile(path, reason);
  if (!s.file) throw LumoraError("Cannot open file " + path, path, reason);
  if (!TryReadHeader(&s.cinfo, s.file.get())) s.Fail();

  const std::uint64_t width = s.cinfo.image_width;
  const std::uint64_t height = s.cinfo.image_height;
  if (width * height > kMaxSourcePixels) {
    s.Reset();
    throw LumoraError("The picture " + path + " declares " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels, more than the " +
                          std::to_string(kMaxSourcePixels) + " that can be read",
                      path);
  }
  s.metadata.orientation = ReadOrientation(s.cinfo);
  s.metadata.iccProfile = ReadIccProfile(&s.cinfo);
  s.cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
  s.cinfo.out_color_space = s.cmyk ? JCS_CMYK : JCS_RGB;
  s.cinfo.dct_method = JDCT_FLOAT;
  s.cinfo.do_fancy_upsampling = TRUE;
  // The full size until StartDecode says otherwise; the struct may still hold the sizes of
  // the picture before.
  s.cinfo.scale_num = 1;
  s.cinfo.scale_denom = 1;
  if (!TryCalcOutputDimensions(&s.cinfo)) s.Fail();
}

void JpegDecoder::StartDecode(int eighths) {
  State& s = *state_;
  if (eighths < 1 || eighths > kFullScale) {
    s.Reset();
    throw std::invalid_argument("StartDecode: a scale of 1 to 8 eighths");
  }
  // libjpeg takes 8/8 exactly as the 1/1 a full-size decode had before.
  s.cinfo.scale_num = static_cast<unsigned>(eighths);
  s.cinfo.scale_denom = kFullScale;
  if (!TryStartDecompress(&s.cinfo)) s.Fail();
  s.row.resize(static_cast<std::size_t>(s.cinfo.output_width) * 3);
  if (s.cmyk) s.cmykRow.resize(static_cast<std::size_t>(s.cinfo.output_width) * 4);
}

int JpegDecoder::width() const { return static_cast<int>(state_->cinfo.output_width); }
int JpegDecoder::height() const { return static_cast<int>(state_->cinfo.output_height); }
const PictureMetadata& JpegDecoder::metadata() const { return state_->metadata; }

const std::uint8_t* JpegDecoder::ReadRow() {
  State& s = *state_;
  if (!s.cmyk) {
    if (!TryReadRow(&s.cinfo, s.row.data())) s.Fail();
    return s.row.data();
  }
  if (!TryReadRow(&s.cinfo, s.cmykRow.data())) s.Fail();
  CmykToRgb(s.cmykRow.data(), s.row.data(), s.cinfo.output_width, s.cinfo.saw_Adobe_marker);
  return s.row.data();
}

void JpegDecoder::Finish() {
  State& s = *state_;
  if (!TryFinishDecompress(&s.cinfo)) s.Fail();
  s.Reset();
}

void JpegDecoder::Close() { state_->Reset(); }

struct JpegEncoder::State {
  jpeg_compress_struct cinfo{};
  ErrorManager err{};
  Destination dest{};

  State() {
    InstallErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), err);
    if (!TryCreate(&cinfo)) {
      jpeg_destroy_compress(&cinfo);
      throw std::bad_alloc();
    }
    dest.pub.init_destination = InitDestination;
    dest.pub.empty_output_buffer = EmptyOutputBuffer;
    dest.pub.term_destination = TermDestination;
    cinfo.dest = &dest.pub;
  }
  ~State() { jpeg_destroy_compress(&cinfo); }

  // The output is gone when the encoder is used out of turn: after a failed Start(), an
  // Abort() or a Finish(), or before any Start(). libjpeg then refuses the call itself.
  [[noreturn]] void Fail() {
    const int code = err.pub.msg_code;
    jpeg_abort_compress(&cinfo);
    const TempFile* out = std::exchange(dest.out, nullptr);
    const std::string reason = MessageOf(reinterpret_cast<j_common_ptr>(&cinfo));
    if (out == nullptr) throw JpegError(code, {}, reason);
    if (code == JERR_FILE_WRITE && !out->writeFailure().empty())
      throw LumoraError("Cannot write file " + out->destination() + ": " + out->writeFailure(),
                        out->destination());
    throw JpegError(code, out->destination(), reason);
  }
};

JpegEncoder::JpegEncoder() : state_(std::make_unique<State>()) {}
JpegEncoder::~JpegEncoder() = default;

void JpegEncoder::Start(TempFile& out, int width, int height, const PictureMetadata& metadata) {
  State& s = *state_;
  if (metadata.iccProfile.size() > kMaxIccProfileSize)
    throw LumoraError("An ICC profile of " + std::to_string(metadata.iccProfile.size()) +
                          " bytes does not fit in a JPEG file",
                      out.destination());
  s.dest.out = &out;
  if (!TryStartCompress(&s.cinfo, width, height)) s.Fail();
  if (metadata.empty()) return;
  const bool turned = IsOrientation(metadata.orientation) && metadata.orientation != kUpright;
  const std::vector<std::uint8_t> exif =
      turned ? OrientationExif(metadata.orientation) : std::vector<std::uint8_t>();
  if (!TryWriteMetadata(&s.cinfo, exif.data(), static_cast<unsigned>(exif.size()),
                        metadata.iccProfile.data(),
                        static_cast<unsigned>(metadata.iccProfile.size())))
    s.Fail();
}

void JpegEncoder::WriteRow(const std::uint8_t* rgb) {
  State& s = *state_;
  if (!TryWriteRow(&s.cinfo, const_cast<JSAMPROW>(rgb))) s.Fail();
}

void JpegEncoder::Finish() {
  State& s = *state_;
  if (!TryFinishCompress(&s.cinfo)) s.Fail();
  s.dest.out = nullptr;
}

void JpegEncoder::Abort() {
  jpeg_abort_compress(&state_->cinfo);
  state_->dest.out = nullptr;
}

std::string JpegLibraryVersion() {
#define LUMORA_STRINGIFY2(x) #x
#define LUMORA_STRINGIFY(x) LUMORA_STRINGIFY2(x)
#ifdef LIBJPEG_TURBO_VERSION
  return "libjpeg-turbo " LUMORA_STRINGIFY(LIBJPEG_TURBO_VERSION);
#else
  return "libjpeg " LUMORA_STRINGIFY(JPEG_LIB_VERSION);
#endif
}

}  // namespace lumora
