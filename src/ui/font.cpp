/*
 * Loads bitmap fonts into a table of two slots by 256 codes and answers glyph and width queries
 * from it. LoadFont empties the slot, reads the font file and the picture beside it, lets
 * ParseFontFile check the column table against the picture width, then cuts each column into an
 * image stored through SetGlyph. Glyph, LineHeight and TextWidth only read the table.
 */
#include "ui/font.h"

#include <array>

#include "base/log.h"
#include "gfx/stream.h"
#include "res/pak.h"

namespace {

// Indexed by slot, then by character code; a null entry means the code has no glyph.
std::array<std::array<ImagePtr, kFontCodes>, kFontSlots> glyphs;

bool ValidSlot(int slot) { return slot >= 0 && slot < kFontSlots; }

int32_t ReadInt32(const uint8_t* p) {
  uint32_t v = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  return static_cast<int32_t>(v);
}

// "fonts\arial16b.fon" -> "fonts\arial16b.png"; the extension is whatever
// follows the last dot of the file name.
std::string PicturePath(const std::string& fontPath) {
  // A dot before the last separator belongs to a directory, so data.v2\font becomes
  // data.v2\font.png rather than losing its name.
  size_t nameStart = fontPath.find_last_of("\\/:");
  size_t dot = fontPath.rfind('.');
  if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return fontPath + ".png";
  return fontPath.substr(0, dot) + ".png";
}

}  // namespace

bool ParseFontFile(const uint8_t* data, size_t size, int pictureWidth, std::vector<TGlyphColumn>& columns,
                   std::string& error) {
  columns.clear();
  constexpr size_t kHeaderSize = 12;
  if (size < kHeaderSize) {
    error = "the header is incomplete";
    return false;
  }
  int32_t firstCode = ReadInt32(data);
  int32_t endCode = ReadInt32(data + 4);
  // endCode is exclusive: 32 and 128 describe 96 entries, and equal values describe none, which
  // still parses.
  if (firstCode < 0 || endCode > kFontCodes || endCode < firstCode) {
    error = "the code range " + std::to_string(firstCode) + ".." + std::to_string(endCode) + " is not within 0..256";
    return false;
  }
  size_t count = static_cast<size_t>(endCode - firstCode);
  if ((size - kHeaderSize) / 8 < count) {
    error = "the file holds fewer glyph columns than its code range";
    return false;
  }
  std::vector<TGlyphColumn> found;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = data + kHeaderSize + i * 8;
    TGlyphColumn column{firstCode + static_cast<int>(i), ReadInt32(entry), ReadInt32(entry + 4)};
    // A width-0 entry is skipped before the bounds check, so its x may hold anything.
    if (column.width == 0) continue;
    // The sum is taken in 64 bits so that a large x plus width cannot wrap past the check.
    if (column.width < 0 || column.x < 0 || int64_t{column.x} + column.width > pictureWidth) {
      error = "the column of code " + std::to_string(column.code) + " lies outside the picture";
      return false;
    }
    found.push_back(column);
  }
  // `columns` was cleared on entry and is only filled here, so every false return leaves it empty.
  columns = std::move(found);
  return true;
}

bool LoadFont(const std::string& path, int slot) {
  if (!ValidSlot(slot)) return false;
  // Clearing first means every failure below leaves the slot empty rather than holding the
  // previous font's glyphs.
  ClearFont(slot);
  const std::string picturePath = PicturePath(path);
  std::vector<uint8_t> bytes;
  if (!ResourceAvailable(path) || !ReadWholeStream(path, bytes)) {
    WriteLog("Font " + path + " not found; font " + std::to_string(slot) + " has no glyphs");
    return false;
  }
  PixmapPtr picture = ResourceAvailable(picturePath) ? LoadPixmap(picturePath) : nullptr;
  if (!picture) {
    WriteLog("Font picture " + picturePath + " not readable; font " + std::to_string(slot) + " has no glyphs");
    return false;
  }
  std::vector<TGlyphColumn> columns;
  std::string error;
  if (!ParseFontFile(bytes.data(), bytes.size(), picture->width, columns, error)) {
    WriteLog("Font " + path + " refused: " + error);
    return false;
  }
  for (const TGlyphColumn& column : columns) {
    // Each glyph takes the full picture height; a failed cut leaves that code without a glyph and
    // the load still succeeds.
    PixmapPtr cut = CopyPixmapRect(*picture, column.x, 0, column.width, picture->height);
    if (cut) SetGlyph(slot, column.code, LoadImage(*cut, -1));
  }
  return true;
}

void ClearFont(int slot) {
  if (ValidSlot(slot)) glyphs[static_cast<size_t>(slot)].fill(nullptr);
}

void SetGlyph(int font, int code, ImagePtr glyph) {
  // The cast keeps the low 8 bits, so 256 lands on code 0 and -1 on code 255.
  if (ValidSlot(font)) glyphs[static_cast<size_t>(font)][static_cast<uint8_t>(code)] = std::move(glyph);
}

TImage* Glyph(int font, int code) {
  if (!ValidSlot(font)) return nullptr;
  return glyphs[static_cast<size_t>(font)][static_cast<uint8_t>(code)].get();
}

int LineHeight(int font) {
  for (int code = 33; code < kFontCodes; ++code) {
    if (const TImage* glyph = Glyph(font, code)) return glyph->height;
  }
  return 0;
}

int TextWidth(const std::string& text, int font) {
  int width = 0;
  for (char c : text) {
    const TImage* glyph = Glyph(font, static_cast<unsigned char>(c));
    // The extra pixel is the gap drawn after each glyph; 4 matches the advance the markup code
    // gives a space without a glyph.
    width += glyph ? glyph->width + 1 : 4;
  }
  return width;
}

// A plain file path counts as available without a check; only paths with "::" are looked up.
bool ResourceAvailable(const std::string& path) { return path.find("::") == std::string::npos || ResourceExists(path); }
