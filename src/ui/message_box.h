#pragma once
// The modal message box: the screen behind it freezes and fades to grey,
// a framed panel shows the text, and one, two or three buttons (or Enter,
// Space and Escape) answer it.
#include <cstdint>
#include <string>

// Flag bits.
constexpr int kBoxOneButton = 1;
constexpr int kBoxTwoButtons = 2;
constexpr int kBoxThreeButtons = 4;
constexpr int kBoxCentreX = 8;
constexpr int kBoxCentreY = 16;
constexpr int kBoxCentreText = 32;

// Where the box and its buttons go for the given arguments and a button
// picture of buttonWidth x buttonHeight.
struct TMessageBoxLayout {
  int x = 0, y = 0, width = 0, height = 0;  // sides in whole 30-pixel tiles
  int buttons = 1;
  int buttonX[3] = {0, 0, 0};
  int buttonY = 0;
};
TMessageBoxLayout MessageBoxLayout(int x, int y, int width, int height, int flags, int buttonWidth, int buttonHeight);

// Grey level of the frozen screen `elapsedMs` after the box opened.
int MessageBoxGrey(uint32_t elapsedMs);

// Shows the box until a button is chosen and returns it: 1 for the single
// button; 2 (left) or 3 (right) with two; 2, 3 or 4 with three. Flags without
// a button bit give one button. `imagePath` (empty for none) is shown at the
// top left of the inside with `caption` beside it; a path without a stream
// protocol is a resource path. Closing the window answers as Escape would.
int MessageBox(int x, int y, int width, int height, const std::string& text, int flags,
               const std::string& imagePath = "", const std::string& caption = "", bool pauseMusic = false);
