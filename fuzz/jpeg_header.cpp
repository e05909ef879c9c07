/*
 * Reads the size a JPEG's header declares without decoding pixels, turning libjpeg's fatal errors,
 * which by default exit the process, into a false return.
 */
#include "jpeg_header.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace lumora::fuzz {
namespace {

struct HeaderErrorManager {
  // Must stay the first member: JumpBack casts the pointer to it back to the whole struct.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<HeaderErrorManager*>(cinfo->err)->jump, 1);
}
void Silent(j_common_ptr) {}

}  // namespace

// The frame holds no C++ object, so the jump skips nothing.
bool ReadDeclaredSize(const std::uint8_t* data, std::size_t size, DeclaredSize& out) {
  jpeg_decompress_struct cinfo{};
  HeaderErrorManager err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JumpBack;
  err.pub.output_message = Silent;
  // Set before the decompressor is created, as that can already fail; out is then left untouched.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  out.width = cinfo.image_width;
  out.height = cinfo.image_height;
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace lumora::fuzz
