#include "heif_reader.h"

#include <fcntl.h>
#include <libheif/heif.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "errors.h"
#include "file_system.h"
#include "heif_boxes.h"
#include "jpeg_codec.h"
#include "nclx_to_srgb.h"

namespace lumora {
namespace {

// These deleters let unique_ptr release libheif's C objects on every way out, including when Check
// or Refuse throws halfway through a decode.
struct ContextFree {
  void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleFree {
  void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageFree {
  void operator()(heif_image* i) const { heif_image_release(i); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};
struct NclxFree {
  void operator()(heif_color_profile_nclx* n) const { heif_nclx_color_profile_free(n); }
};
using Image = std::unique_ptr<heif_image, ImageFree>;

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
  throw LumoraError("Cannot read the HEIF picture " + path, path, reason);
}

void Check(const heif_error& error, const std::string& path) {
  if (error.code == heif_error_Ok) return;
  // libheif files its own limits under memory errors too; those are the file's fault.
  if (error.code == heif_error_Memory_allocation_error &&
      error.subcode != heif_suberror_Security_limit_exceeded)
    throw std::bad_alloc();
  Refuse(path,
         error.message != nullptr && *error.message != '\0' ? error.message : "libheif error");
}

// The colour space of the decoded rows when their nclx description, the file's or else the
// coded stream's, is not sRGB's.
std::optional<RgbSpace> NclxSpaceOf(const heif_image_handle* handle, const heif_image* image) {
  // libheif may hand out a profile along with an error (a value it does not know): the
  // profile is ours to free either way, and such a one counts as none.
  const auto take = [](heif_error error, heif_color_profile_nclx* raw) {
    std::unique_ptr<heif_color_profile_nclx, NclxFree> nclx(raw);
    if (error.code != heif_error_Ok) nclx.reset();
    return nclx;
  };
  heif_color_profile_nclx* raw = nullptr;
  const heif_error fileError = heif_image_handle_get_nclx_color_profile(handle, &raw);
  std::unique_ptr<heif_color_profile_nclx, NclxFree> nclx = take(fileError, raw);
  if (!nclx) {
    raw = nullptr;
    const heif_error streamError = heif_image_get_nclx_color_profile(image, &raw);
    nclx = take(streamError, raw);
  }
  if (!nclx) return std::nullopt;
  if (nclx->color_primaries == heif_color_primaries_unspecified &&
      nclx->transfer_characteristics == heif_transfer_characteristic_unspecified)
    return std::nullopt;
  RgbSpace space{{nclx->color_primary_red_x, nclx->color_primary_red_y},
                 {nclx->color_primary_green_x, nclx->color_primary_green_y},
                 {nclx->color_primary_blue_x, nclx->color_primary_blue_y},
                 {nclx->color_primary_white_x, nclx->color_primary_white_y},
                 static_cast<int>(nclx->transfer_characteristics)};
  if (nclx->color_primaries == heif_color_primaries_unspecified)
    space.red = kSrgbSpace.red, space.green = kSrgbSpace.green, space.blue = kSrgbSpace.blue,
    space.white = kSrgbSpace.white;
  if (!NeedsConversionToSrgb(space)) return std::nullopt;
  return space;
}

// The ICC profile the file gives its primary image, when it is one for RGB.
std::vector<std::uint8_t> IccProfileOf(const heif_image_handle* handle) {
  // An unusable profile (wrong type, empty, too large, unreadable or not RGB) gives an empty
  // vector instead of an error, so the picture still opens and DecodeHeif turns to the nclx
  // description.
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
  if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
  std::vector<std::uint8_t> profile(heif_image_handle_get_raw_color_profile_size(handle));
  if (profile.empty() || profile.size() > kMaxIccProfileSize ||
      heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok ||
      !IsRgbIccProfile(profile.data(), profile.size()))
    return {};
  return profile;
}

// A decoded picture held whole, given row by row as RGB: its alpha laid over white, its
// colours converted to sRGB when its nclx says they are in another space.
class HeifRows final : public PictureRows {
 public:
  // Relies on the checks DecodeHeif has made: an interleaved 8-bit plane exists, its sides are
  // positive, and its stride covers a row of 4 bytes a pixel with alpha or 3 without.
  HeifRows(Image image, bool alpha, bool premultiplied, std::optional<RgbSpace> space,
           std::vector<std::uint8_t> iccProfile)
      : image_(std::move(image)), alpha_(alpha), premultiplied_(premultiplied) {
    width_ = heif_image_get_width(image_.get(), heif_channel_interleaved);
    height_ = heif_image_get_height(image_.get(), heif_channel_interleaved);
    pixels_ = heif_image_get_plane_readonly(image_.get(), heif_channel_interleaved, &stride_);
    row_.resize(static_cast<std::size_t>(width_) * 3);
    if (space) converter_.emplace(*space);
    metadata_.iccProfile = std::move(iccProfile);
  }

  int width() const override { return width_; }
  int height() const override { return height_; }
  const PictureMetadata& metadata() const override { return metadata_; }

  // Returns the same buffer each time, so a row is valid only until the next call. Nothing here
  // stops at the last row: the caller must ask for at most height() rows.
  const std::uint8_t* ReadRow() override {
    // Rows are found by the stride, which may be larger than the pixels need; the copy below takes
    // width * 3 bytes and leaves such padding out.
    const std::uint8_t* in = pixels_ + static_cast<std::size_t>(nextRow_++) * stride_;
    std::uint8_t* out = row_.data();
    if (!alpha_) {
      std::memcpy(out, in, row_.size());
    } else {
      for (int x = 0; x < width_; ++x, in += 4, out += 3) {
        const unsigned a = in[3];
        for (int c = 0; c < 3; ++c) {
          // Over white: c * a + 255 * (1 - a), where a premultiplied value already holds c * a.
          const unsigned value = premultiplied_ ? in[c] * 255U : in[c] * a;
          // Adding 127 before dividing by 255 rounds to the nearest value: c = 100 with a = 128
          // gives (12800 + 32385 + 127) / 255 = 177. The cap matters for premultiplied colours
          // larger than their alpha: c = 200 with a = 100 would give 355, which does not fit a
          // byte.
          out[c] =
              static_cast<std::uint8_t>(std::min(255U, (value + 255U * (255U - a) + 127U) / 255U));
        }
      }
    }
    // Works in place on the three-byte row, after the blending, so the blend itself happens in the
    // picture's own colour space.
    if (converter_) converter_->Convert(row_.data(), width_);
    return row_.data();
  }

 private:
  // Owns the memory that pixels_ points into, so it must live as long as the rows are read.
  Image image_;
  bool alpha_;
  bool premultiplied_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  const std::uint8_t* pixels_ = nullptr;
  // Empty when no conversion is needed, and also when the picture carries an ICC profile.
  std::optional<NclxToSrgb> converter_;
  PictureMetadata metadata_;
  std::vector<std::uint8_t> row_;
  int nextRow_ = 0;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) throw LumoraError("Cannot open file " + path, path, std::strerror(errno));
  struct stat status {};
  // A folder can be opened read-only without an error, so it has to be turned away here. Asking
  // the open descriptor, not the path, makes the type and size those of the file actually read.
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw LumoraError("Cannot open file " + path, path,
                      S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "Not a regular file");
  if (static_cast<std::uint64_t>(status.st_size) > kMaxHeifFileBytes)
    throw LumoraError("The HEIF file " + path + " is larger than the " +
                          std::to_string(kMaxHeifFileBytes >> 20) + " MB that can be read",
                      path);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
  std::size_t size = 0;
  // A single read may deliver less than was asked for, so this goes on until the size found above
  // is reached; bytes appended to the file since then are not read.
  while (size < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw LumoraError("Cannot read file " + path + ": " + std::strerror(errno), path);
    if (got == 0) break;  // the file shrank meanwhile: what it holds is read
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
  return bytes;
}

// A libheif context with libheif's own guard on every image in the file (the tiles of a grid
// among them), as every HEIF file is opened, for its pictures or its metadata alone; none
// when there is no memory for one.
std::unique_ptr<heif_context, ContextFree> GuardedContext() {
  std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (context) heif_context_set_maximum_image_size_limit(context.get(), kMaxJpegSide);
  return context;
}

// libheif's reader over an open file, reading with pread where libheif asks. libheif 1.15
// reads the boxes and, while it parses them, the primary image's coded data too (never
// decoded here): about the whole file for a photo, and no more than it.
struct FileReader {
  int fd = -1;
  std::int64_t size = 0;
  std::int64_t position = 0;

  static heif_reader Functions() {
    heif_reader reader{};
    reader.reader_api_version = 1;
    reader.get_position = [](void* self) { return static_cast<FileReader*>(self)->position; };
    reader.read = [](void* data, std::size_t size, void* self) {
      auto* file = static_cast<FileReader*>(self);
      auto* bytes = static_cast<std::uint8_t*>(data);
      while (size > 0) {
        const ssize_t got = ::pread(file->fd, bytes, size, static_cast<off_t>(file->position));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return 1;
        bytes += got, size -= static_cast<std::size_t>(got), file->position += got;
      }
      return 0;
    };
    reader.seek = [](std::int64_t position, void* self) {
      static_cast<FileReader*>(self)->position = position;
      return 0;
    };
    reader.wait_for_file_size = [](std::int64_t target, void* self) {
      return target <= static_cast<FileReader*>(self)->size ? heif_reader_grow_status_size_reached
                                                           : heif_reader_grow_status_size_beyond_eof;
    };
    return reader;
  }
};

// The first metadata block of `type` (and `contentType`, when given) of the image, empty
// when there is none or it is too large.
std::vector<std::uint8_t> MetadataBlock(const heif_image_handle* handle, const char* type,
                                        const char* contentType = nullptr) {
  const int count = heif_image_handle_get_number_of_metadata_blocks(handle, type);
  if (count <= 0) return {};
  std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
  const int listed = heif_image_handle_get_list_of_metadata_block_IDs(handle, type, ids.data(), count);
  for (int i = 0; i < listed; ++i) {
    const char* content = heif_image_handle_get_metadata_content_type(handle, ids[i]);
    if (contentType != nullptr && (content == nullptr || std::strcmp(content, contentType) != 0))
      continue;
    const std::size_t size = heif_image_handle_get_metadata_size(handle, ids[i]);
    if (size == 0 || size > kMaxHeifMetadataBytes) continue;
    std::vector<std::uint8_t> block(size);
    if (heif_image_handle_get_metadata(handle, ids[i], block.data()).code == heif_error_Ok)
      return block;
  }
  return {};
}

// Refuses a picture of width x height pixels, more than kMaxHeifPixels, naming it.
void CheckPixelCount(std::int64_t width, std::int64_t height, const std::string& path) {
  if (width * height <= kMaxHeifPixels) return;
  throw LumoraError("The picture " + path + " declares " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels, more than the " +
                        std::to_string(kMaxHeifPixels) + " that can be read",
                    path);
}

// Refuses a grid or an overlay whose canvas does not fit in the declared size
// `declaredWidth` x `declaredHeight` (its ispe, before any crop), nor in it turned a quarter
// (libheif 1.15 itself writes a turned picture's grid so, its ispe turned and its output
// size not). Where the boxes could not be read, libheif's verdict stands.
void CheckCanvas(const HeifPrimaryImage& primary, int declaredWidth, int declaredHeight,
                 const std::string& path) {
  if (primary.kind != HeifPrimaryKind::kGrid && primary.kind != HeifPrimaryKind::kOverlay) return;
  const std::int64_t canvasWidth = primary.canvasWidth, canvasHeight = primary.canvasHeight;
  const auto fits = [&](std::int64_t width, std::int64_t height) {
    return canvasWidth <= width && canvasHeight <= height;
  };
  if (!fits(declaredWidth, declaredHeight) && !fits(declaredHeight, declaredWidth))
    Refuse(path, "it is drawn on a canvas of " + std::to_string(canvasWidth) + " x " +
                     std::to_string(canvasHeight) + " pixels, larger than the " +
                     std::to_string(declaredWidth) + " x " + std::to_string(declaredHeight) +
                     " it declares");
}

}  // namespace

HeifMetadata ReadHeifMetadata(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return {};
  FileReader file{fd, static_cast<std::int64_t>(status.st_size)};
  const heif_reader reader = FileReader::Functions();
  const std::unique_ptr<heif_context, ContextFree> context = GuardedContext();
  if (!context ||
      heif_context_read_from_reader(context.get(), &reader, &file, nullptr).code != heif_error_Ok)
    return {};
  heif_image_handle* rawHandle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
    return {};
  const std::unique_ptr<heif_image_handle, HandleFree> handle(rawHandle);
  HeifMetadata metadata;
  // A HEIF EXIF block starts with the offset of its TIFF header from the end of the offset
  // itself: 6 when an "Exif\0\0" comes first, as it mostly does.
  const std::vector<std::uint8_t> exif = MetadataBlock(handle.get(), "Exif");
  if (exif.size() >= 4) {
    const std::uint64_t offset = std::uint64_t{exif[0]} << 24 | std::uint64_t{exif[1]} << 16 |
                                 std::uint64_t{exif[2]} << 8 | exif[3];
    if (offset < exif.size() - 4)
      metadata.exif.assign(exif.begin() + 4 + static_cast<std::ptrdiff_t>(offset), exif.end());
  }
  const std::vector<std::uint8_t> xmp = MetadataBlock(handle.get(), "mime", "application/rdf+xml");
  metadata.xmp.assign(xmp.begin(), xmp.end());
  return metadata;
}

std::unique_ptr<PictureRows> DecodeHeif(const std::vector<std::uint8_t>& bytes,
                                        const std::string& path) {
  const std::unique_ptr<heif_context, ContextFree> context = GuardedContext();
  if (!context) throw std::bad_alloc();
  // The pixel count of the primary image is checked below, before anything is decoded.
  Check(heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(),
                                                   nullptr),
        path);
  heif_image_handle* rawHandle = nullptr;
  Check(heif_context_get_primary_image_handle(context.get(), &rawHandle), path);
  const std::unique_ptr<heif_image_handle, HandleFree> handle(rawHandle);
  const int width = heif_image_handle_get_width(handle.get());
  const int height = heif_image_handle_get_height(handle.get());
  if (width <= 0 || height <= 0) Refuse(path, "the picture has no size");
  CheckPixelCount(width, height, path);
  // The decoder works at the size declared before any crop.
  const int declaredWidth = heif_image_handle_get_ispe_width(handle.get());
  const int declaredHeight = heif_image_handle_get_ispe_height(handle.get());
  CheckPixelCount(declaredWidth, declaredHeight, path);
  // A grid or an overlay is drawn on a canvas of the size its own data gives, which libheif
  // holds only to the context's limit on a side, not to the size declared: so that limit
  // becomes the declared size's longer side, and the canvas, read from the file's boxes,
  // must fit in the declared size (a long thin picture would otherwise get a square canvas).
  const int declaredSide = std::max({width, height, declaredWidth, declaredHeight});
  heif_context_set_maximum_image_size_limit(context.get(), declaredSide + 1);
  CheckCanvas(ReadHeifPrimaryImage(bytes), declaredWidth, declaredHeight, path);
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
  const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  if (!options) throw std::bad_alloc();
  options->convert_hdr_to_8bit = 1;  // 10- and 12-bit pictures come as 8-bit rows
  heif_image* rawImage = nullptr;
  Check(heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                          options.get()),
        path);
  Image image(rawImage);
  int stride = 0;
  if (heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride) == nullptr ||
      heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved) != 8)
    Refuse(path, "libheif gave no 8-bit RGB picture");
  const int decodedWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int decodedHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (decodedWidth <= 0 || decodedHeight <= 0 ||
      std::int64_t{decodedWidth} * decodedHeight > kMaxHeifPixels ||
      stride < decodedWidth * (alpha ? 4 : 3))
    Refuse(path, "libheif gave a picture of another size than it declared");
  std::vector<std::uint8_t> icc = IccProfileOf(handle.get());
  // An ICC profile describes the rows as they are; only without one is the nclx applied.
  std::optional<RgbSpace> space =
      icc.empty() ? NclxSpaceOf(handle.get(), image.get()) : std::nullopt;
  const bool premultiplied = heif_image_handle_is_premultiplied_alpha(handle.get()) != 0;
  return std::make_unique<HeifRows>(std::move(image), alpha, premultiplied, space, std::move(icc));
}

// The temporary bytes live until DecodeHeif has returned, which is as long as its context needs
// them.
std::unique_ptr<PictureRows> OpenHeifRows(const std::string& path) {
  return DecodeHeif(ReadWholeFile(path), path);
}

}  // namespace lumora
