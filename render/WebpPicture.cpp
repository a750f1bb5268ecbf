// Webp picture loading (not yet wired to its library).
#include "PictureLoader.h"

namespace kobaltix {

void DrawWebpPicture(const std::string& path, Surface&, int32_t) {
  throw PictureError("Cannot load the picture \"" + path + "\": this kind of picture is not supported yet");
}

}  // namespace kobaltix
