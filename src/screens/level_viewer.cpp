/*
 * Lists the .lvl files in the pak's level folder and shows one level at a time, with both layers,
 * the mini map, a frame for the camera's window and a caption band. LevelViewer keeps the chosen
 * index and the loaded level in its loop. The open lambda wraps the index and replaces the level.
 * A failed load leaves the level null, so only the caption is drawn until Page Up or Page Down
 * picks another file. On leaving, collisions are reset and pending keys flushed.
 */
#include "screens/level_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/collision.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "res/pak.h"
#include "ui/markup.h"
#include "ui/suspend.h"
#include "world/level.h"

namespace {

constexpr float kMinScroll = -5119;
constexpr float kScrollStep = 16;

std::vector<std::string> LevelFiles() {
  std::vector<std::string> names;
  for (const std::string& name : ListPakDir("level")) {
    // Names of four characters or fewer are skipped before the suffix test. The sort fixes the
    // order Page Up and Page Down walk through.
    if (name.size() > 4 && DefKeyOf(name).ends_with(".lvl")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The camera's window on the mini map.
void DrawViewFrame(const TLevel& level) {
  // At scrollX 0 the frame's left edge is at 664. At kMinScroll (-5119) it is at about 960.6. The
  // frame is 1024 / 17.26, about 59.3, wide.
  const float left = -level.scrollX / 17.26f + 664;
  SetColor(255, 255, 255);
  SetAlpha(0.5f);
  DrawLine(left, 0, left, 30);
  DrawLine(left + 1024 / 17.26f, 0, left + 1024 / 17.26f, 30);
  SetAlpha(1);
}

// The level's name and the viewer's keys on a band at the foot of the
// screen, over the instrument panel's place.
void DrawCaption(const TLevel* level, const std::string& name, int index, int count) {
  SetColor(0, 0, 0);
  SetAlpha(0.6f);
  DrawRect(0, 736, 1024, 32);
  SetAlpha(1);
  std::string caption = name + " (" + std::to_string(index + 1) + " of " + std::to_string(count) + ")";
  if (level && !level->title.empty()) caption += ":  " + level->title;
  SetColor(247, 228, 137);
  DrawMarkup(caption, 12, 744, 0, kAlignLeft, 0);
  SetColor(215, 228, 191);
  DrawMarkup("Arrows scroll (Shift faster)   Home / End   Page Up / Down: level   Esc: back", 1012, 744, 0, kAlignRight,
             0);
  SetColor(255, 255, 255);
}

}  // namespace

void LevelViewer() {
  const std::vector<std::string> names = LevelFiles();
  int index = 0;
  TLevelPtr level;
  auto open = [&](int i) {
    if (names.empty()) return;
    // Adding the count before the modulo lets a step past either end wrap. With 3 files, open(-1)
    // gives (-1 + 3) % 3 = 2 and open(3) gives 0.
    index = (i + static_cast<int>(names.size())) % static_cast<int>(names.size());
    level = LoadLevel(ResourcePrefix + "level\\" + names[static_cast<size_t>(index)]);
    if (!level) WriteLog("Level viewer: " + names[static_cast<size_t>(index)] + " did not load");
  };
  open(0);
  FlushKeys();
  for (;;) {
    WaitWhileSuspended();
    if (AppCloseRequested() || KeyHit(vk::kEscape) > 0) break;
    if (KeyHit(vk::kPageDown) > 0) open(index + 1);
    if (KeyHit(vk::kPageUp) > 0) open(index - 1);
    ClearScreen();
    if (level) {
      // Shift makes a step of 64 instead of 16. Left raises scrollX toward 0 and Right lowers it.
      const float step = KeyDown(vk::kShift) ? kScrollStep * 4 : kScrollStep;
      if (KeyDown(vk::kLeft)) level->scrollX += step;
      if (KeyDown(vk::kRight)) level->scrollX -= step;
      if (KeyHit(vk::kHome) > 0) level->scrollX = 0;
      if (KeyHit(vk::kEnd) > 0) level->scrollX = kMinScroll;
      // Keeps the scroll inside [-5119, 0] whatever the keys did this frame.
      level->scrollX = std::clamp(level->scrollX, kMinScroll, 0.0f);
      UpdateLevelFrame(*level);
      DrawLevel(*level, 0);
      DrawLevel(*level, 1);
      DrawMiniMap(*level);
      DrawViewFrame(*level);
    }
    // The caption is drawn even when the level failed to load; a null level just leaves out the
    // title.
    if (!names.empty())
      DrawCaption(level.get(), names[static_cast<size_t>(index)], index, static_cast<int>(names.size()));
    PresentFrame(vsync);
  }
  ResetCollisions(0);
  // Clears the Escape hit so the calling screen does not see it.
  FlushKeys();
}
