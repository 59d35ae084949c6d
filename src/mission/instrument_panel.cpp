/*
 * Draws the instrument panel and top bar from loaded pictures and a TPanelAircraft snapshot.
 * LoadPanelImages fills TPanelImages through a table that pairs each file path with a member
 * pointer; PanelImageFiles lists the same table. DrawInstrumentPanel first draws the panel
 * backgrounds. With an aircraft it then adds the map marker, throttle, switches, load, ammunition,
 * condition readouts, low-fuel warning and fuel gauge, and last the top bar and the target list.
 * Lamp colours, percentages, mark counts, mark positions and the gauge height come from
 * ConditionLamp, ConditionPercent, Shell23Marks, Shell762Mark and FuelGaugeY. The low-fuel warning
 * keeps its state across frames in the TLowFuelWarning the caller passes in.
 */
#include "mission/instrument_panel.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/mission_clock.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "profile/user.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "ui/markup.h"
#include "ui/required.h"
#include "world/level.h"

namespace {

// One frame of the digit strip; DrawPercent steps by the width, and LoadPanelImages cuts the strip
// with both sizes.
constexpr int kDigitWidth = 8, kDigitHeight = 12;
// Top of the target list; each later target starts where the previous one's wrapped text ended.
constexpr int kTargetsTop = 670;
constexpr int kTargetTextX = 325, kTargetMarkX = 308, kTargetTextWidth = 212;
constexpr int kTopBarY = 7;
// Text numbers shown instead of the description for without-loss and second-airfield targets.
constexpr int kWithoutLossText = 31, kSecondAirfieldText = 32;
// Marks that fit left of the screen's right edge: bombs every 22 pixels from
// x 768, 23 mm marks every 4 from 921, 7.62 mm marks in two rows (45 from
// 877, then every 3 from 857).
constexpr int kBombMarksRoom = (kScreenWidth - 768) / 22 + 1;
// On a screen 1024 pixels wide this gives (1024 - 921) / 4 + 1 = 26 marks of 23 mm.
constexpr int kShell23MarksRoom = (kScreenWidth - 921) / 4 + 1;
constexpr int kShell762MarksRoom = 45 + (kScreenWidth - 857) / 3 + 1;

// Skips pictures that are not loaded, so a null ImagePtr draws nothing.
void Draw(const ImagePtr& image, float x, float y, int frame = 0) {
  if (image) DrawImage(*image, x, y, frame);
}

// Each decimal digit is drawn as a frame of the digit strip, then the percent sign follows: 75
// draws frames 7 and 5 at x and x + 8, and the sign at x + 16.
void DrawPercent(const TPanelImages& images, int percent, float x, float y) {
  for (char c : std::to_string(percent)) {
    Draw(images.digitImages, x, y, c - '0');
    x += kDigitWidth;
  }
  Draw(images.percentImage, x, y);
}

void DrawReadout(const TPanelImages& images, float value, float full, const ImagePtr& red, const ImagePtr& yellow,
                 float lampX, float lampY, float digitsX, float digitsY) {
  // Only red or yellow draws a lamp; the percentage digits are drawn in every case.
  const TLamp lamp = ConditionLamp(value, full);
  if (lamp == TLamp::kRed) Draw(red, lampX, lampY);
  if (lamp == TLamp::kYellow) Draw(yellow, lampX, lampY);
  DrawPercent(images, ConditionPercent(value, full), digitsX, digitsY);
}

void DrawAircraft(const TPanelImages& im, const TPanelAircraft& a, float scrollX) {
  // The marker's handle sits at its horizontal middle (set at load), so it centres on the map x
  // computed from a.x - scrollX.
  Draw(im.mapMarkerImage, MapMarkerX(a.x - scrollX), 3);
  // Any throttle other than 0 or 1 shows the high lever.
  switch (a.throttle) {
    case 0:
      Draw(im.throttleLowImage, 665, 728);
      break;
    case 1:
      Draw(im.throttleNormalImage, 665, 697);
      break;
    default:
      Draw(im.throttleHighImage, 665, 654);
      break;
  }
  // The engine switch is up while the engine runs; the gear switch is down while the gear is down,
  // so each picture means something different per switch.
  Draw(a.engineRunning ? im.switchUpImage : im.switchDownImage, 622, 713);
  Draw(a.gearDown ? im.switchDownImage : im.switchUpImage, 622, 667);
  // A load beyond the panel's room (a damaged level's) shows as full.
  for (int n = std::min(a.bombs, kBombMarksRoom); n >= 1; --n)
    Draw(im.bombImage, static_cast<float>(768 + 22 * (n - 1)), 681);
  // 23 mm rounds become marks through Shell23Marks, and 7.62 mm rounds map one to one; both are
  // capped at the room the screen has.
  const int marks23 = std::min(Shell23Marks(a.rounds23), kShell23MarksRoom);
  for (int i = 1; i <= marks23; ++i) Draw(im.shell23Image, static_cast<float>(921 + 4 * (i - 1)), 657);
  for (int i = 1; i <= std::min(a.rounds762, kShell762MarksRoom); ++i) {
    const TPanelPoint at = Shell762Mark(i);
    Draw(im.shell762Image, at.x, at.y);
  }
  // Hull and both engines: lamp position, then digit position. Both engines are measured against
  // the same engineFull.
  DrawReadout(im, a.hull, a.hullFull, im.hullRedImage, im.hullYellowImage, 11, 655, 68, 680);
  DrawReadout(im, a.engine1, a.engineFull, im.engine1RedImage, im.engine1YellowImage, 28, 687, 38, 750);
  DrawReadout(im, a.engine2, a.engineFull, im.engine2RedImage, im.engine2YellowImage, 120, 705, 217, 750);
}

bool UpdateLowFuel(const TPanelImages& im, const TPanelAircraft& a, float scrollX, TLowFuelWarning& warning) {
  // a.x is a screen position and homeAirfieldX a world x, so scrollX is added to the airfield to
  // compare them in the same frame.
  const float distance = std::abs(a.x - (a.homeAirfieldX + scrollX));
  const float speed = std::sqrt(a.vx * a.vx + a.vy * a.vy);
  // TLowFuelWarning turns the LowFuel verdict and the mission time into whether the warning shows
  // now; when it does not, nothing is played or drawn.
  if (!warning.Update(LowFuel(distance, speed, a.fuel, a.fuelPerStep), missionTime)) return false;
  const TUserOptions* options = CurrentUserOptions();
  // Played on each frame the warning shows, at the player's sound volume, or 100 without a player.
  TSoundFx::Play("LOW_FUEL_WARNING", options ? options->soundVolume : 100, 512, 1.0f, -1, 0, true);
  Draw(im.lowFuelImage, 549, 650);
  return true;
}

void DrawTopBar(const std::string& dateText) {
  DrawMarkup(dateText, 5, kTopBarY, 0, kAlignLeft, 0);
  // Without a player only the date is drawn.
  if (!currentUser) return;
  const TCampaignCounters& c = currentUser->liveCounters;
  DrawMarkup(std::to_string(currentUser->planesInMission), 162, kTopBarY, 0, kAlignCenter, 0);
  // Each counter has its own x on the bar, left-aligned; planes in the mission are centred at x
  // 162.
  const struct {
    int value, x;
  } counters[] = {
      {c.vehiclesDestroyed, 242}, {c.aircraftDestroyed, 314}, {c.soldiersKilled, 378}, {c.buildingsDestroyed, 454},
      {c.targetsAchieved, 513},   {c.targetsFailed, 563},     {c.sorties, 636}};
  for (const auto& counter : counters) DrawMarkup(std::to_string(counter.value), counter.x, kTopBarY, 0, kAlignLeft, 0);
}

void DrawTargets(const TPanelImages& im, const TLevel& level) {
  SetColor(255, 255, 255);
  int y = kTargetsTop;
  for (const TTarget& t : level.targets) {
    // State 1 draws the done mark and 2 the failed mark; other states draw no mark.
    if (t.state == 1) Draw(im.doneImage, kTargetMarkX, static_cast<float>(y));
    if (t.state == 2) Draw(im.failedImage, kTargetMarkX, static_cast<float>(y));
    const std::string& text = t.kind == kTargetWithoutLoss      ? texts[kWithoutLossText]
                              : t.kind == kTargetSecondAirfield ? texts[kSecondAirfieldText]
                                                                : t.description;
    // DrawMarkup returns the y below the wrapped text, and that y becomes the next target's top.
    y = DrawMarkup(text, kTargetTextX, y, 1, kAlignWrap, kTargetTextWidth);
  }
}

}  // namespace

