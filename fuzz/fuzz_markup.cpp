// Any bytes must draw and lay out as markup without fault, in every mode.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/render.h"
#include "ui/font.h"
#include "ui/markup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  InitPlatform(true);
  // A font with glyphs of several widths and gaps where codes have none.
  for (int code = 33; code < 256; code += 2) {
    TPixmap glyph(1 + code % 9, 12);
    glyph.pixels.assign(glyph.pixels.size(), 0xFFFFFFFFu);
    SetGlyph(0, code, LoadImage(glyph, 0));
  }
  // Pictures named by tags are never found, whatever the text says.
  ResourcePrefix = "fuzz::none::";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int mode = data[0];
  const int width = data[1] * 4 - 40;  // negative and zero widths too
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  TokenizeMarkup(text);
  DrawMarkup(text, 10, 10, 0, mode & 3, width);
  std::vector<TMarkupLine> lines;
  const int height = RenderMarkupLines(text, 0, kAlignWrap, width, lines, (mode >> 2) & 1);
  if (height != static_cast<int>(lines.size()) * LineHeight(0)) __builtin_trap();
  return 0;
}
