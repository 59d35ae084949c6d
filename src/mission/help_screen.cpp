/*
 * Shows the in-flight help over a still picture of the mission. ShowHelpScreen pauses all sounds,
 * grabs the current screen and then loops: it draws that grab, the help picture and the player's
 * key names, and presents the frame until F1 or a close request. HelpKeyLines turns the player's
 * bindings into one string per picture row, and DrawHelpKeys centres each string in its key box.
 * On leaving, the real time spent is pushed onto frameStart, and keys, mouse and clickState are
 * cleared before sounds resume.
 */
#include "mission/help_screen.h"

#include "base/mission_clock.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/music.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/required.h"

namespace {

// The key boxes of the picture: one column, a row every 31 pixels.
constexpr int kKeyColumnX = 652;
constexpr int kFirstBoxTop = 197;
constexpr int kBoxHeight = 26;
constexpr int kRowStep = 31;

// Joins the names of two opposite actions with a slash, or gives one name when both share a key:
// "W" and "S" give "W / S", "W" and "W" give "W".
std::string Pair(const std::string& a, const std::string& b) { return a == b ? a : a + " / " + b; }

void DrawHelpKeys(const std::vector<std::string>& lines) {
  SetColor(214, 220, 226);
  // Vertical offset that centres one line of font 0 in a 26-pixel box; with a line height of 14 it
  // is 6, so row 2 is drawn at y 197 + 2 * 31 + 6 = 265.
  const int top = (kBoxHeight - LineHeight(0)) / 2;
  for (size_t i = 0; i < lines.size(); ++i)
    DrawMarkup(lines[i], kKeyColumnX, kFirstBoxTop + static_cast<int>(i) * kRowStep + top, 0, kAlignCenter, 0);
  // Back to white so later drawing is not tinted.
  SetColor(255, 255, 255);
}

}  // namespace

std::vector<std::string> HelpKeyLines(const TKeyBindings& keys, int controlMode,
                                      const std::array<std::string, kKeyNameCount>& keyNames) {
  auto name = [&](uint8_t code) { return BindingName(code, controlMode, keyNames); };
  // Ten rows in the picture's order, one string each; the throttle row puts its three keys on one
  // line, two spaces apart.
  return {Pair(name(keys.up), name(keys.down)),
          Pair(name(keys.left), name(keys.right)),
          name(keys.engine),
          name(keys.low) + "  " + name(keys.medium) + "  " + name(keys.high),
          name(keys.bombs),
          name(keys.gun23),
          name(keys.gun762),
          name(keys.gunall),
          name(keys.bombw),
          name(keys.wheels)};
}

void ShowHelpScreen() {
  const uint32_t start = TimeMs();
  TSoundFx::PauseAll();
  FlushKeys();
  // A grab of the screen as it is now, so the paused mission stays visible behind the help
  // picture.
  ImagePtr frozen = CreateImage(kScreenWidth, kScreenHeight, 1, 0);
  GrabImage(*frozen, 0, 0);
  ImagePtr help = RequireImage(ResourcePrefix + "ui\\help\\helpF1.png");
  std::vector<std::string> keys;
  // Without a logged-in player no key names are drawn, and only the picture shows.
  if (currentUser) {
    std::array<std::string, kKeyNameCount> names;
    LoadKeyNames(ResourcePrefix + "data/keynames.td", names);
    keys = HelpKeyLines(currentUser->keys, currentUser->options.controlMode, names);
  }
  SetColor(255, 255, 255);
  for (;;) {
    UpdateMouseState();
    ClearScreen();
    DrawImage(*frozen, 0, 0);
    DrawImage(*help, 0, 0);
    DrawHelpKeys(keys);
    // Missions are silent unless the music marker is there; the help screen
    // must not start a track the mission would then carry on playing.
    if (currentUser && musicMod) musicPlayer.Update();
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
    // Keys were flushed on entry, so only an F1 hit made on this screen, or a close request, ends
    // the loop.
    if (KeyHit(vk::kF1) > 0 || AppCloseRequested()) break;
  }
  // Adds the real time spent here, so the mission's step loop does not simulate it on return.
  frameStart += TimeMs() - start;
  FlushMouse();
  FlushKeys();
  // Clears clickState along with the flushed mouse and keys before the mission resumes.
  clickState = 0;
  TSoundFx::ResumeAll();
}
