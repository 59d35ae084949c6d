// Bitmap fonts: the glyph table, measuring text, and the font file reader.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/render.h"
#include "scratch_folder.h"
#include "ui/font.h"

namespace fs = std::filesystem;

namespace {

// A width by height block of opaque white pixels, turned into an image by LoadImage.
ImagePtr SolidGlyph(int width, int height) {
  TPixmap pixels(width, height);
  std::fill(pixels.pixels.begin(), pixels.pixels.end(), 0xFFFFFFFFu);
  return LoadImage(pixels, 0);
}

// Writes each int as four little-endian bytes. Negative values keep their two's-complement bits
// through the uint32_t cast.
std::vector<uint8_t> FontBytes(std::vector<int32_t> ints) {
  std::vector<uint8_t> bytes(ints.size() * 4);
  for (size_t i = 0; i < ints.size(); ++i) {
    uint32_t v = static_cast<uint32_t>(ints[i]);
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
  }
  return bytes;
}

// Slots 0 and 1 are cleared before and after each test, so glyphs set in one test never reach
// another.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearFont(0);
    ClearFont(1);
  }
  void TearDown() override {
    ClearFont(0);
    ClearFont(1);
  }
};

}  // namespace

TEST_F(FontTest, TextWidthCountsFourForCharactersWithoutGlyph) {
  SetGlyph(0, 'a', SolidGlyph(7, 12));
  SetGlyph(0, 'b', SolidGlyph(5, 12));
  // A glyph adds its width plus 1, so 7 gives 8 and 5 gives 6. A character without a glyph, here
  // the space, adds 4.
  EXPECT_EQ(TextWidth("a b", 0), 8 + 4 + 6);
  EXPECT_EQ(TextWidth("a\tb\n", 0), 8 + 4 + 6 + 4);
  EXPECT_EQ(TextWidth("", 0), 0);
  // High codes index the table by their low 8 bits, never below zero.
  SetGlyph(0, 0xE9, SolidGlyph(6, 12));
  // The width-6 glyph counts 7, although the char may be negative as a signed value.
  EXPECT_EQ(TextWidth("\xE9", 0), 7);

  SetGlyph(0, ' ', SolidGlyph(2, 12));
  // With a width-2 glyph, the space now counts 3 instead of 4.
  EXPECT_EQ(TextWidth("a b", 0), 8 + 3 + 6);
  // The other slot is a font of its own.
  EXPECT_EQ(TextWidth("a b", 1), 12);
}

// The height comes from the lowest code of 33 or more that has a glyph. An empty or unknown slot
// gives 0. Adding '!' (33) replaces the height taken from code 200.
TEST_F(FontTest, LineHeightIsTheFirstGlyphFrom33On) {
  EXPECT_EQ(LineHeight(0), 0);
  SetGlyph(0, ' ', SolidGlyph(3, 40));  // the space does not count
  SetGlyph(0, 200, SolidGlyph(3, 18));
  EXPECT_EQ(LineHeight(0), 18);
  SetGlyph(0, '!', SolidGlyph(3, 15));
  EXPECT_EQ(LineHeight(0), 15);
  EXPECT_EQ(LineHeight(7), 0);  // no such slot
}

