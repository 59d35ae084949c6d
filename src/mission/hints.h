#pragma once
// Training hints for the first stages of the campaign: boxes on the map
// ("campaing") and in the hangar ("hangar"), and a pulsing line over the
// running mission ("").
#include <cstdint>
#include <string>

// What the in-flight hint depends on.
struct THintState {
  int stage = 0;
  bool arcade = false;
  bool hardcore = false;
  uint32_t missionTime = 0;  // ms
  // The aircraft (full control only).
  bool engineOn = false;
  int throttle = 0;  // 0 low, 1 medium, 2 high
  bool gearDown = false;
  double planeY = 0;
  float scrollX = 0;
  // The hangar: every target that can be decided is decided.
  bool targetsDecided = false;
};

// The text number of the hint for `context`, 0 for none. The stage is the
// player's `mission` in every running mission: a quick mission flies with
// its entry number there, so quick missions 1-8 teach as their stages do.
int HintText(const std::string& context, const THintState& state);

// The current player's state in a mission (or on the map without one).
THintState CurrentHintState();

// Shows the hint of the context: a message box for "campaing" and "hangar",
// the pulsing line for "" (called once per mission frame).
void ShowHint(const std::string& context);
