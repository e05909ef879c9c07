// Runs a fuzz target's code over saved inputs, without libFuzzer: every file named on the
// command line and every file below every folder named there (hidden names skipped), in
// name order. CI runs it over the seed corpus and the regression cases, so an input that
// once crashed a target keeps being tried in every build, sanitized or not.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool IsHidden(const fs::path& path) { return path.filename().string().rfind('.', 0) == 0; }

// The inputs that `argument` names; false when it names neither a file nor a folder.
bool CollectInputs(const fs::path& argument, std::vector<fs::path>& inputs) {
  if (fs::is_regular_file(argument)) {
    inputs.push_back(argument);
    return true;
  }
  if (!fs::is_directory(argument)) return false;
  for (auto it = fs::recursive_directory_iterator(argument); it != fs::recursive_directory_iterator();
       ++it) {
    if (IsHidden(it->path())) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) inputs.push_back(it->path());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " FILE-OR-FOLDER...\n";
    return 2;
  }
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i)
    if (!CollectInputs(argv[i], inputs)) {
      std::cerr << argv[i] << ": no such file or folder\n";
      return 2;
    }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::cerr << "no inputs found\n";
    return 2;
  }
  for (const fs::path& input : inputs) {
    std::cerr << "replaying " << input.string() << "\n";
    std::ifstream in(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::cout << inputs.size() << " inputs replayed without a failure\n";
  return 0;
}
