#pragma once
// The instrument panel's arithmetic: where its marks go and what its lamps
// and warnings show, apart from the drawing so it can be checked alone.
#include <cstdint>
#include <vector>

// The condition lamp of a hull or engine: red at a quarter of full strength
// or less, yellow up to 60 %, none above.
enum class TLamp { kNone, kYellow, kRed };
TLamp ConditionLamp(float value, float full);
// The rounded percentage of full strength shown beside the lamp.
int ConditionPercent(float value, float full);

// 23 mm rounds are shown as one mark per 45/23 rounds.
int Shell23Marks(int rounds);

// Top-left corner of the i-th 7.62 mm mark (i from 1): 45 in the lower row,
// the rest in a second row above it.
struct TPanelPoint {
  float x = 0;
  float y = 0;
  friend bool operator==(const TPanelPoint&, const TPanelPoint&) = default;
};
TPanelPoint Shell762Mark(int i);

// Low fuel: the flight home takes longer than the fuel lasts. Compared as
// products so that a standing aircraft or an engine using nothing stays
// defined: standing away from home with the engine consuming holds, using
// no fuel never does.
bool LowFuel(float distanceHome, float speed, float fuel, float fuelPerStep);

// The low-fuel warning waits one second of mission time after the
// condition begins and stops as soon as it ends.
struct TLowFuelWarning {
  uint32_t lowFuelSince = 0;  // mission time the condition began, 0 when it does not hold
  // True when the warning shows in this frame.
  bool Update(bool lowFuel, uint32_t missionTime);
};

// y of the fuel gauge pointer for `fuel` units (a full tank is 20).
float FuelGaugeY(float fuel);
// x of the aircraft marker on the 360-pixel overview map.
float MapMarkerX(float worldX);

// The dots of the aiming line from the aircraft at (ax, ay) to the cursor.
// Style 2 leaves out the dots within 30 pixels of the aircraft on both axes;
// the other styles draw dots every 15 pixels from the third on.
std::vector<TPanelPoint> AimDots(int style, float ax, float ay, int mouseX, int mouseY);
