// Feeds arbitrary bytes to the picture decoder: it must refuse or decode,
// never crash or read outside its input.
#include <cstddef>
#include <cstdint>

#include "gfx/render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PixmapPtr pixmap = DecodePicture(data, size);
  if (pixmap && pixmap->pixels.size() != static_cast<size_t>(pixmap->width) * static_cast<size_t>(pixmap->height))
    __builtin_trap();
  return 0;
}
