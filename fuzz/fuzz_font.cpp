// Any bytes must read as a font table or be refused, and every column the
// reader accepts must lie inside the picture it was checked against.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/render.h"
#include "ui/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes give the picture's width, the rest is the file.
  const int pictureWidth = data[0] | (data[1] & 0x0F) << 8;
  std::vector<TGlyphColumn> columns;
  std::string error;
  if (!ParseFontFile(data + 2, size - 2, pictureWidth, columns, error)) return 0;
  if (columns.empty()) return 0;
  TPixmap picture(pictureWidth, 3);
  for (const TGlyphColumn& column : columns) {
    if (column.code < 0 || column.code > 255 || column.width <= 0 || column.x < 0 ||
        column.x + column.width > pictureWidth)
      __builtin_trap();
    PixmapPtr glyph = CopyPixmapRect(picture, column.x, 0, column.width, picture.height);
    if (!glyph) __builtin_trap();
  }
  return 0;
}
