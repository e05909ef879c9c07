// lumora-preview-bench: the Browse page's preview of one picture, without a window.
//   lumora-preview-bench FILE WxH
// Reads FILE (as what its bytes are: JPEG, HEIF, BMP, PNG, TIFF or WebP) and draws it fitted into a
// preview area of W x H pixels, as the page's worker does, and prints one line:
//   picture=WxH drawn=WxH seconds=S cpu_seconds=C rss_before_mb=R peak_rss_mb=P
// seconds is the wall time of the drawing, cpu_seconds the processor time it took (steadier
// on a busy machine); rss_before_mb is the memory in use before the picture was opened
// (mostly the libraries).

#include <sys/resource.h>
#include <time.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "errors.h"
#include "preview_picture.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: lumora-preview-bench FILE WxH\n");
  return 2;
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double CurrentRssMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const QString path = QString::fromLocal8Bit(argv[1]);
  int width = 0;
  int height = 0;
  if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
    return Usage();

  const double rssBefore = CurrentRssMb();
  const std::atomic<bool> cancelled{false};
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  try {
    const lumora::PreviewPicture picture =
        lumora::RenderPreviewPicture(path, QSize(width, height), false, cancelled);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = CpuSeconds() - cpuStart;
    // The status text starts with the picture's size: "6028x3391 15%".
    const QString size = picture.statusText.section(QLatin1Char(' '), 0, 0);
    std::printf(
        "picture=%s drawn=%dx%d seconds=%.3f cpu_seconds=%.3f rss_before_mb=%.1f "
        "peak_rss_mb=%.1f\n",
        qPrintable(size), picture.rect.width(), picture.rect.height(), seconds, cpuSeconds,
        rssBefore, PeakRssMb());
  } catch (const lumora::LumoraError&) {
    std::printf("%s\n", lumora::DescribeError(std::current_exception()).Lines().c_str());
    return 1;
  }
  return 0;
}
