// Writes the game's two bitmap fonts, each a ".fon" glyph table and a ".png"
// row of glyph columns: vx4gen_fonts RESOURCE_FOLDER [TTF_FILE]
//
// Glyphs are white and anti-aliased on transparent, so the drawing colour
// tints them. Codes 33..126 and 160..255 are Latin-1; 128..159 carry the
// printable characters Windows code page 1252 puts there (dashes, quotes,
// the euro sign). The space has no glyph: it advances by the fixed gap that
// justified text stretches.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "paint.h"

namespace {

constexpr const char* kDefaultFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kFirstCode = 32;
constexpr int kEndCode = 256;

struct TFontStyle {
  const char* name;  // resource path without extension
  int pixelSize;     // em size in pixels
  int height;        // picture height = line height
};

// Font slot 0 (large) keeps to 16 pixels: one-line title boxes and console
// lines are that high. Slot 1 is the small panel font.
constexpr TFontStyle kFonts[] = {
    {"fonts\\arial16b", 14, 16},
    {"fonts\\arial12b", 11, 13},
};

// Unicode of a code, or 0 when the code has no printable character.
uint32_t CodePoint(int code) {
  static const uint32_t kWindows1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (code <= 32 || code == 127) return 0;
  if (code >= 128 && code < 160) return kWindows1252[code - 128];
  return static_cast<uint32_t>(code);
}

struct TGlyph {
  int code = 0;
  int width = 0;    // column width; 0 = no glyph
  int offsetX = 0;  // where the bitmap's left edge sits in the column
  int top = 0;      // bitmap rows above the baseline
  int rows = 0, columns = 0, pitch = 0;
  std::vector<uint8_t> coverage;
};

bool RenderGlyph(FT_Face face, int code, TGlyph& glyph) {
  glyph.code = code;
  uint32_t unicode = CodePoint(code);
  if (unicode == 0) return true;
  FT_UInt index = FT_Get_Char_Index(face, unicode);
  if (index == 0) return true;
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) {
    std::fprintf(stderr, "cannot render code %d\n", code);
    return false;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // The drawing code adds one pixel after each glyph, so a column one pixel
  // narrower than the advance keeps the face's spacing; ink that reaches
  // further widens the column.
  int left = std::min(0, slot->bitmap_left);
  int right = std::max(advance - 1, slot->bitmap_left + static_cast<int>(bitmap.width));
  glyph.width = std::max(1, right - left);
  glyph.offsetX = slot->bitmap_left - left;
  glyph.top = slot->bitmap_top;
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.columns = static_cast<int>(bitmap.width);
  glyph.pitch = bitmap.pitch;
  glyph.coverage.assign(bitmap.buffer, bitmap.buffer + static_cast<size_t>(std::abs(bitmap.pitch)) * bitmap.rows);
  return true;
}

void WriteInt(std::ofstream& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                         static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
  out.write(bytes, 4);
}

bool MakeFont(FT_Face face, const TFontStyle& style, const std::string& root) {
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize)) != 0) return false;
  std::vector<TGlyph> glyphs(kEndCode - kFirstCode);
  for (int code = kFirstCode; code < kEndCode; ++code) {
    if (!RenderGlyph(face, code, glyphs[code - kFirstCode])) return false;
  }
  // The baseline sits where the face's own ascent and descent share the
  // height; ink beyond the picture (tall accents) is cut.
  const double ascent = static_cast<double>(face->size->metrics.ascender) / 64.0;
  const double descent = -static_cast<double>(face->size->metrics.descender) / 64.0;
  const int baseline = static_cast<int>(ascent * style.height / (ascent + descent) + 0.5);

  int pictureWidth = 0;
  for (const TGlyph& g : glyphs) pictureWidth += g.width;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pictureWidth, style.height);
  cairo_surface_flush(surface);
  uint8_t* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);

  const std::string fonPath = ResourceFile(root, std::string(style.name) + ".fon");
  std::filesystem::create_directories(std::filesystem::path(fonPath).parent_path());
  std::ofstream fon(fonPath, std::ios::binary);
  WriteInt(fon, kFirstCode);
  WriteInt(fon, kEndCode);
  WriteInt(fon, style.height);  // not read by the game; kept for tools

  int x = 0;
  for (const TGlyph& g : glyphs) {
    WriteInt(fon, g.width > 0 ? x : 0);
    WriteInt(fon, g.width);
    for (int row = 0; row < g.rows; ++row) {
      int py = baseline - g.top + row;
      if (py < 0 || py >= style.height) continue;
      const uint8_t* line = g.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(std::abs(g.pitch));
      for (int col = 0; col < g.columns; ++col) {
        int px = x + g.offsetX + col;
        uint8_t a = line[col];
        // Premultiplied white: every channel equals the coverage.
        uint32_t argb = uint32_t{a} << 24 | uint32_t{a} << 16 | uint32_t{a} << 8 | a;
        std::memcpy(pixels + static_cast<size_t>(py) * stride + static_cast<size_t>(px) * 4, &argb, 4);
      }
    }
    x += g.width;
  }
  cairo_surface_mark_dirty(surface);
  const std::string pngPath = ResourceFile(root, std::string(style.name) + ".png");
  cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
  cairo_surface_destroy(surface);
  if (!fon || status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s\n", style.name);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_FOLDER [TTF_FILE]\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  const char* facePath = argc > 2 ? argv[2] : kDefaultFace;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, facePath, 0, &face) != 0) {
    std::fprintf(stderr, "cannot open the font face %s\n", facePath);
    return 1;
  }
  bool ok = true;
  for (const TFontStyle& style : kFonts) ok = MakeFont(face, style, root) && ok;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok ? 0 : 1;
}
