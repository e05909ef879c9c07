/*
 * Encodes a small picture with libheif and writes it as a HEIC file for tests to read back. Pixels
 * are filled into an interleaved RGB or RGBA image, colour descriptions are attached to that
 * image, and encoding it yields a handle to which the metadata items are added before the context
 * is saved. A libheif error at a checked step becomes an exception, and the owning pointers then
 * release what was made so far.
 */
#include "heif_fixture.h"

#include <libheif/heif.h>

#include <memory>
#include <stdexcept>

namespace lumora::test {
namespace {

// Throws with the step's name in front of libheif's message, so a failing test shows which call
// went wrong.
void Check(const heif_error& error, const char* step) {
  if (error.code != heif_error_Ok)
    throw std::runtime_error(std::string(step) + ": " + error.message);
}

}  // namespace

void QuadrantColour(int x, int y, int w, int h, std::uint8_t rgb[3]) {
  static constexpr std::uint8_t kColours[4][3] = {
      {220, 30, 30}, {30, 200, 30}, {30, 30, 220}, {230, 230, 230}};
  // The row picks the pair and the column the entry within it: in 64 x 48, (40, 10) gives 0 + 1,
  // green. With an odd size the middle column or row counts as right or bottom.
  const std::uint8_t* colour = kColours[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)];
  rgb[0] = colour[0], rgb[1] = colour[1], rgb[2] = colour[2];
}

void WriteHeif(const std::string& path, const HeifFixture& fixture) {
  const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(),
                                                                       heif_context_free);
  // libheif hands objects back through plain pointers, so each is given to an owner once its call
  // has passed the check.
  heif_encoder* rawEncoder = nullptr;
  Check(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder),
        "encoder");
  const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(rawEncoder,
                                                                       heif_encoder_release);
  Check(heif_encoder_set_lossy_quality(encoder.get(), 95), "quality");

  heif_image* rawImage = nullptr;
  Check(heif_image_create(
            fixture.width, fixture.height, heif_colorspace_RGB,
            fixture.alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &rawImage),
        "image");
  const std::unique_ptr<heif_image, void (*)(const heif_image*)> image(rawImage,
                                                                       heif_image_release);
  Check(
      heif_image_add_plane(image.get(), heif_channel_interleaved, fixture.width, fixture.height, 8),
      "plane");
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
  const int channels = fixture.alpha ? 4 : 3;
  for (int y = 0; y < fixture.height; ++y)
    for (int x = 0; x < fixture.width; ++x) {
      // Alpha starts opaque because QuadrantColour, and a pixel function that sets colours only,
      // leave the fourth byte alone.
      std::uint8_t rgba[4] = {0, 0, 0, 255};
      if (fixture.pixel)
        fixture.pixel(x, y, rgba);
      else
        QuadrantColour(x, y, fixture.width, fixture.height, rgba);
      // Rows are stride bytes apart, which can be more than width * channels. Without alpha the
      // fourth byte is dropped.
      for (int c = 0; c < channels; ++c) plane[y * stride + x * channels + c] = rgba[c];
    }
  if (!fixture.iccProfile.empty())
    Check(heif_image_set_raw_color_profile(image.get(), "prof", fixture.iccProfile.data(),
                                           fixture.iccProfile.size()),
          "profile");
  const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(
      heif_encoding_options_alloc(), heif_encoding_options_free);
  options->image_orientation = static_cast<heif_orientation>(fixture.orientation);
  std::unique_ptr<heif_color_profile_nclx, void (*)(heif_color_profile_nclx*)> nclx(
      nullptr, heif_nclx_color_profile_free);
  if (fixture.nclxPrimaries != 0) {
    nclx.reset(heif_nclx_color_profile_alloc());
    Check(heif_nclx_color_profile_set_color_primaries(
              nclx.get(), static_cast<std::uint16_t>(fixture.nclxPrimaries)),
          "primaries");
    // Only the primaries vary between fixtures; the transfer curve is always sRGB's.
    nclx->transfer_characteristics = heif_transfer_characteristic_IEC_61966_2_1;
    nclx->matrix_coefficients = heif_matrix_coefficients_ITU_R_BT_601_6;
    nclx->full_range_flag = 1;
    Check(heif_image_set_nclx_color_profile(image.get(), nclx.get()), "nclx");
    options->macOS_compatibility_workaround_no_nclx_profile = 0;  // else no nclx is written
  }
  heif_image_handle* handle = nullptr;
  Check(
      heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), &handle),
      "encode");
  // The plain handle stays usable below, since this owner lives until the function returns.
  const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> owned(
      handle, heif_image_handle_release);
  if (!fixture.exif.empty())
    Check(heif_context_add_exif_metadata(context.get(), handle, fixture.exif.data(),
                                         int(fixture.exif.size())),
          "EXIF");
  if (!fixture.xmp.empty())
    Check(heif_context_add_XMP_metadata(context.get(), handle, fixture.xmp.data(),
                                        int(fixture.xmp.size())),
          "XMP");
  // Nothing reaches the disk before this call, so a failure in an earlier step leaves the path
  // untouched.
  Check(heif_context_write_to_file(context.get(), path.c_str()), "write");
}

}  // namespace lumora::test
