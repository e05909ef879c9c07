#include "transcode_pipeline.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

#include "errors.h"
#include "test_support.h"

namespace lumora {
namespace {

// The system runs out of threads after `allowed` were started.
struct ScarceThreads {
  int allowed = 0;
  int started = 0;
  std::thread operator()(std::function<void()> work) {
    if (started == allowed) throw std::system_error(EAGAIN, std::generic_category());
    ++started;
    return std::thread(std::move(work));
  }
};

// Workers that were started have already begun transcoding when a later one cannot be:
// they are stopped and joined, their temporary files removed, and the failure is an error.
TEST(TranscodePipeline, AWorkerThatCannotBeStartedEndsTheRunWithAnError) {
  test::TempDir dir;
  const std::string source = dir / "picture.jpg";
  test::WriteJpeg(source, test::JpegFixture{});
  const std::string out = dir / "out";
  std::filesystem::create_directory(out);
  const std::vector<std::string> sources(20, source);
  const auto targets = [&](std::size_t i) {
    return TranscodeTarget{out + "/orig" + std::to_string(i) + ".jpg",
                           out + "/thumb" + std::to_string(i) + ".jpg", 10, 10};
  };
  for (const int allowed : {0, 1, 3}) {
    SCOPED_TRACE(allowed);
    ScarceThreads threads{allowed};
    try {
      TranscodePipeline pipeline(sources, targets, {}, {}, 4, 8, std::ref(threads));
      ADD_FAILURE() << "the pipeline started without all its workers";
    } catch (const LumoraError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot start a worker thread");
      EXPECT_EQ(error.reason(), std::strerror(EAGAIN));
    }
    EXPECT_EQ(threads.started, allowed);
    EXPECT_EQ(test::FolderNames(out), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace lumora
