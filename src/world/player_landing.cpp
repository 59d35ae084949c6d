// Where the player's aircraft meets the ground: the airfields it leaves and
// lands on, the ground, water and obstacle contact, the crash and the
// placement on an airfield.
#include <algorithm>
#include <cmath>

#include "base/user_options.h"
#include "gfx/collision.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/sound_fx.h"
#include "world/aircraft_load.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/mission_targets.h"
#include "world/player_plane.h"
#include "world/timed_actions.h"
#include "world/unit_def_writer.h"

namespace {

// The collision layer passed to CollideImage when testing the aircraft's silhouette against the
// ground.
constexpr int kGroundLayer = 1;

// An airfield is a building unit whose definition has subKind 1.
bool IsAirfield(const TUnit& u) { return u.def && u.def->kind == kKindBuilding && u.def->subKind == 1; }

// Full volume, 100, when there are no user options.
int SoundVolume() {
  const TUserOptions* options = CurrentUserOptions();
  return options ? options->soundVolume : 100;
}

// Some airfield (of any side) whose picture spans the screen x `sx`.
bool AirfieldUnder(const TLevel& level, double sx) {
  // The unit's world x plus the scroll gives its screen x, which is compared with sx against half
  // the picture's frame width.
  for (const TUnitPtr& u : level.units) {
    if (!IsAirfield(*u)) continue;
    if (std::fabs(sx - (u->x + level.scrollX)) < u->FrameWidth() / 2.0) return true;
  }
  return false;
}

// Hull minus 50 times the squared velocity. Hull 1000 with vx 3 and vy 1 gives 500, and the result
// can fall below 1, which makes Update call Crash.
int ImpactDamage(const TPlayerPlane& p) { return static_cast<int>(p.hull - (p.vx * p.vx + p.vy * p.vy) * 50); }

// Ground-layer contact of the aircraft's silhouette at its current pitch.
bool BodyTouchesGround(const TPlayerPlane& p, int frame) {
  if (!p.maskImage) return false;
  // The rotation stays set after this returns, and Update resets it at the end of the step.
  SetRotation(p.angle);
  const bool hit = !CollideImage(*p.maskImage, static_cast<float>(p.planeX), static_cast<float>(p.planeY), frame,
                                 kGroundLayer, 0, nullptr)
                        .empty();
  return hit;
}

// Radius that holds an image frame however it is turned about its handle.
double ReachOf(const TImage& image) {
  // A 64x20 picture with handle (20, 10) gives w 44 and h 10, so the reach is about 45.1.
  const double w = std::max<double>(image.handleX, image.width - image.handleX);
  const double h = std::max<double>(image.handleY, image.height - image.handleY);
  return std::hypot(w, h);
}

}  // namespace

// --- airfields --------------------------------------------------------------

void TPlayerPlane::UpdateAirfields() {
  // Only intact airfields not of side 1 count, and `n` numbers them in list order, so landing on
  // the second of them reports the second-airfield target. In arcade mode, the aircraft flies
  // nearly level (within 15 degrees) 36 to 72 px above a field and 200 to 266 px ahead of it in
  // its flight direction. That starts the automatic landing, state 10.
  if (!level) return;
  const float scroll = level->scrollX;
  const bool arcade = currentUser && currentUser->arcade;
  int n = 0;
  for (size_t i = 0; i < level->units.size(); ++i) {
    TUnit& u = *level->units[i];
    if (!IsAirfield(u) || u.def->side == 1 || u.health <= 0) continue;
    ++n;
    const double ux = u.x + scroll;
    if (arcade && autoSequence == 0 && std::fabs(angle) <= 15 && u.y - 72 < planeY && planeY < u.y - 36) {
      const bool window =
          dir == 0 ? (ux - 266 < planeX && planeX < ux - 200) : (ux + 200 < planeX && planeX < ux + 266);
      if (window) autoSequence = 10;
    }
    const double half = u.FrameWidth() / 2.0;
    // The aircraft is off this field when it is beyond half the frame width or at least 32 px
    // above it. The first time that happens over the home field, the sortie begins and is counted
    // once.
    if (std::fabs(planeX - ux) > half || u.y - planeY >= 32) {
      if (&u == homeAirfield && !sortieStarted) {
        sortieStarted = 1;
        if (currentUser) currentUser->liveCounters.sorties += 1;
      }
      continue;
    }
    // It counts as a landing only after the sortie began, with both wheels down, speed below 0.5
    // and the engine off.
    if (!(sortieStarted && BothWheelsDown() && speed < 0.5 && !engineOn)) continue;
    // Landed on u.
    if (n == 2) ReportLanding();
    if (currentUser) {
      const TAircraftSpec& spec = PlaneSpec();
      // Damage is a percentage of the full hull plus both engines. With HPP 1000 and HPE 200 the
      // whole is 1400, and hull 700 with engines 200 and 100 gives about 28.6.
      const int whole = spec.HPP + 2 * spec.HPE;
      const float damage =
          whole > 0 ? 100.0f - static_cast<float>(hull + leftEngine + rightEngine) * 100.0f / whole : 0;
      TFlightRecord& flight = currentUser->flight;
      flight.damageSamples += 1;
      flight.maxDamage = std::max(flight.maxDamage, damage);
      flight.damageSum += damage;
    }
    // The first matching airfield ends the search, since PlaceAtAirfield resets the aircraft.
    PlaceAtAirfield(*this, &u, true);
    return;
  }
}

