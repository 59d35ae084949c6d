#pragma once
// Markup text: drawing a string on one line or word-wrapped into a column
// with full justification and inline tags, and laying it out once into line
// images that a viewport then draws.
//
// Tags: <reset>, <left>, <center>, <color=RRR,GGG,BBB> (three-digit fields)
// and <img=path>. A backslash makes the next "<" or backslash an ordinary
// character. A line feed starts a paragraph.
#include <string>
#include <vector>

#include "gfx/render.h"

enum TTextAlign { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2, kAlignWrap = 3 };

// The words and tags of a markup text, in order. `counted` is the number of
// tokens that are not tags (the tokenizer's own count).
struct TMarkupTokens {
  std::vector<std::string> tokens;
  int counted = 0;
};
TMarkupTokens TokenizeMarkup(const std::string& text);
// A token that begins with "<" and ends with ">".
bool IsMarkupTag(const std::string& token);

// Draws `text` at (x, y) in `font`. align 0, 1 and 2 draw every character on
// one line (tags included) from x, ending at x, or centred on x; align 3
// wraps to `width` pixels from x and interprets the tags (width 0 draws as
// align 0). Returns the y below the last line when wrapped, y when
// left-aligned, 0 otherwise. The colour is the same after the call.
int DrawMarkup(const std::string& text, int x, int y, int font, int align, int width);

// DrawMarkup wrapped to `width` and clipped to `height` pixels from y, for
// text boxes of a fixed size; returns the y below the text, at most the
// box's bottom.
int DrawMarkupClipped(const std::string& text, int x, int y, int font, int width, int height);

// One laid-out line: white text in a picture of the layout width, tinted
// with the colour that was current when the line was completed.
struct TMarkupLine {
  ImagePtr image;  // null for an empty line
  int yOffset = 0;
  int r = 255, g = 255, b = 255;

  static TMarkupLine Create(const TPixmap* picture, int yOffset);
  // (r, g, b) when all three are non-zero, else the stored colour; the colour
  // stays set afterwards.
  void Draw(int x, float y, int r, int g, int b) const;
};

// Lays the text out (always wrapped; "~t" is a tab) into one line per output
// line, replacing what `lines` held, and returns their total height. With
// `indent` 1 the first line of each paragraph is indented.
int RenderMarkupLines(const std::string& text, int font, int align, int width, std::vector<TMarkupLine>& lines,
                      int indent);

// Text laid out once in font 0, drawn through the screen band from `top` to
// `top` + `height`.
struct TMarkupBox {
  bool dirty = true;
  int width = 0;
  int height = 0;
  int top = 0;
  int contentHeight = 0;
  std::string text;
  std::vector<TMarkupLine> lines;

  static TMarkupBox Create(const std::string& text, int width, int height, int top, int indent);
  void Layout(int indent);
  // Draws the lines that reach into the band with the text's top at y; the
  // line `selected` in (r, g, b) when `highlight` is set. Returns the y below
  // the text.
  int Draw(int x, float y, bool highlight, int selected, int r, int g, int b) const;
};
