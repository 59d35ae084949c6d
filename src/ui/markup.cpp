/*
 * Lays out and draws markup text. TokenizeMarkup splits the text into words, paragraph-opening
 * words that start with a line feed, and tags; TLineWrapper walks those tokens, applies tags to
 * the colour and alignment, packs words into lines of the column width and hands each finished
 * line to a subclass. TDrawWrapper draws lines straight to the screen, while TLayoutWrapper paints
 * them into strip pictures kept as TMarkupLine, which TMarkupBox draws later through a band. The
 * current draw colour is shared state: wrappers read it at the start, tags change it, and each
 * laid-out line captures it when finished.
 */
#include "ui/markup.h"

#include <algorithm>
#include <cmath>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/render.h"
#include "ui/font.h"

namespace {

// Put in front of a paragraph's first line only as a flag; TLayoutWrapper removes it and starts
// the line at its width instead of drawing it.
constexpr const char* kIndentMarker = "---->";
constexpr int kSpaceAdvance = 4;

enum class TLineMode { kJustified, kLeft, kCenter };

// Any byte up to and including the space counts, so tabs, line feeds and carriage returns are
// trimmed as well.
bool IsBlank(unsigned char c) { return c <= ' '; }

// Removes control characters and spaces at both ends.
std::string Trim(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(static_cast<unsigned char>(s[begin]))) ++begin;
  while (end > begin && IsBlank(static_cast<unsigned char>(s[end - 1]))) --end;
  return s.substr(begin, end - begin);
}