// --- contact ------------------------------------------------------------------

int TPlayerPlane::SolidUnitTest() {
  // Each solid unit whose picture overlaps the aircraft's mask is handled, not just the first. The
  // result is kCrashSolidUnit if any was hit and kCrashInAir otherwise.
  if (!maskImage || !level) return kCrashInAir;
  int kind = kCrashInAir;
  const double reach = ReachOf(*maskImage);
  for (size_t i = 0; i < level->units.size(); ++i) {
    TUnitPtr keep = level->units[i];
    TUnit& u = *keep;
    if (!u.def || !(u.def->flags & kDefSolid) || !u.def->pictures.image) continue;
    const TImage& picture = *u.def->pictures.image;
    const double ux = u.x + level->scrollX;
    // Farther apart than both pictures reach: they cannot touch.
    if (std::hypot(ux - planeX, u.y - planeY) > reach + ReachOf(picture)) continue;
    if (!ImagesCollide(picture, static_cast<float>(ux), static_cast<float>(u.y), static_cast<int>(u.frame), u.angle,
                       static_cast<float>(u.dir), 1, *maskImage, static_cast<float>(planeX), static_cast<float>(planeY),
                       0, angle, 1, 1))
      continue;
    // A loose object is knocked over with the aircraft's vx as its tilt rate, and the aircraft
    // only loses 5% speed and takes impact damage. Any other solid unit loses 200 health and
    // empties the hull, so the aircraft crashes.
    if (u.def->kind == kKindLooseObject) {
      u.vx = vx;
      u.alive = 2;
      speed *= 0.95;
      hull = ImpactDamage(*this);
    } else {
      u.health -= 200;
      // A ram is counted only when the unit's health lands exactly on 0, the unit is of side 1
      // with kind above 1, and the aircraft is not already spinning.
      if (u.health == 0 && !goingDown && u.def->side == 1 && u.def->kind > 1 && currentUser)
        currentUser->flight.rams += 1;
      speed *= 0.95;
      hull = 0;
    }
    kind = kCrashSolidUnit;
  }
  return kind;
}