namespace {

// Pairs a path with a pointer to the TPanelImages member it fills, so loading and listing read one
// table.
struct TPanelImageFile {
  const char* path;
  ImagePtr TPanelImages::*image;
};

// Every panel picture but the digit strip, which is cut into frames.
constexpr TPanelImageFile kPanelImageFiles[] = {
    {"ui/pannel/Dam.png", &TPanelImages::damageImage},
    {"ui/pannel/weapon.png", &TPanelImages::weaponImage},
    {"ui/pannel/obj.png", &TPanelImages::objectivesImage},
    {"ui/pannel/prib.png", &TPanelImages::instrumentsImage},
    {"ui/pannel/map.png", &TPanelImages::mapImage},
    {"ui/pannel/topbar.png", &TPanelImages::topBarImage},
    {"ui/pannel/mapsl.png", &TPanelImages::mapMarkerImage},
    {"ui/pannel/fuel.png", &TPanelImages::fuelImage},
    {"ui/pannel/fuel2.png", &TPanelImages::lowFuelImage},
    {"ui/pannel/ThrLow.png", &TPanelImages::throttleLowImage},
    {"ui/pannel/ThrNor.png", &TPanelImages::throttleNormalImage},
    {"ui/pannel/ThrHi.png", &TPanelImages::throttleHighImage},
    {"ui/pannel/swdn.png", &TPanelImages::switchDownImage},
    {"ui/pannel/swup.png", &TPanelImages::switchUpImage},
    {"ui/pannel/fab100.png", &TPanelImages::bombImage},
    {"ui/pannel/23mm.png", &TPanelImages::shell23Image},
    {"ui/pannel/762mm.png", &TPanelImages::shell762Image},
    {"ui\\pannel\\Conr.png", &TPanelImages::hullRedImage},
    {"ui\\pannel\\Cony.png", &TPanelImages::hullYellowImage},
    {"ui\\pannel\\Eng1r.png", &TPanelImages::engine1RedImage},
    {"ui\\pannel\\Eng1y.png", &TPanelImages::engine1YellowImage},
    {"ui\\pannel\\Eng2r.png", &TPanelImages::engine2RedImage},
    {"ui\\pannel\\Eng2y.png", &TPanelImages::engine2YellowImage},
    {"ui\\pannel\\no.png", &TPanelImages::failedImage},
    {"ui\\pannel\\yes.png", &TPanelImages::doneImage},
    {"ui\\pannel\\num1.png", &TPanelImages::percentImage},
};
// The digit strip is loaded apart from the table, as an animation of ten frames.
constexpr const char* kDigitsFile = "ui\\pannel\\num.png";

}  // namespace

