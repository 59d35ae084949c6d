// The title screen shown until the full main menu takes its place: it proves
// the screen loop end to end (pictures from the data set, the cursor, buttons
// that act on the one-frame click) and leaves on Escape or the exit button.
#include "app/main_menu.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/font.h"
#include "app/level_viewer.h"
#include "app/markup.h"
#include "app/message_box.h"
#include "app/mouse_state.h"
#include "app/required.h"
#include "app/scroll_text.h"
#include "app/suspend.h"
#include "app/widgets.h"
#include "campaign/login_screen.h"
#include "campaign/user.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "mission/mission_run.h"
#include "res/texts.h"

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

constexpr int kListX = 40, kListY = 548, kListW = 380, kListH = 192;

// A list box of every key name, in two columns around the middle.
TScrollText MakeKeyList() {
  std::array<std::string, kKeyNameCount> names;
  LoadKeyNames(DataPrefix + "data/keynames.td", names);
  std::string text = "<center>";
  for (int code = 1; code < kKeyNameCount; ++code) {
    if (names[code].empty()) continue;
    std::string name;
    for (char c : names[code]) {
      if (c == '<' || c == '\\') name += '\\';  // shown as written, not as markup
      name += c;
    }
    text += std::to_string(code) + " ~t " + name + "\n";
  }
  TScrollText list = TScrollText::Create(kListX, kListY, kListW, kListH, true, false);
  list.highlightSelected = true;
  list.SetHighlight(247, 228, 137);
  list.SetText(text);
  list.selectedLine = 1;
  return list;
}

// The list on a dark panel, with the arrows' resting look and the slider track.
void DrawKeyList(TScrollText& list) {
  SetColor(0, 0, 0);
  SetAlpha(0.55f);
  DrawRect(kListX, kListY - 24, kListW, kListH + 24);
  SetAlpha(1);
  SetColor(110, 110, 100);
  DrawImage(*scrollUpImage, kListX + kListW - 28, kListY);
  DrawImage(*scrollDownImage, kListX + kListW - 28, kListY + kListH - 32);
  DrawRect(kListX + kListW - 16, kListY + 34, 3, kListH - 68);
  SetColor(247, 228, 137);
  DrawMarkup("Key names", kListX + 10, kListY - 20, 0, kAlignLeft, 0);
  SetColor(255, 255, 255);
  list.Draw();
}

}  // namespace

void MainMenu() {
  ImagePtr background = RequireImage(ResourcePrefix + "ui\\placeholder\\background.png", 0);
  ImagePtr buttons = RequireAnimImage(ResourcePrefix + "ui\\placeholder\\buttons.png", kButtonW, kButtonH, 0, 4);
  bool showcase = false;
  TScrollText keyList = MakeKeyList();
  FlushKeys();
  for (;;) {
    WaitWhileSuspended();
    if (AppCloseRequested()) return;
    if (!currentUser) {  // nobody logged in: the login screen comes first
      LoginScreen();
      FlushKeys();
      if (!currentUser) return;
    }
    ClearScreen();
    UpdateMouseState();
    DrawImage(*background, 0, 0);
    if (showcase) DrawShowcase(TimeMs());
    DrawKeyList(keyList);
    SetColor(247, 228, 137);
    DrawMarkup("Pilot:", 40, 30, 0, kAlignLeft, 0);
    SetColor(255, 255, 255);
    DrawMarkup(currentUser->name, 48 + TextWidth("Pilot:", 0), 30, 0, kAlignLeft, 0);  // drawn as typed, no tags
    bool askStart = Button(*buttons, 0, kStartY);
    if (Button(*buttons, 1, kExitY) || KeyHit(vk::kEscape) > 0) return;
    if (askStart) {  // over the whole screen as it stands
      showcase = MessageBox(0, 0, 460, 200,
                            "<color=247,228,137>Start a flight?\n<color=255,255,255>The aircraft is fuelled and "
                            "armed, the bombs are on the racks.\n<color=247,228,137>Good hunting, comrade pilot!",
                            kBoxTwoButtons | kBoxCentreX | kBoxCentreY) == 2;
    }
    if (KeyHit('L') > 0) LevelViewer();  // a look at the data set's levels
    // M flies the first level of the data set as a mission.
    if (KeyHit('M') > 0) {
      const std::vector<std::string> levels = MissionLevelNames();
      if (!levels.empty()) RunMission(levels.front(), "", false);
      FlushKeys();
    }
    DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
}
