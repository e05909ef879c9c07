// Fuzz target: the colour profile of a previewed JPEG, which the Browse page hands to Qt's
// ICC reader to convert the picture to the screen's colours. The input becomes the ICC
// profile of a small valid picture (written in as many APP2 chunks as it needs), so that
// every input reaches that reader whole; the picture is then drawn by RenderPreviewPicture,
// what the page's worker calls, in a 16 x 16 area, sampled or smooth by the input's first
// byte. The picture is valid, so it must come back drawn at the size of its rectangle, with
// its status text, whatever the profile: any exception is a failure.

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_system.h"
#include "fuzz_check.h"
#include "jpeg_codec.h"
#include "offscreen_application.h"
#include "picture_metadata.h"
#include "preview_picture.h"
#include "qt_text.h"

namespace {

constexpr int kSide = 12;
// libjpeg stores a profile in at most 255 chunks of 65519 bytes; far less is plenty here.
constexpr std::size_t kMaxProfile = 1 << 20;

// A kSide x kSide picture of different colours, tagged with `profile`.
void WritePicture(const std::string& path, const std::vector<std::uint8_t>& profile) {
  std::vector<std::uint8_t> row(kSide * 3);
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(i * 7);
  lumora::TempFile out(path);
  lumora::JpegEncoder encoder;
  encoder.Start(out, kSide, kSide, lumora::PictureMetadata{lumora::kUpright, profile});
  for (int y = 0; y < kSide; ++y) encoder.WriteRow(row.data());
  encoder.Finish();
  out.Commit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lumora::fuzz::StartOffscreenApplication();
  static const lumora::fuzz::ScratchFolder folder;
  if (size == 0 || size > kMaxProfile) return -1;

  const std::string path = folder / "input.jpg";
  WritePicture(path, std::vector<std::uint8_t>(data, data + size));
  const bool smooth = data[0] % 2 == 1;
  const std::atomic<bool> cancelled{false};
  const lumora::PreviewPicture picture =
      lumora::RenderPreviewPicture(lumora::FromPath(path), QSize(16, 16), smooth, cancelled);
  FUZZ_CHECK(!picture.rect.isEmpty() && picture.image.size() == picture.rect.size());
  FUZZ_CHECK(picture.statusText.startsWith(QStringLiteral("12x12 ")));
  return 0;
}
