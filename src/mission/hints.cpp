/*
 * Picks and shows the training hint for the current screen. CurrentHintState copies the player's
 * stage and modes, the mission time, the aircraft's engine, throttle, gear and height, and the
 * level's scroll and target state into a THintState. HintText sends that state by context to one
 * of three tables, and each returns a text number or 0 for none. ShowHint looks the text up. On
 * the map and in the hangar it shows the text as a centred message box, and in flight as a pulsing
 * line with a shadow.
 */
#include "mission/hints.h"

#include <cstdlib>

#include "base/mission_clock.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "mission/mission_run.h"
#include "profile/user.h"
#include "res/texts.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "world/level.h"
#include "world/player_plane.h"

namespace {

int CampaignMapHint(const THintState& s) {
  // On stage 1 the text depends on hardcore mode; stage 2 has a map hint only in hardcore mode.
  if (s.stage == 1) return s.hardcore ? 90 : 89;
  if (s.stage == 2 && s.hardcore) return 112;
  return 0;
}

int HangarHint(const THintState& s) {
  // On stage 1, once every target that can be decided is decided, this text wins at any time;
  // otherwise a hangar hint shows only in the first second of mission time.
  if (s.stage == 1 && s.targetsDecided) return 96;
  if (s.missionTime >= 1000) return 0;
  switch (s.stage) {
    case 1:
      return 91;
    case 2:
      return 113;
    case 4:
      return 116;
    case 6:
      return 118;
    case 7:
      return 119;
    default:
      return 0;
  }
}

int FlightHint(const THintState& s) {
  const uint32_t t = s.missionTime;
  // Both bounds are excluded, so t of 0 or exactly on a bound such as 7000 gives no text at that
  // moment.
  auto between = [t](uint32_t from, uint32_t to) { return t > from && t < to; };
  switch (s.stage) {
    case 1:
      if (s.arcade) {
        if (between(0, 7000)) return 92;
        if (between(7000, 15000)) return 93;
        if (between(15000, 25000)) return 94;
        if (between(25000, 35000)) return 122;
        if (between(35000, 300000)) return 95;
        return 0;
      }
      // Full control checks the steps in order and shows the first one not yet met: for example,
      // engine off with throttle 0 gives 97, not 108.
      if (!s.engineOn) return 97;
      if (s.throttle == 0) return 108;
      if (s.gearDown && s.planeY < 350) return 109;
      if (s.throttle == 2 && t > 10000) return 110;
      // Near the start of the level, with scrollX within 3072 of 0 either way, this last hint
      // stays up.
      if (std::abs(s.scrollX) < 3072) return 111;
      return 0;
    case 2:
      if (between(0, 5000)) return 114;
      if (between(5000, 10000)) return 115;
      return 0;
    case 4:
      return between(0, 10000) ? 117 : 0;
    case 6:
      return between(0, 10000) ? 120 : 0;
    case 7:
      return between(0, 10000) ? 121 : 0;
    default:
      return 0;
  }
}

bool EveryTargetDecided(const TLevel& level) {
  for (const TTarget& t : level.targets)
    if (t.kind != kTargetNone && t.kind != kTargetWithoutLoss && t.state != 1 && t.state != 2) return false;
  return true;
}

}  // namespace

int HintText(const std::string& context, const THintState& state) {
  if (context == "campaing") return CampaignMapHint(state);
  if (context == "hangar") return HangarHint(state);
  if (context.empty()) return FlightHint(state);
  // Any other context gives no hint.
  return 0;
}

THintState CurrentHintState() {
  THintState s;
  // Without a player every field keeps its default, so stage 0 reaches the default case in each
  // table and gives no hint.
  if (!currentUser) return s;
  s.stage = currentUser->mission;
  s.arcade = currentUser->arcade != 0;
  s.hardcore = currentUser->hardcore != 0;
  s.missionTime = missionTime;
  // Without a plane or a level, their fields keep the defaults from THintState.
  if (const TPlayerPlane* plane = ThePlayerPlane()) {
    s.engineOn = plane->engineOn != 0;
    s.throttle = plane->throttle;
    s.gearDown = plane->gearDown != 0;
    s.planeY = plane->planeY;
  }
  if (currentMission && currentMission->level) {
    s.scrollX = currentMission->level->scrollX;
    s.targetsDecided = EveryTargetDecided(*currentMission->level);
  }
  return s;
}

void ShowHint(const std::string& context) {
  const THintState state = CurrentHintState();
  const int text = HintText(context, state);
  if (text == 0) return;
  const std::string& hint = texts[static_cast<size_t>(text)];
  if (!context.empty()) {
    // The map box on stage 1 is 350 high; every other box is 200.
    const int height = context == "campaing" && state.stage == 1 ? 350 : 200;
    MessageBox(0, 0, 560, height, hint, kBoxOneButton | kBoxCentreX | kBoxCentreY);
    return;
  }
  // Pulsing once a second over the battlefield.
  SetAlpha(0.5f + static_cast<float>(std::abs(static_cast<int>(TimeMs() % 1000) - 500)) / 1000.0f);
  // A black copy one pixel down and right acts as a shadow under the green text.
  SetColor(0, 0, 0);
  DrawMarkupClipped(hint, 312, 225, 0, 400, 200);
  SetColor(184, 228, 126);
  DrawMarkupClipped(hint, 311, 224, 0, 400, 200);
  SetAlpha(1);
  SetColor(255, 255, 255);
}
