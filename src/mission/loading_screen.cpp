/*
 * Builds and draws a mission's loading screen. LoadLoadingScreen loads the background, the needle
 * with its pivot, and the level's help picture, found by LevelHelpPicture or replaced by the
 * default one. DrawLoadingScreen draws all three, turns the needle by the percentage and shows the
 * message LoadingTextNumber picks for it.
 */
#include "mission/loading_screen.h"

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "res/pak.h"
#include "res/texts.h"
#include "ui/markup.h"
#include "ui/required.h"

namespace {
constexpr int kHelpX = 143, kHelpY = 158;
constexpr int kArrowX = 907, kArrowY = 617;
constexpr int kTextX = 512, kTextY = 720;
}  // namespace

std::string LevelHelpPicture(const std::string& levelName) {
  // Both separators count: "level\a.lvl" gives "ui\help\a.png"; a name without a dot keeps its
  // whole stem.
  const size_t slash = levelName.find_last_of("\\/");
  std::string stem = slash == std::string::npos ? levelName : levelName.substr(slash + 1);
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  return "ui\\help\\" + stem + ".png";
}

TLoadingScreen LoadLoadingScreen(const std::string& levelName) {
  TLoadingScreen screen;
  screen.background = RequireImage(ResourcePrefix + "ui\\loading\\loadlevel.png");
  screen.arrow = RequireImage(ResourcePrefix + "ui\\loading\\arrow.png");
  // Pivot at 6, 6, so the rotation in DrawLoadingScreen turns the needle about that point.
  SetImageHandle(*screen.arrow, 6, 6);
  std::string help = ResourcePrefix + LevelHelpPicture(levelName);
  if (!ResourceExists(help)) help = ResourcePrefix + "ui\\help\\default.png";
  screen.help = RequireImage(help);
  return screen;
}

int LoadingTextNumber(int percent) {
  struct TBand {
    int below;
    int text;
  };
  // The first band whose bound exceeds percent wins: 30 gives 8, 100 gives 6, and 101 or more
  // gives 0.
  static constexpr TBand kBands[] = {{25, 7}, {35, 8}, {40, 1}, {50, 2}, {60, 3}, {62, 4}, {67, 5}, {72, 9}, {101, 6}};
  for (const TBand& band : kBands)
    if (percent < band.below) return band.text;
  return 0;
}

void DrawLoadingScreen(const TLoadingScreen& screen, int percent, int textNumber) {
  ClearScreen();
  if (screen.background) DrawImage(*screen.background, 0, 0);
  if (screen.help) DrawImage(*screen.help, kHelpX, kHelpY);
  // The needle sweeps 315 degrees, from 90 at 0 percent to 405 at 100; 50 percent gives 90 + 157.5
  // = 247.5.
  SetRotation(90.0f + static_cast<float>(percent) * 315.0f / 100.0f);
  if (screen.arrow) DrawImage(*screen.arrow, kArrowX, kArrowY);
  // Rotation goes back to 0 so the text and later frames are drawn upright.
  SetRotation(0);
  SetColor(255, 255, 255);
  // Numbers outside the text table are skipped.
  if (textNumber > 0 && textNumber < kTextCount)
    DrawMarkup(texts[static_cast<size_t>(textNumber)], kTextX, kTextY, 0, kAlignCenter, 0);
  PresentFrame(vsync);
}
