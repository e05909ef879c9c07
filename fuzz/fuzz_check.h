#pragma once
// What the fuzz targets share: a check that stops the process in every build (assert() is gone
// in release builds, and the replay runs in them), and a throw-away folder for one process.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Stops the process with the failed condition; libFuzzer then keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                              \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                        \
    }                                                                                      \
  } while (0)

namespace lumora::fuzz {

// A folder under the system's temporary folder for the files of one fuzzing process,
// removed with its contents when the process ends normally.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder, hidden ones included, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const void* data, std::size_t size);
std::string ReadFile(const std::string& path);

}  // namespace lumora::fuzz
