#pragma once
// The size a JPEG header declares, read by libjpeg apart from the code under test: the JPEG
// targets skip inputs that would take long to decode, and check the size of what they wrote.

#include <cstddef>
#include <cstdint>

namespace lumora::fuzz {

struct DeclaredSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t pixels() const { return std::uint64_t{width} * height; }
};

// False when libjpeg refuses the header.
bool ReadDeclaredSize(const std::uint8_t* data, std::size_t size, DeclaredSize& out);

}  // namespace lumora::fuzz