// The same, but tabs stay: they position list columns.
std::string TrimKeepTabs(const std::string& s) {
  auto trimmable = [](char c) { return c != '\t' && IsBlank(static_cast<unsigned char>(c)); };
  size_t begin = 0, end = s.size();
  while (begin < end && trimmable(s[begin])) ++begin;
  while (end > begin && trimmable(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// A colour field: the integer at the start of the field, 0 when there is
// none, wrapped into 0..255.
int ColorField(const std::string& value, size_t start) {
  if (start >= value.size()) return 0;
  std::string field = value.substr(start, 3);
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = i < field.size() && field[i] == '-';
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
  int number = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) number = number * 10 + (field[i] - '0');
  if (negative) number = -number;
  return ((number % 256) + 256) % 256;
}

struct TTag {
  std::string name;  // lower case
  std::string value;
};

// IsMarkupTag guarantees the closing ">", so the search for "=" or ">" always succeeds. In
// "<Color=9,0,0>" the name becomes "color" and the value "9,0,0", without the ">".
TTag ParseTag(const std::string& token) {
  size_t nameEnd = token.find_first_of("=>", 1);
  TTag tag;
  tag.name = Lower(token.substr(1, nameEnd - 1));
  if (token[nameEnd] == '=') tag.value = token.substr(nameEnd + 1, token.size() - 1 - (nameEnd + 1));
  return tag;
}

// The word-wrapping loop shared by DrawMarkup and RenderMarkupLines; the two
// differ in what a finished line becomes and in a few layout rules.
class TLineWrapper {
 public:
  // The colour current at construction is what <reset> and the end of Run return to.
  TLineWrapper(int font, int width) : font_(font), width_(width) { GetColor(startR_, startG_, startB_); }
  virtual ~TLineWrapper() = default;

  void Run(const std::string& text) {
    TMarkupTokens tokens = TokenizeMarkup(text);
    for (const std::string& token : tokens.tokens) {
      if (token.empty()) continue;  // the line so far goes on or is finished below
      if (IsMarkupTag(token)) {
        ApplyTag(ParseTag(token));
      } else {
        AddWord(token);
      }
    }
    // The last token is never a tag, so the text always ends with a line.
    EmitLine(Trim(assembled_), 0);
    // Restored after the last line so the caller's colour is unchanged; the last line is emitted
    // first and so keeps the colour it was written in.
    SetColor(startR_, startG_, startB_);
  }

 protected:
  // Called once per finished line; extraPerGap is the number of pixels to add at each space of the
  // line.
  virtual void EmitLine(const std::string& line, float extraPerGap) = 0;
  virtual void InsertPicture(const std::string& /*value*/) {}
  // RenderMarkupLines keeps tabs, drops empty carried words and indents.
  virtual bool Laying() const { return false; }
  virtual bool Indenting() const { return false; }

  int font_;
  int width_;
  TLineMode mode_ = TLineMode::kJustified;

 private:
  // Unknown tag names are ignored. Only TLayoutWrapper centres; in TDrawWrapper <center> only
  // stops justification, as <left> does.
  void ApplyTag(const TTag& tag) {
    if (tag.name == "reset") {
      SetColor(startR_, startG_, startB_);
      mode_ = TLineMode::kJustified;
    } else if (tag.name == "left") {
      mode_ = TLineMode::kLeft;
    } else if (tag.name == "center") {
      mode_ = TLineMode::kCenter;
    } else if (tag.name == "color") {
      SetColor(ColorField(tag.value, 0), ColorField(tag.value, 4), ColorField(tag.value, 8));
    } else if (tag.name == "img") {
      InsertPicture(tag.value);
    }
  }

  // The width test includes the word's trailing space. A word that does not fit flushes the line
  // assembled so far and starts the next one; it is never broken, and a first word wider than the
  // column emits an empty line before itself.
  void AddWord(const std::string& word) {
    bool newParagraph = word[0] == '\n';
    bool overflows = TextWidth(assembled_ + word + " ", font_) > width_;
    if (!overflows && !newParagraph) {
      assembled_ += word + " ";
    } else {
      std::string line = Laying() ? TrimKeepTabs(assembled_) : Trim(assembled_);
      if (Laying()) {
        std::string carried = TrimKeepTabs(word);
        assembled_ = carried.empty() ? std::string() : carried + " ";
      } else {
        assembled_ = word + " ";  // a leading line feed stays and draws nothing
      }
      // Spare pixels go to the gaps of a line broken because it was full;
      // the gaps are the spaces between its words.
      int gaps = static_cast<int>(std::count(line.begin(), line.end(), ' '));
      float extra = 0;
      if (mode_ == TLineMode::kJustified && gaps > 0 && !newParagraph)
        extra = static_cast<float>(width_ - TextWidth(line, font_)) / static_cast<float>(gaps);
      EmitLine(line, extra);
    }
    // The flag set by a paragraph-opening word is applied on the next AddWord, in front of
    // whatever line is then assembled; the rfind test keeps the marker from being added twice. It
    // starts true so the text's first word gets the marker at once.
    if (Indenting()) {
      // The first word of the text and of each paragraph gets the marker in
      // front of its line, once.
      if (indentPending_ && assembled_.rfind(kIndentMarker, 0) != 0) assembled_ = kIndentMarker + assembled_;
      indentPending_ = newParagraph;
    }
  }

  // Words of the current line, each followed by one space.
  std::string assembled_;
  bool indentPending_ = true;
  int startR_ = 255, startG_ = 255, startB_ = 255;
};

// Draws finished lines straight to the screen.
class TDrawWrapper : public TLineWrapper {
 public:
  TDrawWrapper(int font, int width, int x, int y) : TLineWrapper(font, width), x_(x), penY_(y) {}
  int penY() const { return penY_; }

 protected:
  // carry keeps the fractional pixels between gaps: 2.5 extra per gap advances 2, 3, 2, 3.
  // Characters other than space without a glyph draw nothing and take no room.
  void EmitLine(const std::string& line, float extraPerGap) override {
    int penX = x_;
    float carry = 0;
    for (char c : line) {
      if (const TImage* glyph = Glyph(font_, static_cast<unsigned char>(c))) {
        DrawImage(*glyph, static_cast<float>(penX), static_cast<float>(penY_));
        penX += glyph->width + 1;
      } else if (c == ' ') {
        float share = extraPerGap + carry;
        int whole = static_cast<int>(share);
        carry = share - static_cast<float>(whole);
        penX += kSpaceAdvance + whole;
      }
    }
    // Every line, empty ones included, moves the pen down one line height.
    penY_ += LineHeight(font_);
  }

 private:
  int x_;
  int penY_;
};

// Renders finished lines into pictures of the layout width.
class TLayoutWrapper : public TLineWrapper {
 public:
  TLayoutWrapper(int font, int width, bool indent, std::vector<TMarkupLine>& lines)
      : TLineWrapper(font, width), indent_(indent), lines_(lines), lineHeight_(LineHeight(font)) {}
  int penY() const { return penY_; }

 protected:
  bool Laying() const override { return true; }
  bool Indenting() const override { return indent_; }

  void EmitLine(const std::string& text, float extraPerGap) override {
    std::string line = text;
    float x = 0;
    // The marker's characters are dropped but its width is kept as the starting x, indenting the
    // line.
    if (indent_ && line.rfind(kIndentMarker, 0) == 0) {
      line.erase(0, std::char_traits<char>::length(kIndentMarker));
      x = static_cast<float>(TextWidth(kIndentMarker, font_));
    }
    // Without a tab the whole line is centred; either way the offset adds to any indent, and the
    // tab's own width counts toward the left side.
    if (mode_ == TLineMode::kCenter) {
      size_t tab = line.find('\t');
      if (tab != std::string::npos)  // the text before the tab ends at the middle
        x += static_cast<float>(width_ / 2 - TextWidth(line.substr(0, tab + 1), font_));
      else
        x += static_cast<float>(width_ - TextWidth(line, font_)) / 2.0f;
    }
    // An empty line gets no picture but AddLine still gives it a row, so blank lines keep their
    // height.
    PixmapPtr picture = line.empty() ? nullptr : NewStrip();
    if (picture) {
      for (char c : line) {
        if (TImage* glyph = Glyph(font_, static_cast<unsigned char>(c))) {
          // Glyph pixels are copied into the strip at the truncated x, while the fractional
          // justification keeps accumulating in x.
          if (const TPixmap* pixels = LockImage(*glyph)) PastePixmap(*picture, *pixels, static_cast<int>(x), 0);
          x += static_cast<float>(glyph->width + 1);
        } else if (c == ' ') {
          x += static_cast<float>(kSpaceAdvance) + extraPerGap;
        }
      }
    }
    AddLine(picture.get());
  }

  // The picture goes in as strips of one line height each, ahead of the
  // text assembled so far.
  void InsertPicture(const std::string& value) override {
    std::string path = ResourcePrefix + value;
    PixmapPtr source = ResourceAvailable(path) ? LoadPixmap(path) : nullptr;
    if (!source || lineHeight_ <= 0) return;
    // One strip per started line height: a 50-pixel picture with a 16-pixel line gives strips of
    // 16, 16, 16 and 2 rows. A strip that cannot be created still adds an empty row.
    for (int i = 0; i <= (source->height - 1) / lineHeight_; ++i) {
      PixmapPtr strip = NewStrip();
      if (strip) {
        int rows = std::min(source->height, (i + 1) * lineHeight_) - i * lineHeight_;
        PixmapPtr part = CopyPixmapRect(*source, 0, i * lineHeight_, source->width, rows);
        if (part) PastePixmap(*strip, *part, 0, 0);
      }
      AddLine(strip.get());
    }
  }

 private:
  PixmapPtr NewStrip() const { return CreatePixmap(width_, lineHeight_); }

  void AddLine(const TPixmap* picture) {
    // The line captures the colour current now, so a <color> tag tints every line finished after
    // it.
    lines_.push_back(TMarkupLine::Create(picture, penY_));
    penY_ += lineHeight_;
  }

  bool indent_;
  std::vector<TMarkupLine>& lines_;
  int lineHeight_;
  int penY_ = 0;
};

// Align 0..2: one line, tags drawn as the characters they are.
void DrawOneLine(const std::string& text, int x, int y, int font, int align) {
  int penX = x;
  // Right alignment ends the text at x and centring moves back half its width, both measured with
  // TextWidth.
  if (align == kAlignRight) penX = x - TextWidth(text, font);
  if (align == kAlignCenter) penX = x - TextWidth(text, font) / 2;
  for (char c : text) {
    if (const TImage* glyph = Glyph(font, static_cast<unsigned char>(c))) {
      DrawImage(*glyph, static_cast<float>(penX), static_cast<float>(y));
      penX += glyph->width + 1;
    } else if (c == ' ') {
      penX += kSpaceAdvance;
    }
  }
}

}  // namespace

bool IsMarkupTag(const std::string& token) { return token.size() >= 2 && token.front() == '<' && token.back() == '>'; }

// A space ends a word and runs of spaces make no empty words. A line feed ends the current word,
// even an empty one, and starts the next with "\n", so "a\n\nb" gives "a", "\n" and "\nb". "<"
// starts a tag that keeps spaces up to the first unescaped ">".
TMarkupTokens TokenizeMarkup(const std::string& text) {
  TMarkupTokens out;
  std::string token;
  bool escaped = false;
  bool inTag = false;
  // Words and line-feed tokens are counted here; tags are pushed without counting.
  auto emitWord = [&](std::string next) {
    out.tokens.push_back(std::move(token));
    ++out.counted;
    token = std::move(next);
  };
  for (char c : text) {
    if (inTag) {
      if (c == '>' && !escaped) {
        token += '>';
        out.tokens.push_back(std::move(token));
        token.clear();
        inTag = false;
      } else if (c == '\\' && !escaped) {
        escaped = true;
      } else {
        token += c;
        escaped = false;
      }
      continue;
    }
    if (c == ' ') {
      if (!token.empty()) emitWord({});
    } else if (c == '\n') {
      emitWord("\n");
    } else if (c == '<' && !escaped) {
      emitWord("<");
      inTag = true;
    } else if (c == '\\' && !escaped) {
      escaped = true;
    } else if (c == '\r') {
      // dropped
    } else {
      token += c;
      escaped = false;
    }
  }
  out.tokens.push_back(std::move(token));  // counted even when empty: never a tag
  ++out.counted;
  return out;
}

int DrawMarkup(const std::string& text, int x, int y, int font, int align, int width) {
  // Unwrapped alignments and a width of 0 or less take the one-line path; wrapped text with no
  // width is drawn left-aligned.
  if (align != kAlignWrap || width <= 0) {
    DrawOneLine(text, x, y, font, align == kAlignWrap ? kAlignLeft : align);
    return align == kAlignLeft || align == kAlignWrap ? y : 0;
  }
  TDrawWrapper wrapper(font, width, x, y);
  wrapper.Run(text);
  return wrapper.penY();
}

int RenderMarkupLines(const std::string& text, int font, int /*align: always wrapped*/, int width,
                      std::vector<TMarkupLine>& lines, int indent) {
  lines.clear();
  std::string expanded;
  expanded.reserve(text.size());
  // Each "~t" becomes a tab and a carriage return before tokenizing; the tokenizer then drops the
  // carriage return.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '~' && i + 1 < text.size() && text[i + 1] == 't') {
      expanded += "\t\r";
      ++i;
    } else {
      expanded += text[i];
    }
  }
  // Only an indent of exactly 1 turns indenting on.
  TLayoutWrapper wrapper(font, width, indent == 1, lines);
  wrapper.Run(expanded);
  return wrapper.penY();
}

