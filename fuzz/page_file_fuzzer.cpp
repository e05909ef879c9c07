// Fuzz target: page files. The input is taken as the bytes of a page file, decoded and
// encoded again in memory, and loaded and saved again through files. Saving a loaded page
// unchanged must give back the same bytes, except that a bare LF is written as CR LF (see
// page_document.h); and a saved page, loaded and saved again, must not change any more.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "page_document.h"

namespace {

// Saves as the program does, but without syncing: a sync to the disk takes milliseconds
// (2.5 ms here), far more than the rest of one input, and depends on nothing in it.
class UnsyncedFileCalls : public lumora::FileCalls {
 public:
  int SyncFile(int) override { return 0; }
  int SyncFolder(const std::string&) override { return 0; }
};

// `bytes` with every LF that has no CR before it turned into CR LF.
std::string WithCrLf(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
    out += bytes[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumora::fuzz::ScratchFolder folder;
  static UnsyncedFileCalls fileCalls;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string expected = WithCrLf(bytes);

  // The bytes as a page file, in memory.
  const std::string text = lumora::DecodePageFile(bytes);
  FUZZ_CHECK(lumora::EncodePageFile(text) == expected);

  // The same bytes taken as text typed into the editor, which may be any UTF-8 or none.
  const std::string saved = lumora::EncodePageFile(bytes);
  FUZZ_CHECK(lumora::EncodePageFile(lumora::DecodePageFile(saved)) == saved);

  // Through files: load, then save under another name through a temporary file.
  const std::string original = folder / "page.html";
  const std::string copy = folder / "copy.html";
  lumora::fuzz::WriteFile(original, data, size);
  const std::string loaded = lumora::LoadPageFile(original);
  FUZZ_CHECK(loaded == text);
  lumora::SavePageFile(copy, loaded, lumora::LinkAtName::Replace, fileCalls);
  FUZZ_CHECK(lumora::fuzz::ReadFile(copy) == expected);
  FUZZ_CHECK(folder.Names() == (std::vector<std::string>{"copy.html", "page.html"}));
  return 0;
}
