// Fuzz target: the Browse page's preview of a BMP, through the function the page's worker
// calls. The input is written to a file and drawn for a preview area whose size comes from
// the input's last two bytes. The picture must come back drawn at the size of a rectangle
// that lies in the area, with a status text; or the error names the file.

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "errors.h"
#include "fuzz_check.h"
#include "offscreen_application.h"
#include "preview_area.h"
#include "preview_picture.h"
#include "qt_input_limit.h"
#include "qt_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lumora::fuzz::StartOffscreenApplication();
  static const lumora::fuzz::ScratchFolder folder;

  const std::string path = folder / "input.bmp";
  lumora::fuzz::WriteFile(path, data, size);
  const QString qtPath = lumora::FromPath(path);
  if (lumora::fuzz::TooSlowToFuzz(qtPath, "bmp")) return -1;  // not worth keeping in the corpus
  const lumora::fuzz::PreviewArea area = lumora::fuzz::PreviewAreaOf(data, size);
  const bool smooth = (area.width + area.height) % 2 == 1;  // either filter, by the input
  const std::atomic<bool> cancelled{false};

  try {
    const lumora::PreviewPicture picture =
        lumora::RenderPreviewPicture(qtPath, QSize(area.width, area.height), smooth, cancelled);
    const QRect& rect = picture.rect;
    FUZZ_CHECK(rect.left() >= 0 && rect.width() >= 0 && rect.left() + rect.width() <= area.width);
    FUZZ_CHECK(rect.top() >= 0 && rect.height() >= 0 && rect.top() + rect.height() <= area.height);
    if (rect.isEmpty())
      FUZZ_CHECK(picture.image.isNull());
    else
      FUZZ_CHECK(picture.image.size() == rect.size());
    FUZZ_CHECK(picture.statusText.endsWith(QLatin1Char('%')));
  } catch (const lumora::LumoraError& error) {
    FUZZ_CHECK(error.path() == path);
    FUZZ_CHECK(std::string(error.what()).find(path) != std::string::npos);
  }
  return 0;
}