TMarkupLine TMarkupLine::Create(const TPixmap* picture, int yOffset) {
  TMarkupLine line;
  // A null picture leaves the image null, which Draw then skips.
  if (picture) line.image = LoadImage(*picture, -1);
  line.yOffset = yOffset;
  GetColor(line.r, line.g, line.b);
  return line;
}

void TMarkupLine::Draw(int x, float y, int drawR, int drawG, int drawB) const {
  // A single zero component selects the stored colour: (255, 0, 0) draws in the line's own colour,
  // not red.
  if (drawR != 0 && drawG != 0 && drawB != 0)
    SetColor(drawR, drawG, drawB);
  else
    SetColor(r, g, b);
  if (image) DrawImage(*image, static_cast<float>(x), y + static_cast<float>(yOffset));
}

TMarkupBox TMarkupBox::Create(const std::string& text, int width, int height, int top, int indent) {
  TMarkupBox box;
  box.text = text;
  box.width = width;
  box.height = height;
  box.top = top;
  box.Layout(indent);
  return box;
}

void TMarkupBox::Layout(int indent) {
  // Always font 0 and wrapped; contentHeight counts rows of LineHeight(0), the same height the
  // layout advanced by.
  RenderMarkupLines(text, 0, kAlignWrap, width, lines, indent);
  dirty = false;
  contentHeight = static_cast<int>(lines.size()) * LineHeight(0);
}