// With the gear down, touching with the body and no wheel, or sinking below the terrain, crashes
// unless an airfield is below. On wheels, up to speed 3.5 only airfield ground is safe, and above
// 3.5 impact damage applies even on a field. With the gear up, any body contact means impact
// damage, and below the water line the result is a water crash.
int TPlayerPlane::GroundContact() {
  if (!level) return kCrashInAir;
  int kind = kCrashInAir;
  if (gearDown && !goingDown) {
    wheels.Settle(*level, 1, angle, planeX, planeY, false);
    y = planeY;
    // The mask frame depends on the direction: frame 1 for dir 0 and frame 0 for dir 1.
    const bool body = BodyTouchesGround(*this, 1 - dir);
    const bool noWheel = !AnyWheelDown();
    if ((body && noWheel) || planeY > HeightAt(*level, static_cast<int>(WorldX()))) {
      if (!AirfieldUnder(*level, planeX)) {
        hull = 0;
        kind = kCrashGround;
      }
    } else if (noWheel) {
      kind = SolidUnitTest();
    } else if (speed <= 3.5) {
      if (!AirfieldUnder(*level, planeX)) {
        hull = 0;
        kind = kCrashGround;
      }
    } else {
      hull = ImpactDamage(*this);
      kind = kCrashGround;
    }
    return kind;
  }
  if (BodyTouchesGround(*this, 1 - dir)) {
    hull = ImpactDamage(*this);
    kind = kCrashGround;
  } else if (planeY <= kPlayfieldBottom - level->waterLevel) {
    kind = SolidUnitTest();
  } else {
    hull = ImpactDamage(*this);
    kind = kCrashWater;
  }
  return kind;
}

// --- crash ----------------------------------------------------------------------

void TPlayerPlane::Crash(int kind) {
  // The engines and sound stop for every kind of crash. An air or solid-unit crash leaves a flying
  // wreck with hull 1, so the next step does not crash it again until it meets the ground or
  // water. A ground or water crash kills the aircraft, places effects, uses up one aircraft of the
  // mission and schedules PLANE_DEAD.
  leftEngine = rightEngine = 0;
  hull = 0;
  TSoundFx::StopChannel(engineChannel);
  TSoundFx::StopChannel(fireChannel);
  fireSoundOn = 0;
  engineOn = 0;
  targetThrust = 0;
  throttle = 0;
  if (kind == kCrashInAir || kind == kCrashSolidUnit) {
    hull = 1;  // the wreck can still hit the ground
    if (!goingDown) {
      goingDown = 1;
      animFrame = 0;
      gearDown = 0;
      // The spin animation runs up to 60 s, and its handler sets animFrame from the step value.
      Schedule("PIKE", 60000, 0, nullptr, true);
    }
    if (kind == kCrashInAir) {
      // An aircraft losing control in the air keeps at least speed 0.5.
      speed = std::max(speed, 0.5);
      autoSequence = 0;
    }
    return;
  }
  alive = 0;
  // The wreck is moved 20 px along its heading and 3 px further down before the effects are
  // placed.
  planeX += 20 * CosDeg(heading);
  planeY += 3 + 20 * SinDeg(heading);
  y = planeY;
  vx = vy = 0;
  photoMode = 0;
  const float scroll = ScrollX();
  // A burning wreck is placed only for a ground crash, not for water.
  if (kind == kCrashGround && createBurningWreck)
    createBurningWreck(static_cast<float>(planeX - scroll), static_cast<float>(planeY));
  TSoundFx::Play("BOMB_GROUND_HIT", SoundVolume(), static_cast<float>(planeX));
  // The explosion stands in the world: its x is the world x at the crash.
  if (createExplosion)
    createExplosion(static_cast<float>(planeX - scroll), static_cast<float>(planeY), 1500, 17,
                    kind == kCrashGround ? kExplosionFire : kExplosionWater);
  if (currentUser) currentUser->planesInMission -= 1;
  fuel = 0;
  bombs = ammo23 = ammo762 = crates = 0;
  hasCamera = 0;
  goingDown = 0;
  // Five seconds later the PLANE_DEAD handler either places a new aircraft or ends the mission as
  // failed.
  Schedule("PLANE_DEAD", 5000, 0, nullptr, true);
  Cancel("PIKE", nullptr);
  ReportCrash();
}

// --- placement ------------------------------------------------------------------

bool SkipsHangar(const THangarSettings& stock) {
  // The hangar is skipped when the level says so on start and the aircraft was either placed at
  // the start, or placed by a landing in a level that also skips the hangar on landing.
  return stock.noHangarOnStart && (!placedByLanding || stock.noHangarOnLand);
}

