// Markup text: the tokenizer, drawing on one line and wrapped with
// justification, and the layout into line images. A synthetic font of solid
// white glyphs makes every drawn character a block of lit pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/render.h"
#include "scratch_folder.h"
#include "ui/font.h"
#include "ui/markup.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLine = 16;

ImagePtr SolidGlyph(int width) {
  TPixmap pixels(width, kLine);
  std::fill(pixels.pixels.begin(), pixels.pixels.end(), 0xFFFFFFFFu);
  return LoadImage(pixels, 0);
}

class MarkupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearFont(0);
    // Letters are 5 wide (advance 6) unless a test says otherwise; no space glyph.
    for (int code = 33; code < 127; ++code) SetGlyph(0, code, SolidGlyph(5));
    ResetRenderState();
    ClearScreen();
  }
  void TearDown() override {
    ClearFont(0);
    ResetRenderState();
  }

  // Screen pixel as 0xRRGGBB.
  static uint32_t Screen(int x, int y) {
    PixmapPtr p = GrabPixmap(x, y, 1, 1);
    return p ? p->pixels[0] & 0xFFFFFFu : 0;
  }
  static bool Lit(int x, int y) { return Screen(x, y) != 0; }

  // Columns of row y in [x0, x1) that are lit, as a string of '#' and '.'.
  static std::string Row(int x0, int x1, int y) {
    PixmapPtr p = GrabPixmap(x0, y, x1 - x0, 1);
    std::string out;
    for (uint32_t px : p->pixels) out += (px & 0xFFFFFFu) ? '#' : '.';
    return out;
  }

  static std::string Row(const TMarkupLine& line, int x0, int x1, int y) {
    std::string out;
    const TPixmap* p = LockImage(*line.image);
    for (int x = x0; x < x1; ++x) out += (ReadPixel(*p, x, y) >> 24) ? '#' : '.';
    return out;
  }

  static int FirstLit(const TMarkupLine& line) {
    const TPixmap* p = LockImage(*line.image);
    for (int x = 0; x < p->width; ++x)
      if (ReadPixel(*p, x, 0) >> 24) return x;
    return -1;
  }
};

}  // namespace

TEST(MarkupTokens, SplitWordsTagsParagraphsAndEscapes) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
    int counted;
  } cases[] = {
      {"one  two ", {"one", "two", ""}, 3},
      {"a\nb", {"a", "\nb"}, 2},
      {"a\n\nb", {"a", "\n", "\nb"}, 3},
      {"x\r\ny", {"x", "\ny"}, 2},
      {"<color=1,2,3>red", {"", "<color=1,2,3>", "red"}, 2},
      {"a<b>", {"a", "<b>", ""}, 2},
      {"<img=x y.png>", {"", "<img=x y.png>", ""}, 2},  // spaces belong to the tag
      {"\\<b> \\\\", {"<b>", "\\"}, 2},                 // escaped: words, not tags
      {"<a\\>b>", {"", "<a>b>", ""}, 2},
      {"<open", {"", "<open"}, 2},  // an unfinished tag ends as a word
      {"", {""}, 1},
  };
  for (const Case& c : cases) {
    TMarkupTokens t = TokenizeMarkup(c.text);
    EXPECT_EQ(t.tokens, c.tokens) << c.text;
    EXPECT_EQ(t.counted, c.counted) << c.text;
  }
  EXPECT_TRUE(IsMarkupTag("<b>"));
  EXPECT_FALSE(IsMarkupTag("<b"));
  EXPECT_FALSE(IsMarkupTag(">"));
}

TEST_F(MarkupTest, FullLineIsJustifiedWithCarriedFractions) {
  // Words measuring 27 + 4 + 28 + 4 + 28 = 91 of 100: 4.5 spare per gap.
  SetGlyph(0, 'a', SolidGlyph(26));
  SetGlyph(0, 'b', SolidGlyph(27));
  SetGlyph(0, 'c', SolidGlyph(27));
  int bottom = DrawMarkup("a b c d", 10, 20, 0, kAlignWrap, 100);
  EXPECT_EQ(bottom, 20 + 2 * kLine);
  // a at 10..35, then 1 + 8 clear columns; b at 45..71, then 1 + 9; c at 82..108.
  EXPECT_EQ(Row(34, 46, 25), "##.........#");
  EXPECT_EQ(Row(69, 83, 25), "###..........#");
  EXPECT_TRUE(Lit(108, 25));
  EXPECT_FALSE(Lit(109, 25));
  // The last line is not justified and starts at x.
  EXPECT_EQ(Row(9, 17, 20 + kLine), ".#####..");
}