std::vector<std::string> PanelImageFiles() {
  std::vector<std::string> files;
  for (const TPanelImageFile& f : kPanelImageFiles) files.push_back(f.path);
  return files;
}

std::string PanelDigitsFile() { return kDigitsFile; }

TPanelImages LoadPanelImages() {
  TPanelImages im;
  for (const TPanelImageFile& f : kPanelImageFiles) im.*f.image = RequireImage(ResourcePrefix + f.path);
  // The map marker's handle moves to its horizontal middle, so DrawAircraft can centre it on the
  // aircraft's map x.
  SetImageHandle(*im.mapMarkerImage, static_cast<float>(ImageWidth(*im.mapMarkerImage) / 2), 0);
  // Ten 8 x 12 frames, indexed by digit value in DrawPercent.
  im.digitImages = RequireAnimImage(ResourcePrefix + kDigitsFile, kDigitWidth, kDigitHeight, 0, 10);
  return im;
}

bool DrawInstrumentPanel(const TPanelImages& im, const TPanelAircraft* aircraft, const TLevel& level,
                         const std::string& dateText, TLowFuelWarning& lowFuel) {
  SetColor(255, 255, 255);
  // Backgrounds come first, so every mark, readout and text is drawn over them.
  Draw(im.damageImage, 0, 650);
  Draw(im.objectivesImage, 298, 650);
  Draw(im.instrumentsImage, 549, 650);
  Draw(im.weaponImage, 727, 650);
  Draw(im.topBarImage, 0, 0);
  Draw(im.mapImage, 664, 0);
  bool warning = false;
  // Without an aircraft the result stays false, and no aircraft part, fuel gauge included, is
  // drawn.
  if (aircraft) {
    DrawAircraft(im, *aircraft, level.scrollX);
    warning = UpdateLowFuel(im, *aircraft, level.scrollX, lowFuel);
    Draw(im.fuelImage, 562, FuelGaugeY(aircraft->fuel));
  }
  DrawTopBar(dateText);
  DrawTargets(im, level);
  return warning;
}

void DrawAimMarker(float ax, float ay, bool hasAircraft) {
  const TUserOptions* options = CurrentUserOptions();
  const int controlMode = options ? options->controlMode : 0;
  const int aimMarker = options ? options->aimMarker : 0;
  // Only control mode 0 draws an aim marker or cursor; without a player both options count as 0.
  if (controlMode != 0) return;
  // The dots between aircraft and mouse need a nonzero aimMarker, an aircraft and the dot picture;
  // the target cursor needs only its picture.
  if (aimMarker != 0 && hasAircraft && dotCursorImage)
    for (const TPanelPoint& dot : AimDots(aimMarker, ax, ay, mouseX, mouseY)) DrawImage(*dotCursorImage, dot.x, dot.y);
  if (targetCursorImage) DrawImage(*targetCursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
}
