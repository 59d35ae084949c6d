#pragma once
// The two bitmap fonts every text of the game is drawn with: slot 0 (large)
// and slot 1 (small), one image per 8-bit character code.
//
// Font file (".fon"), little-endian int32: firstCode, endCode, one ignored
// value, then x and width for each code firstCode..endCode-1. The glyph is
// the full-height column (x, 0, width, picture height) of the picture at the
// same path with ".png" in place of the extension; width 0 means no glyph.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/render.h"

constexpr int kFontSlots = 2;
constexpr int kFontCodes = 256;

// One glyph column of a font picture.
struct TGlyphColumn {
  int code = 0;
  int x = 0;
  int width = 0;
};

// Reads the glyph columns of a font file and checks them against a picture of
// pictureWidth pixels. False, with `error` set, when the file is truncated,
// describes codes outside 0..255 or a column outside the picture; no column is
// then taken. Columns of width 0 (no glyph) are left out.
bool ParseFontFile(const uint8_t* data, size_t size, int pictureWidth, std::vector<TGlyphColumn>& columns,
                   std::string& error);

// Fills row `slot` of the glyph table from the font file and its picture. A
// missing or faulty file leaves the row without glyphs and writes a log line.
bool LoadFont(const std::string& path, int slot);
// Empties one row of the glyph table.
void ClearFont(int slot);
// Puts one glyph into the table (null removes it); the loader and tests use it.
void SetGlyph(int font, int code, ImagePtr glyph);
// The glyph of the low 8 bits of `code`, or null.
TImage* Glyph(int font, int code);

// Height of the first glyph among codes 33..255; 0 when the font has none.
int LineHeight(int font);
// Glyph width + 1 for each character with a glyph, 4 for each without.
int TextWidth(const std::string& text, int font);

// A path without a stream protocol is an ordinary file; one with a protocol
// is looked up in the archives first, so that an optional picture that is
// missing does not stop the program.
bool ResourceAvailable(const std::string& path);
