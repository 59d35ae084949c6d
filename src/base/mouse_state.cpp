#include "base/mouse_state.h"

#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/timing.h"

namespace {
int lastWheel = 0;
uint32_t pressTime = 0;
}  // namespace

void UpdateMouseState() {
  // A press and release that both fall between two frames (a touchpad tap)
  // would never be seen as "down"; the hit count catches it so the tap still
  // becomes one click.
  bool pressed = MouseHit(1) > 0;
  switch (clickState) {
    case 0:
      if (MouseDown(1) || pressed) {
        clickState = 1;
        pressTime = TimeMs();
      }
      break;
    case 1:
      if (!MouseDown(1)) clickState = 2;
      break;
    default:
      clickState = 0;
      break;
  }
  mouseX = MouseX();
  mouseY = MouseY();
  int wheel = MouseZ();
  wheelDelta = wheel - lastWheel;
  lastWheel = wheel;
}

bool MouseInRect(int x, int y, int w, int h) { return x < mouseX && mouseX < x + w && y < mouseY && mouseY < y + h; }

void ResetMouseState() {
  clickState = 0;
  lastWheel = MouseZ();
  wheelDelta = 0;
}