// The cases lay the file out as first code, end code and a third value, then an x and width pair
// per code. Codes 65 to 67 make two codes. Pairs are checked against the picture width of 100, and
// a zero-width pair yields no column.
TEST(FontFile, ReaderRefusesWhatLiesOutsideTheData) {
  struct Case {
    const char* what;
    std::vector<int32_t> ints;
    bool ok;
    size_t columns;
  } cases[] = {
      {"two codes, the second without glyph", {65, 67, 0, 0, 10, 10, 0}, true, 1},
      {"empty range", {65, 65, 0}, true, 0},
      {"whole table", {0, 256, 0}, false, 0},  // declares 256 columns, holds none
      {"header cut short", {65, 66}, false, 0},
      {"fewer columns than codes", {65, 68, 0, 0, 5, 5, 5}, false, 0},
      {"end before first", {70, 65, 0}, false, 0},
      {"negative first code", {-5, 2, 0, 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1}, false, 0},
      {"codes beyond 255", {250, 300, 0}, false, 0},
      {"huge range", {0, 0x7FFFFFFF, 0}, false, 0},
      {"column past the right edge", {65, 66, 0, 95, 10}, false, 0},
      {"column left of the picture", {65, 66, 0, -1, 3}, false, 0},
      {"negative width", {65, 66, 0, 3, -2}, false, 0},
      {"overflowing x + width", {65, 66, 0, 0x7FFFFFF0, 0x7FFFFFF0}, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = FontBytes(c.ints);
    std::vector<TGlyphColumn> columns;
    std::string error;
    // On failure no columns are returned, and an error text is set exactly when parsing fails.
    EXPECT_EQ(ParseFontFile(bytes.data(), bytes.size(), 100, columns, error), c.ok) << c.what;
    EXPECT_EQ(columns.size(), c.columns) << c.what;
    EXPECT_EQ(error.empty(), c.ok) << c.what;
  }
}

// Each pixel's red channel equals its x, so a glyph's pixels show which picture column it was cut
// from.
TEST_F(FontTest, LoadFontCutsFullHeightColumnsAndLeavesABadFontEmpty) {
  TScratchFolder scratch("font");
  const fs::path& dir = scratch.path();
  // A 12 x 6 picture: column x holds the value x in its red channel.
  TPixmap picture(12, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x) WritePixel(picture, x, y, 0xFF000000u | static_cast<uint32_t>(x) << 16);
  ASSERT_TRUE(SavePixmapPng(picture, (dir / "test.png").string()));
  auto writeFont = [&](std::vector<int32_t> ints) {
    std::vector<uint8_t> bytes = FontBytes(std::move(ints));
    std::ofstream(dir / "test.fon", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };

  // Codes A to C: A takes (0, 4), B has width 0, and C takes (4, 8). C's pixel 0 therefore reads
  // red 4 and its pixel 7 reads red 11, and the glyphs are as tall as the 6-row picture.
  writeFont({'A', 'D', 16, 0, 4, 4, 0, 4, 8});  // A at 0..3, no B, C at 4..11
  ASSERT_TRUE(LoadFont((dir / "test.fon").string(), 1));
  TImage* a = Glyph(1, 'A');
  TImage* c = Glyph(1, 'C');
  ASSERT_TRUE(a && c);
  EXPECT_EQ(Glyph(1, 'B'), nullptr);
  // Loading into slot 1 leaves slot 0 untouched.
  EXPECT_EQ(Glyph(0, 'A'), nullptr);
  EXPECT_EQ(a->width, 4);
  EXPECT_EQ(c->width, 8);
  EXPECT_EQ(c->height, 6);
  EXPECT_EQ(ReadPixel(*LockImage(*c), 0, 5), 0xFF040000u);
  EXPECT_EQ(ReadPixel(*LockImage(*c), 7, 0), 0xFF0B0000u);
  EXPECT_EQ(LineHeight(1), 6);

  // A faulty file replaces the font with none rather than with half of one.
  writeFont({'A', 'C', 0, 0, 4, 10, 4});
  EXPECT_FALSE(LoadFont((dir / "test.fon").string(), 1));
  EXPECT_EQ(Glyph(1, 'A'), nullptr);
  EXPECT_EQ(LineHeight(1), 0);

  // So does a missing picture or file.
  writeFont({'A', 'B', 0, 0, 4});
  fs::remove(dir / "test.png");
  EXPECT_FALSE(LoadFont((dir / "test.fon").string(), 1));
  EXPECT_FALSE(LoadFont((dir / "missing.fon").string(), 1));
  EXPECT_EQ(LineHeight(1), 0);
}

// The fonts the data build renders.
TEST_F(FontTest, BuiltFontsCoverTheTextsAndFitTheirLines) {
  fs::path fonts = fs::path(VX4_RUN_DIR) / "resources" / "fonts";
  if (!fs::exists(fonts / "arial16b.fon")) GTEST_SKIP() << "data set not built";
  ASSERT_TRUE(LoadFont((fonts / "arial16b.fon").string(), 0));
  ASSERT_TRUE(LoadFont((fonts / "arial12b.fon").string(), 1));
  EXPECT_GT(LineHeight(0), 12);
  EXPECT_LE(LineHeight(0), 16);
  EXPECT_GT(LineHeight(1), 8);
  EXPECT_LT(LineHeight(1), LineHeight(0));
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(Glyph(slot, ' '), nullptr) << "the space stretches in justified text";
    // Codes 127 to 159 are not required to have a glyph; every other code from 33 to 255 is.
    for (int code = 33; code < 256; ++code) {
      bool printable = code < 127 || code >= 160;
      if (printable) {
        EXPECT_NE(Glyph(slot, code), nullptr) << "code " << code << " of font " << slot;
      }
    }
  }
  // Font 1, loaded from arial12b, measures narrower than font 0 for the same text.
  EXPECT_LT(TextWidth("Start a flight?", 1), TextWidth("Start a flight?", 0));
}
