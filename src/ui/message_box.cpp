/*
 * Runs a modal box with its own frame loop. MessageBox pauses sound effects (and music on
 * request), grabs the current screen and places the box and buttons with MessageBoxLayout. Each
 * frame then draws the grabbed screen greyed by MessageBoxGrey, the tiled frame, a darkened
 * inside, the optional picture, the buttons with their captions and the text clipped above the
 * buttons, until a click, a key or a close request gives a non-zero choice. Afterwards it shifts
 * frameStart, clears input and resumes sound.
 */
#include "ui/message_box.h"

#include <algorithm>

#include "base/mission_clock.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "res/music.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/required.h"

namespace {

constexpr int kTile = 30;
constexpr int kFadeMs = 1000;
constexpr int kCaptionR = 255, kCaptionG = 116, kCaptionB = 79;
constexpr int kPressedTint = 192;

enum TTile { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kTopEdge, kRightEdge, kBottomEdge, kLeftEdge };

int ButtonCount(int flags) {
  // The three-button bit wins over the two-button bit when both are set.
  if (flags & kBoxThreeButtons) return 3;
  if (flags & kBoxTwoButtons) return 2;
  return 1;  // also without any button bit: a box must be answerable
}

// The value a button returns and the number of its caption text.
int ButtonValue(int buttons, int index) { return buttons == 1 ? 1 : 2 + index; }
int CaptionText(int buttons, int index) { return buttons == 1 ? 101 : 102 + index; }

// Enter and Space choose the first button, Escape the last.
int KeyChoice(int buttons, bool confirm, bool cancel) {
  // With one button any of the keys answers it. Otherwise confirm is checked first, so Enter and
  // Escape in the same frame give the first button.
  if (buttons == 1) return confirm || cancel ? 1 : 0;
  if (confirm) return 2;
  if (cancel) return ButtonValue(buttons, buttons - 1);
  return 0;
}

// Border tiles at 30-pixel steps from (x + 1, y + 1); the inside stays open.
void DrawFrame(const TImage& tiles, const TMessageBoxLayout& box) {
  // The last column starts one tile before the right edge: with a width of 120, i takes 1, 31, 61
  // and 91, the last equal to lastI. Positions on no side get no tile, leaving the inside for the
  // translucent fill.
  const int lastI = box.width - kTile + 1;
  const int lastJ = box.height - kTile + 1;
  for (int j = 1; j <= lastJ; j += kTile) {
    for (int i = 1; i <= lastI; i += kTile) {
      bool left = i == 1, right = i == lastI, top = j == 1, bottom = j == lastJ;
      int tile = -1;
      if (top && left)
        tile = kTopLeft;
      else if (top && right)
        tile = kTopRight;
      else if (bottom && right)
        tile = kBottomRight;
      else if (bottom && left)
        tile = kBottomLeft;
      else if (top)
        tile = kTopEdge;
      else if (right)
        tile = kRightEdge;
      else if (bottom)
        tile = kBottomEdge;
      else if (left)
        tile = kLeftEdge;
      if (tile >= 0) DrawImage(tiles, static_cast<float>(box.x + i), static_cast<float>(box.y + j), tile);
    }
  }
}

std::string ResourcePath(const std::string& path) {
  // A path with "::" carries its own stream protocol and is used as given.
  return path.find("::") == std::string::npos ? ResourcePrefix + path : path;
}

}  // namespace

TMessageBoxLayout MessageBoxLayout(int x, int y, int width, int height, int flags, int buttonWidth, int buttonHeight) {
  TMessageBoxLayout box;
  // Whole tiles, and at least the two border tiles each way.
  box.width = std::max(width / kTile * kTile, 2 * kTile);
  box.height = std::max(height / kTile * kTile, 2 * kTile);
  // The centring flags replace the given x or y.
  box.x = flags & kBoxCentreX ? (kScreenWidth - box.width) / 2 : x;
  box.y = flags & kBoxCentreY ? (kScreenHeight - box.height) / 2 : y;
  box.buttons = ButtonCount(flags);
  // Buttons sit one tile above the box's bottom edge.
  box.buttonY = box.y + box.height - kTile - buttonHeight;
  const int centre = box.x + (box.width - buttonWidth) / 2;
  if (box.buttons == 1) {
    box.buttonX[0] = centre;
  } else if (box.buttons == 2) {
    // Each of two buttons is offset half a button plus 8 pixels from the centre, leaving 16 pixels
    // between them; three buttons keep the same 16-pixel gaps.
    box.buttonX[0] = centre - buttonWidth / 2 - 8;
    box.buttonX[1] = centre + buttonWidth / 2 + 8;
  } else {
    box.buttonX[0] = centre - buttonWidth - 16;
    box.buttonX[1] = centre;
    box.buttonX[2] = centre + buttonWidth + 16;
  }
  return box;
}

int MessageBoxGrey(uint32_t elapsedMs) {
  // The grey falls linearly from 255 by 0.128 per millisecond, 191 after 500 ms, and holds at 128
  // from one second on.
  if (elapsedMs >= kFadeMs) return 128;
  return static_cast<int>(255.0 - 0.128 * static_cast<double>(elapsedMs));
}

