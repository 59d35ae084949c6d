// Aircraft definitions of both sides.
#include "aircraft.h"
#include "catalogue.h"

namespace {

struct TAirSpec {
  const char* name;
  const char* caption;
  const char* role;
  int side;
  int maxHealth;
  int speed;  // px/s
  float firepower;
  int fireInterval;
  int maxRange;
  int spread;
};

// Builds a unit entry with kind 4, a fixed engine loop sound and a zero minimum range, and copies
// every other number straight from the spec. The frame ranges in the sequences follow the frame
// order of DrawAircraftStrip: frames 0 to 39 are the yaw sweep, with 0 to 19 turning one way and
// 20 to 39 the other, and 40 to 68 are the spin.
TUnitEntry AirEntry(const TAirSpec& spec) {
  TUnitEntry e;
  e.name = spec.name;
  e.def.kind = 4;
  e.def.caption = spec.caption;
  e.def.side = static_cast<uint8_t>(spec.side);
  e.def.soundName = "AIRPLANE_LOOP";
  e.def.flags = kDefHittable | kDefSolid;
  e.def.maxHealth = spec.maxHealth;
  e.def.speed = spec.speed;
  e.def.firepower = spec.firepower;
  e.def.fireInterval = spec.fireInterval;
  e.def.minRange = 0;
  e.def.maxRange = spec.maxRange;
  e.def.spread = spec.spread;
  // The strip has no STAND_BY or DAMAGED frames: turns pick frames by
  // number, and a wreck keeps its last frame.
  e.def.sequences = {{"FLY", 0, 0}, {"TURN_RIGHT", 0, 19}, {"TURN_LEFT", 20, 39}, {"SPIN", 40, 68}};
  // The draw callback runs after this function returns. So role and side are copied into it by
  // value rather than reaching back into spec, which refers to an element of the caller's local
  // table.
  std::string role = spec.role;
  int side = spec.side;
  // Each call builds a fresh model for the requested season, renders the whole strip to path, and
  // reports kAirFrames frames along with the gun positions as the unit's fire points.
  e.draw = [role, side](const std::string& root, const std::string& path, bool winter) {
    TAirPicture picture = DrawAircraftStrip(BuildAircraft(role, side, winter), root, path);
    TDrawnStrip strip;
    strip.frameWidth = picture.frameWidth;
    strip.frameHeight = picture.frameHeight;
    strip.frameCount = kAirFrames;
    strip.points = picture.firePoints;
    return strip;
  };
  return e;
}

}  // namespace

// Appends one entry per row of the table below: four types for side 1 and then the same four roles
// for side 0. Role strings must match those tested in BuildAircraft, which treats any other string
// as a transport.
void AddAircraft(std::vector<TUnitEntry>& out) {
  const TAirSpec specs[] = {
      {"gfighter", "Enemy fighter", "fighter", 1, 160, 170, 6, 120, 420, 6},
      {"gdivebomber", "Enemy dive bomber", "divebomber", 1, 260, 130, 4, 200, 360, 8},
      {"gbomber", "Enemy bomber", "bomber", 1, 320, 110, 4, 180, 360, 10},
      {"gtransport", "Enemy transport", "transport", 1, 420, 95, 3, 260, 360, 12},
      {"rfighter", "Soviet fighter", "fighter", 0, 160, 170, 6, 120, 420, 6},
      {"rdivebomber", "Soviet attack aircraft", "divebomber", 0, 300, 130, 5, 200, 360, 8},
      {"rbomber", "Soviet bomber", "bomber", 0, 300, 115, 4, 180, 360, 10},
      {"rtransport", "Soviet transport", "transport", 0, 400, 100, 3, 260, 360, 12},
  };
  for (const TAirSpec& spec : specs) out.push_back(AirEntry(spec));
}
