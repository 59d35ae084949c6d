#pragma once
// The scrolling text box: markup text in a column with up and down arrows,
// a slider, wheel scrolling, optional automatic scrolling and, in list mode,
// line selection.
#include <cstdint>
#include <string>

#include "ui/markup.h"

class TScrollText {
 public:
  static TScrollText Create(int x, int y, int width, int height, bool listMode, bool indentParagraphs);

  void SetHighlight(int r, int g, int b);
  // Replaces the text; list mode lays it out at once. Scrolls back to the top.
  void SetText(const std::string& newText);
  // Draws the box and handles its input; once per frame.
  void Draw();

  int x = 0, y = 0, width = 0, height = 0;
  bool listMode = false;
  int contentHeight = 0;
  int selectedLine = -1;
  float scroll = 0;
  bool noScrollBar = false;
  bool indentParagraphs = false;
  int firstVisibleLine = -1;
  int lastVisibleLine = -1;
  std::string text;
  TMarkupBox box;
  bool autoScroll = false;
  uint32_t textSetTime = 0;
  bool dragging = false;
  int dragStartY = 0;
  float dragStartScroll = 0;
  uint8_t highlightR = 255, highlightG = 255, highlightB = 255;
  bool highlightSelected = false;

 private:
  void HandleScrollBar(int lineHeight);
  float SliderY() const;

  int previousClickState_ = 0;
};
