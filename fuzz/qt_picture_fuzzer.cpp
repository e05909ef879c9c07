// Fuzz target: the path of the pictures Qt reads (PNG, TIFF, WebP and BMP), as the gallery
// run and the preview take them. The input is written to a file and read by ReadWithQt as
// what its first bytes are, or, when they are none of those formats, as the one its last
// byte picks, so that every reader sees every input. The picture must come back opaque
// within the pixel cap, or the error names the file.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

#include "errors.h"
#include "fuzz_check.h"
#include "offscreen_application.h"
#include "picture_format.h"
#include "qt_input_limit.h"
#include "qt_picture_reader.h"
#include "qt_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lumora::fuzz::StartOffscreenApplication();
  static const lumora::fuzz::ScratchFolder folder;

  const std::string path = folder / "input";
  lumora::fuzz::WriteFile(path, data, size);
  if (lumora::fuzz::TooSlowToFuzz(lumora::FromPath(path)))
    return -1;  // not worth keeping in the corpus
  lumora::PictureFormat format = lumora::DecoderFormatOf(path);
  if (!lumora::IsReadWithQt(format)) {
    constexpr lumora::PictureFormat kFormats[] = {
        lumora::PictureFormat::Png, lumora::PictureFormat::Tiff, lumora::PictureFormat::Webp,
        lumora::PictureFormat::Bmp};
    format = kFormats[size == 0 ? 0 : data[size - 1] % 4];
  }
  try {
    const QImage image = lumora::ReadWithQt(path, format);
    FUZZ_CHECK(!image.isNull());
    FUZZ_CHECK(!image.hasAlphaChannel());
    FUZZ_CHECK(qint64{image.width()} * image.height() <= lumora::kMaxQtPicturePixels);
  } catch (const lumora::LumoraError& error) {
    FUZZ_CHECK(error.path() == path);
    FUZZ_CHECK(std::string(error.what()).find(path) != std::string::npos);
  }
  return 0;
}