TEST_F(MarkupTest, LinesEndingAParagraphOrTheTextKeepPlainGaps) {
  struct Case {
    std::string text;
    int width;
    int secondWordX;  // where the second word of the first line starts
  } cases[] = {
      {"aa bb\ncc", 100, 10 + 12 + 4},     // ended by a line feed
      {"aa bb", 100, 10 + 12 + 4},         // the last line
      {"aa bb cc", 40, 10 + 12 + 4 + 12},  // a full line of two words: stretched
  };
  for (const Case& c : cases) {
    ClearScreen();
    DrawMarkup(c.text, 10, 0, 0, kAlignWrap, c.width);
    EXPECT_FALSE(Lit(c.secondWordX - 1, 3)) << c.text;
    EXPECT_TRUE(Lit(c.secondWordX, 3)) << c.text;
  }
}

TEST_F(MarkupTest, OverlongWordLeavesABlankLineAndOverflows) {
  int bottom = DrawMarkup("wwwwwwwwww", 0, 100, 0, kAlignWrap, 30);
  EXPECT_EQ(bottom, 100 + 2 * kLine);
  EXPECT_FALSE(Lit(2, 100 + 5));
  EXPECT_TRUE(Lit(50, 100 + kLine + 5));  // past the width: nothing is cut
  // Width 0 draws on one line and gives back y.
  EXPECT_EQ(DrawMarkup("a b", 0, 300, 0, kAlignWrap, 0), 300);
}

TEST_F(MarkupTest, ColourTagsTintAndTheColourIsRestored) {
  SetColor(10, 200, 30);
  DrawMarkup("<color=255,0,0>aa", 0, 0, 0, kAlignWrap, 200);
  EXPECT_EQ(Screen(2, 2), 0xFF0000u);
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(r * 65536 + g * 256 + b, 10 * 65536 + 200 * 256 + 30);

  // A line takes the colour current when it is finished; reset returns to the
  // caller's colour, and fields wrap at 256.
  SetColor(255, 255, 255);
  DrawMarkup("<color=300,016,001>aa\nbb<reset>", 0, 40, 0, kAlignWrap, 200);
  EXPECT_EQ(Screen(2, 42), 0x2C1001u);
  EXPECT_EQ(Screen(2, 42 + kLine), 0xFFFFFFu);
}

// A text box of a fixed height shows what fits and nothing below it; the
// screen is whole again afterwards.
TEST_F(MarkupTest, ClippedTextStopsAtTheBoxHeight) {
  EXPECT_EQ(DrawMarkupClipped("aa\nbb\ncc", 10, 100, 0, 200, 20), 120);
  EXPECT_TRUE(Lit(12, 102));
  EXPECT_TRUE(Lit(12, 119));                                             // the second line's top rows
  EXPECT_FALSE(Lit(12, 120));                                            // below the box
  EXPECT_FALSE(Lit(12, 134));                                            // the third line
  EXPECT_EQ(DrawMarkupClipped("aa", 10, 300, 0, 200, 50), 300 + kLine);  // a short text ends where it ends
  DrawMarkup("aa", 10, 500, 0, kAlignWrap, 200);
  EXPECT_TRUE(Lit(12, 502));
}

TEST_F(MarkupTest, EscapesAndTagsInAlignedText) {
  // Escaped "<" draws, two backslashes draw one, an escaped tag-shaped word
  // still counts as a tag and draws nothing.
  int bottom = DrawMarkup("\\<b a\\\\ \\<b>", 0, 0, 0, kAlignWrap, 500);
  EXPECT_EQ(bottom, kLine);
  EXPECT_EQ(Row(0, 32, 3), "#####.#####.....#####.#####.....");

  // Aligned modes draw the tags as the characters they are.
  ClearScreen();
  EXPECT_EQ(DrawMarkup("<b>", 500, 0, 0, kAlignCenter, 0), 0);
  EXPECT_EQ(Row(490, 510, 3), ".#####.#####.#####..");
  ClearScreen();
  EXPECT_EQ(DrawMarkup("a b", 500, 0, 0, kAlignRight, 0), 0);
  EXPECT_EQ(Row(484, 502, 3), "#####.....#####...");
  EXPECT_EQ(DrawMarkup("a", 5, 77, 0, kAlignLeft, 0), 77);
}