int MessageBox(int x, int y, int width, int height, const std::string& text, int flags, const std::string& imagePath,
               const std::string& caption, bool pauseMusic) {
  const uint32_t start = TimeMs();
  TSoundFx::PauseAll();
  if (pauseMusic) musicPlayer.Pause();
  FlushKeys();
  ReportScriptEvent("box");

  // The screen is grabbed once before the loop and redrawn tinted every frame, so whatever the
  // caller drew stays frozen behind the box.
  ImagePtr frozen = CreateImage(kScreenWidth, kScreenHeight, 1, 0);
  GrabImage(*frozen, 0, 0);
  ImagePtr picture;
  if (!imagePath.empty()) {
    std::string path = ResourcePath(imagePath);
    if (ResourceAvailable(path)) picture = LoadImage(path);
  }
  ImagePtr tiles = RequireAnimImage(ResourcePrefix + "ui\\ui_sdk\\stdwin.png", kTile, kTile, 0, 8);
  ImagePtr button = RequireImage(ResourcePrefix + "ui\\ui_sdk\\std_button.png");
  const TMessageBoxLayout box = MessageBoxLayout(x, y, width, height, flags, button->width, button->height);

  int choice = 0;
  while (choice == 0) {
    UpdateMouseState();
    bool confirm = KeyHit(vk::kEnter) > 0;
    confirm = KeyHit(vk::kSpace) > 0 || confirm;
    bool cancel = KeyHit(vk::kEscape) > 0;
    ClearScreen();

    int grey = MessageBoxGrey(TimeMs() - start);
    SetColor(grey, grey, grey);
    DrawImage(*frozen, 0, 0);
    SetColor(255, 255, 255);
    DrawFrame(*tiles, box);
    SetColor(0, 0, 0);
    SetAlpha(0.65f);
    DrawRect(static_cast<float>(box.x + 31), static_cast<float>(box.y + 31), static_cast<float>(box.width - 60),
             static_cast<float>(box.height - 60));
    SetAlpha(1);
    SetColor(255, 255, 255);
    if (picture) DrawImage(*picture, static_cast<float>(box.x + 30), static_cast<float>(box.y + 30));

    for (int i = 0; i < box.buttons; ++i) {
      bool over = MouseInRect(box.buttonX[i], box.buttonY, button->width, button->height);
      // clickState 1 only tints the button under the mouse; 2 over a button chooses it.
      if (over && clickState == 1) SetColor(kPressedTint, kPressedTint, kPressedTint);
      DrawImage(*button, static_cast<float>(box.buttonX[i]), static_cast<float>(box.buttonY));
      SetColor(255, 255, 255);
      DrawMarkup(texts[CaptionText(box.buttons, i)], box.buttonX[i] + button->width / 2, box.buttonY + 5, 0,
                 kAlignCenter, 0);
      if (over && clickState == 2) choice = ButtonValue(box.buttons, i);
    }
    // A mouse choice made this frame takes precedence over the keys.
    if (choice == 0) choice = KeyChoice(box.buttons, confirm, cancel);

    // Text longer than the box holds is cut inside the box, above the
    // buttons, rather than spilling over them and out of the box.
    const int textBottom = box.buttons > 0 ? box.buttonY - 2 : box.y + box.height - 30;
    SetViewport(box.x + 30, box.y, box.width - 60, textBottom - box.y);
    if (picture) {
      // The picture sits at the inside's top left, so the caption and text start 6 pixels to its
      // right, the caption above the text.
      int left = box.x + picture->width + 36;
      DrawMarkup(text, left, box.y + 61, 0, kAlignWrap, box.width - picture->width - 65);
      SetColor(kCaptionR, kCaptionG, kCaptionB);
      DrawMarkup(caption, left, box.y + 21, 0, kAlignLeft, 0);
      SetColor(255, 255, 255);
    } else if (flags & kBoxCentreText) {
      // Centred text is one unwrapped line, with tags drawn as characters.
      DrawMarkup(text, box.x + 31 + (box.width - 60) / 2, box.y + 31, 0, kAlignCenter, 0);
    } else {
      DrawMarkup(text, box.x + 31, box.y + 31, 0, kAlignWrap, box.width - 60);
    }
    SetViewport(0, 0, kScreenWidth, kScreenHeight);

    if (choice != 0) {
      const TUserOptions* options = CurrentUserOptions();
      // The click sound plays on the frame the choice is made, at volume 0 when no user options
      // are loaded.
      TSoundFx::Play("BUTTON_CLICK", options ? options->soundVolume : 0, 512);
    }
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
    // A closed window must not leave the box waiting: it answers as Escape.
    if (choice == 0 && AppCloseRequested()) choice = KeyChoice(box.buttons, false, true);
  }

  FlushKeys();
  // frameStart moves forward by the time the box was open, so time measured from it leaves out the
  // box.
  frameStart += TimeMs() - start;
  FlushMouse();
  FlushKeys();
  // Cleared so the click that closed the box is not seen again by the caller.
  clickState = 0;
  TSoundFx::ResumeAll();
  if (pauseMusic) musicPlayer.Resume();
  return choice;
}
