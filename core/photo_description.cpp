#include "photo_description.h"

namespace lumora {

PhotoDescription ReadPhotoDescription(const std::string& /*path*/) { return {}; }

}  // namespace lumora