// Without a given airfield, the first airfield of any side is used. The aircraft always ends 150
// px from the field toward the level's middle. For example, a field at x 2000 gives scroll -1338
// and screen x 512, which is world 1850, facing dir 0. A field at 4000 gives scroll -3638 and
// world 4150, facing dir 1.
void PlaceAtAirfield(TPlayerPlane& p, TUnit* u, bool landed) {
  TLevel* level = p.level;
  if (!u && level) {
    for (const TUnitPtr& unit : level->units) {
      if (IsAirfield(*unit)) {
        u = unit.get();
        break;
      }
    }
  }
  // A level without an airfield: the aircraft stays where it is.
  if (!u || !level) return;
  // UpdateAirfields compares against this to count the sortie when the aircraft leaves this field.
  homeAirfield = u;
  float scroll;
  // Far right fields pin the scroll at its limit, -5119, so the aircraft is not centred on screen.
  if (u->x > 5482) {
    scroll = -5119;
    p.planeX = 150 + scroll + u->x;
    p.dir = 1;
    p.angle = 12;
  } else if (u->x > 662) {
    p.planeX = 512;
    if (u->x <= 3072) {
      scroll = static_cast<float>(-(u->x - 150 - 512));
      p.dir = 0;
      p.angle = -12;
    } else {
      scroll = static_cast<float>(-(150 + u->x - 512));
      p.dir = 1;
      p.angle = 12;
    }
  } else {
    scroll = 0;
    p.planeX = u->x - 150;
    p.dir = 0;
    p.angle = -12;
  }
  level->scrollX = scroll;
  // The aircraft stands 7 px above the field's y.
  p.planeY = u->y - 7;
  p.y = p.planeY;
  p.x = p.planeX - scroll;
  // The wheel points are mirrored to match the facing.
  if (p.dir == 1)
    p.wheels.SetupPoints(-11, 11, 19, 4);
  else
    p.wheels.SetupPoints(-19, 4, 11, 11);
  // A turn that was under way is dropped with its state.
  Cancel("RAZVOROT", nullptr);
  p.turning = 0;
  p.turnFrame = 0;
  p.turnScale = 1;
  p.gearDown = 1;
  p.alive = 1;
  const TAircraftSpec& spec = PlaneSpec();
  p.hull = spec.HPP;
  p.leftEngine = p.rightEngine = spec.HPE;
  p.engineOn = 0;
  p.targetThrust = 0;
  p.speed = 0;
  p.vx = p.vy = 0;
  p.lift = 0;
  p.fireSoundOn = 0;
  p.goingDown = 0;
  p.autoSequence = 0;
  p.gearFrame = 0;
  p.sortieStarted = 0;
  if (p.smoke && removeUnitSmoke) removeUnitSmoke(p);
  p.smoke = nullptr;
  const THangarSettings& stock = level->hangar;
  // Without a hangar on start, the level's stock is loaded straight away.
  if (stock.noHangarOnStart) LoadLevelStock(p, stock);
  FlushKeys();
  hangarShown = false;
  // SkipsHangar reads this to tell a placement after a landing from one at the start.
  placedByLanding = landed;
  TSoundFx::StopChannel(fireChannel);
  TSoundFx::StopChannel(engineChannel);
}

// Each part of the load no more than the hangar could put aboard: a full
// tank, the bomb places and the box places of the aircraft's table.
void LoadLevelStock(TPlayerPlane& p, const THangarSettings& stock) {
  const TAircraftSpec& spec = PlaneSpec();
  // Each stock value is clamped, so a negative value gives 0 and a value over the aircraft's
  // capacity gives the capacity.
  p.fuel = static_cast<float>(std::clamp(stock.fuelCells, 0, kMaxFuelCells));
  p.bombs = std::clamp(stock.bombs, 0, static_cast<int>(spec.WB));
  // Boxes are clamped to the spec's places first, then turned into rounds.
  p.ammo23 = std::clamp(stock.boxes23mm, 0, static_cast<int>(spec.WG23)) * kRounds23PerBox;
  p.ammo762 = std::clamp(stock.boxes762mm, 0, static_cast<int>(spec.WG762)) * kRounds762PerBox;
  // Only the low 8 bits of reconDevices are kept.
  p.hasCamera = static_cast<uint8_t>(stock.reconDevices & 0xFF);
}