int TMarkupBox::Draw(int x, float y, bool highlight, int selected, int r, int g, int b) const {
  const int lineHeight = LineHeight(0);
  const float bandEnd = static_cast<float>(top + height);
  for (size_t i = 0; i < lines.size(); ++i) {
    float lineTop = y + static_cast<float>(lines[i].yOffset);
    // Lines wholly outside the band are skipped; partly visible ones are drawn whole, since no
    // viewport is set here. With top 100, a 20-pixel line whose top lands at 80 ends exactly at
    // 100 and is skipped.
    if (lineTop >= bandEnd || lineTop + static_cast<float>(lineHeight) <= static_cast<float>(top)) continue;
    if (highlight && static_cast<int>(i) == selected)
      lines[i].Draw(x, y, r, g, b);
    else
      lines[i].Draw(x, y, 0, 0, 0);
  }
  // The returned bottom counts every line, drawn or not.
  return static_cast<int>(y + static_cast<float>(lines.size()) * static_cast<float>(lineHeight));
}

int DrawMarkupClipped(const std::string& text, int x, int y, int font, int width, int height) {
  // The viewport goes back to the full screen afterwards, not to whatever was set before.
  SetViewport(x, y, width, height);
  const int below = DrawMarkup(text, x, y, font, kAlignWrap, width);
  SetViewport(0, 0, kScreenWidth, kScreenHeight);
  // Text that runs past the box reports the box's bottom instead.
  return std::min(below, y + height);
}