TEST_F(MarkupTest, PictureTagInsertsLineHighStrips) {
  TScratchFolder scratch("markup");
  const fs::path& dir = scratch.path();
  TPixmap picture(20, 50);
  std::fill(picture.pixels.begin(), picture.pixels.end(), 0xFF00FF00u);
  ASSERT_TRUE(SavePixmapPng(picture, (dir / "pic.png").string()));
  std::string savedPrefix = ResourcePrefix;
  ResourcePrefix = dir.string() + "/";

  std::vector<TMarkupLine> lines;
  int height = RenderMarkupLines("aa <img=pic.png>bb <img=none.png>", 0, kAlignWrap, 100, lines, 0);
  ResourcePrefix = savedPrefix;

  // Four strips (the last 2 rows high) come before the text line assembled so far.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(height, 5 * kLine);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].yOffset, i * kLine);
    ASSERT_TRUE(lines[i].image);
    EXPECT_EQ(lines[i].image->width, 100);
    EXPECT_EQ(lines[i].image->height, kLine);
  }
  const TPixmap* last = LockImage(*lines[3].image);
  EXPECT_EQ(ReadPixel(*last, 0, 1), 0xFF00FF00u);
  EXPECT_EQ(ReadPixel(*last, 0, 2), 0u);
  EXPECT_EQ(ReadPixel(*last, 20, 0), 0u);
  EXPECT_EQ(lines[4].yOffset, 64);
  EXPECT_EQ(Row(lines[4], 0, 24, 0), "#####.#####.....#####.##");
}

TEST_F(MarkupTest, LayoutIndentsParagraphsOnceAndCentresTabbedColumns) {
  std::vector<TMarkupLine> lines;
  const int marker = TextWidth("---->", 0);
  RenderMarkupLines("aa bb\n\ncc dd\nee", 0, kAlignWrap, 200, lines, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(FirstLit(lines[0]), marker);
  EXPECT_EQ(lines[1].image, nullptr);  // the blank line between paragraphs
  EXPECT_EQ(lines[2].yOffset, 2 * kLine);
  EXPECT_EQ(FirstLit(lines[2]), marker);
  EXPECT_EQ(Row(lines[2], marker, marker + 30, 0), "#####.#####.....#####.#####...");
  EXPECT_EQ(FirstLit(lines[3]), 0);  // a one-word last paragraph gets no marker

  // Centre mode: the text before a tab ends at the middle; without a tab the
  // line is centred.
  RenderMarkupLines("<center>ab~tcd\nxy", 0, kAlignWrap, 100, lines, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(FirstLit(lines[0]), 50 - (12 + 4));
  EXPECT_EQ(Row(lines[0], 34, 58, 0), "#####.#####.#####.#####.");
  EXPECT_EQ(FirstLit(lines[1]), (100 - 12) / 2);
}

TEST_F(MarkupTest, BoxDrawsOnlyLinesInItsBandAndHighlightsTheSelection) {
  TMarkupBox box = TMarkupBox::Create("l0\nl1\nl2\nl3\nl4", 100, 2 * kLine, 100, 0);
  EXPECT_FALSE(box.dirty);
  EXPECT_EQ(box.contentHeight, 5 * kLine);
  SetColor(255, 255, 255);
  // Text top at 84: line 1 starts at the band's top, line 2 ends at its bottom.
  int bottom = box.Draw(0, 84.0f, true, 2, 220, 227, 193);
  EXPECT_EQ(bottom, 84 + 5 * kLine);
  EXPECT_EQ(Screen(1, 84 + 2), 0u);
  EXPECT_EQ(Screen(1, 100 + 2), 0xFFFFFFu);
  EXPECT_EQ(Screen(1, 116 + 2), 0xDCE3C1u);
  EXPECT_EQ(Screen(1, 132 + 2), 0u);
}
