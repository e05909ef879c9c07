#pragma once
// SHA-256 (FIPS 180-4), for names a file must not give away: the record a run leaves in a
// gallery keeps a hash of each source's path, not the path.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

std::array<std::uint8_t, 32> Sha256(std::string_view bytes);
// The hash as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
// Any bytes as lower-case hexadecimal digits, two a byte.
std::string LowerHex(std::string_view bytes);

}  // namespace lumora
