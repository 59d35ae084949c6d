// The title screen shown until the full main menu takes its place: it proves
// the screen loop end to end (pictures from the data set, the cursor, buttons
// that act on the one-frame click) and leaves on Escape or the exit button.
#include "app/main_menu.h"

#include <cmath>

#include "app/app_state.h"
#include "app/mouse_state.h"
#include "app/required.h"
#include "app/suspend.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"

namespace {

constexpr int kButtonX = 750;
constexpr int kStartY = 560;
constexpr int kExitY = 638;
constexpr int kButtonW = 219;
constexpr int kButtonH = 49;

// Draws a button (frame 2k normal, 2k+1 pressed) and reports whether it acted.
bool Button(const TImage& strip, int index, int y) {
  bool over = MouseInRect(kButtonX, y, kButtonW, kButtonH);
  DrawImage(strip, kButtonX, y, index * 2 + (over && clickState == 1 ? 1 : 0));
  return over && clickState == 2;
}

// The showcase the start button switches on: the landing arrows pulse over
// the runway line and the gun sight circles the pointer.
void DrawShowcase(uint32_t now) {
  float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(now * 0.00628));
  SetAlpha(pulse);
  DrawImage(*arrowsImage, 300, 470);
  SetScale(-1, 1);
  DrawImage(*arrowsImage, 300 + 2 * 266, 470);
  SetScale(1, 1);
  SetAlpha(1);
  SetColor(200, 190, 150);
  DrawRect(300 + 60, 540, 2 * 266 - 120, 4);
  SetColor(255, 255, 255);
  SetRotation(static_cast<float>(now % 3600) / 10.0f);
  DrawImage(*targetCursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
  SetRotation(0);
  for (int i = 1; i <= 5; ++i) {
    DrawImage(*dotCursorImage, static_cast<float>(mouseX - i * 15), static_cast<float>(mouseY));
  }
}

}  // namespace

void MainMenu() {
  ImagePtr background = RequireImage(ResourcePrefix + "ui\\placeholder\\background.png", 0);
  ImagePtr buttons = RequireAnimImage(ResourcePrefix + "ui\\placeholder\\buttons.png", kButtonW, kButtonH, 0, 4);
  bool showcase = false;
  FlushKeys();
  for (;;) {
    WaitWhileSuspended();
    if (AppCloseRequested()) return;
    ClearScreen();
    UpdateMouseState();
    DrawImage(*background, 0, 0);
    if (showcase) DrawShowcase(TimeMs());
    if (Button(*buttons, 0, kStartY)) showcase = !showcase;
    if (Button(*buttons, 1, kExitY) || KeyHit(vk::kEscape) > 0) return;
    DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
}
