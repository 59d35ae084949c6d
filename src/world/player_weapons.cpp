// The aircraft's weapons: what the bomb, gun and device keys do in one
// step, and the camera shutter.
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/sound_fx.h"
#include "world/controls.h"
#include "world/damage.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/mission_targets.h"
#include "world/parachute.h"
#include "world/player_plane.h"
#include "world/projectile.h"
#include "world/timed_actions.h"
#include "world/unit_classes.h"
#include "world/unit_def.h"
#include "world/weapon_rules.h"

namespace {

// Bombs and crates share the single bombReloading flag, so any drop blocks both kinds for this
// long.
constexpr int kBombReloadMs = 500;
// TakePhoto ignores a request that comes within this many ms of the last photo, so a held key
// takes at most one photo per second.
constexpr int kPhotoIntervalMs = 1000;
constexpr int kDeviceFadeMs = 1000;
constexpr float kBulletSpeed = 16;
constexpr double kCameraReach = 480;

// Without a logged-in user the default bindings apply.
const TKeyBindings& WeaponKeys() {
  static const TKeyBindings defaults;
  return currentUser ? currentUser->keys : defaults;
}

// Plays at full volume (100) when no user options exist.
void Sound(const char* name, double screenX) {
  const TUserOptions* options = CurrentUserOptions();
  TSoundFx::Play(name, options ? options->soundVolume : 100, static_cast<float>(screenX));
}

// One of the two guns as the keys see it.
struct TGun {
  // These three are references to the aircraft's own fields, so FireGun changes the plane even
  // through a const TGun.
  int32_t& ammo;
  float& heat;
  uint8_t& reloading;
  float heatPerStep;
  float maxSpread;
  uint8_t kind;
  int32_t damage;
  int tracerEvery;  // a tracer when the rounds left divide by this
  const char* sound;
  const char* reloadAction;
  int reloadMs;
};

// A projectile leaving the aircraft (world position).
TProjectilePtr Launch(const TPlayerPlane& plane, uint8_t kind, float angle, int32_t damage) {
  // The projectile starts at the aircraft's world position and records startX for the range check.
  // Velocity is left to the caller.
  auto p = std::make_shared<TProjectile>();
  p->kind = kind;
  p->angle = angle;
  p->owner = kOwnerPlayer;
  p->x = static_cast<float>(plane.WorldX());
  p->y = static_cast<float>(plane.planeY);
  p->startX = static_cast<int32_t>(p->x);
  p->damage = damage;
  return p;
}

void StartBombReload(TPlayerPlane& plane) {
  plane.bombReloading = 1;
  Schedule("BOMB_CHARGE", kBombReloadMs, 0, nullptr, true);
}

void DropBomb(TPlayerPlane& plane) {
  if (plane.bombs <= 0 || plane.bombReloading) return;
  plane.bombs -= 1;
  TProjectilePtr bomb = Launch(plane, TProjectile::kBomb, plane.heading, 100);
  bomb->vx = plane.vx;
  // The bomb inherits the aircraft's velocity, plus gearDown (0 or 1) on the vertical.
  bomb->vy = static_cast<float>(plane.gearDown) + plane.vy;
  StartBombReload(plane);
  Sound("BOMBS_FLY", plane.planeX);
  AddProjectile(bomb);
  FlightStats().bombsDropped += 1;
}

void DropCrate(TPlayerPlane& plane) {
  if (plane.crates <= 0 || plane.bombReloading) return;
  plane.crates -= 1;
  // One of two crate definitions is picked at random. A crate is consumed and the reload starts
  // even if the definition fails to load.
  const TGObjectPtr def =
      LoadUnitDef(ResourcePrefix + "units\\WoodBox" + std::to_string(RandomInt(1, 2)) + ".obj", false);
  if (def) {
    auto crate = std::make_shared<TDecoration>();
    crate->def = def;
    crate->dir = 1;
    crate->health = def->maxHealth;
    if (def->hasContact) {
      crate->contactPoints = std::make_unique<TContactPoints>();
      crate->contactPoints->SetupPoints(static_cast<float>(def->contact1X), static_cast<float>(def->contact1Y),
                                        static_cast<float>(def->contact2X), static_cast<float>(def->contact2Y),
                                        def->singleContact != 0);
    }
    CreateParachute(crate, static_cast<float>(static_cast<int>(plane.WorldX())),
                    static_cast<float>(static_cast<int>(plane.planeY)));
  }
  StartBombReload(plane);
}

void FireGun(TPlayerPlane& plane, const TGun& gun) {
  // Heat rises on every held step, even with no ammo or while reloading, so the spread keeps
  // growing while the key is held.
  gun.heat += gun.heatPerStep;
  if (gun.ammo <= 0 || gun.reloading) return;
  gun.ammo -= 1;
  const float s = GunSpread(gun.heat, gun.maxSpread);
  // The angle is uniform within heading ± s. For example, with s = 2 and heading 10 it falls
  // between 8 and 12.
  const float angle = plane.heading + RandomFloat() * 2 * s - s;
  TProjectilePtr bullet = Launch(plane, gun.kind, angle, gun.damage);
  bullet->vx = kBulletSpeed * static_cast<float>(CosDeg(angle));
  bullet->vy = kBulletSpeed * static_cast<float>(SinDeg(angle));
  // Counted after the decrement. With tracerEvery 4, 8 rounds left gives a tracer and 7 does not.
  if (gun.ammo % gun.tracerEvery == 0) AddTracer(bullet, plane);
  // The flag stays set until the gun's timed action expires (175 ms for 7.62, 142 ms for 23),
  // which sets the rate of fire.
  gun.reloading = 1;
  Sound(gun.sound, plane.planeX);
  Schedule(gun.reloadAction, gun.reloadMs, 0, nullptr, true);
  AddProjectile(bullet);
  FlightStats().shots += 1;
}

// The drop column (no camera) or the camera field fades in as it comes on.
void SwitchDevice(TPlayerPlane& plane) {
  bool on = false;
  if (!plane.hasCamera) {
    // Crate mode cannot be switched on with no crates left, but it can always be switched off.
    if (plane.crates <= 0 && !plane.crateMode) return;
    plane.crateMode = plane.crateMode ? 0 : 1;
    on = plane.crateMode;
  } else {
    plane.photoMode = plane.photoMode ? 0 : 1;
    on = plane.photoMode;
  }
  // Only switching on resets the fade and plays the sound.
  if (!on) return;
  plane.deviceAlpha = 0;
  Sound("RECON_START", 512);
  Schedule("PHOTO_ACTIVATE", kDeviceFadeMs, 0, nullptr, true);
}

}  // namespace

void TPlayerPlane::UpdateWeaponKeys() {
  const TKeyBindings& keys = WeaponKeys();
  // The bomb key takes a photo in photo mode, drops a crate in crate mode, and otherwise drops a
  // bomb.
  if (ActionDown(keys.bombs, "")) {
    if (photoMode)
      TakePhoto();
    else if (crateMode)
      DropCrate(*this);
    else
      DropBomb(*this);
  }
  const bool all = ActionDown(keys.gunall, "") != 0;
  const TGun guns[] = {
      {ammo762, heat762, reloading762, 0.5f, 3, TProjectile::kBullet762, 10, 4, "GUN_762_FIRE", "762_CHARGE", 175},
      {ammo23, heat23, reloading23, 1.5f, 6, TProjectile::kBullet23, 25, 3, "GUN_23_FIRE", "23_CHARGE", 142},
  };
  const bool held[] = {all || ActionDown(keys.gun762, "") != 0, all || ActionDown(keys.gun23, "") != 0};
  for (int i = 0; i < 2; ++i) {
    if (!held[i]) {
      // A released gun cools by 1.5 per step, while holding adds 0.5 (7.62) or 1.5 (23).
      if (guns[i].heat > 0) guns[i].heat -= 1.5f;
    } else if (photoMode) {
      TakePhoto();
    } else {
      FireGun(*this, guns[i]);
    }
  }
  // The switch uses ActionHit rather than ActionDown, so one press toggles once.
  if (ActionHit(keys.bombw, "")) SwitchDevice(*this);
}

void TPlayerPlane::TakePhoto() {
  const int32_t now = static_cast<int32_t>(TimeMs());
  // The time and sound update before the level check, so a photo with no level still uses up the
  // interval.
  if (now - lastPhotoTime < kPhotoIntervalMs) return;
  lastPhotoTime = now;
  Sound("RECON_SHOOT", 512);
  if (!level) return;
  const float axis = CameraAxis(dir, angle);
  const double scroll = ScrollX();
  for (const TUnitPtr& u : level->units) {
    // Skips unmarked units, units already fully photographed and dead units.
    if (!u->reconMarked || u->reconProgress >= 1 || u->alive == 0) continue;
    // u->x plus scroll compares with planeX. A unit counts only within 480 pixels on either side.
    const double along = u->x + scroll - planeX;
    if (std::abs(along) >= kCameraReach) continue;
    // The vertical offset is measured to the middle of the unit's picture, or to its y when it has
    // no picture.
    const int h = u->def && u->def->pictures.image ? u->def->pictures.image->height : 0;
    const float gain = PhotoGain(static_cast<int>(along), static_cast<int>((planeY - u->y) - h / 2), axis);
    u->reconProgress += gain;
    // Progress is capped at 1 and reported here. Later photos then skip the unit through the >= 1
    // test.
    if (u->reconProgress > 1) {
      u->reconProgress = 1;
      ReportPhotographed(*u);
    }
    // With gain 0.25 and progress 0.5 the text reads "+25 (50%)", placed 12 pixels above the
    // picture.
    AddFloatingText("+" + std::to_string(static_cast<int>(gain * 100)) + " (" +
                        std::to_string(static_cast<int>(u->reconProgress * 100)) + "%)",
                    static_cast<int>(u->x), static_cast<float>(static_cast<int>(u->y - h - 12)));
  }
}

// The reloads end, and the device fades in, as their timed actions run.
void RegisterWeaponActions() {
  // Builds a handler that clears the given flag through a member pointer, and only once the
  // action's step has expired.
  auto reload = [](uint8_t TPlayerPlane::*flag) {
    return [flag](TTimedAction&, const TTimedActionStep& step) {
      TPlayerPlane* plane = ThePlayerPlane();
      if (plane && step.expired) plane->*flag = 0;
    };
  };
  SetTimedActionHandler("BOMB_CHARGE", reload(&TPlayerPlane::bombReloading));
  SetTimedActionHandler("762_CHARGE", reload(&TPlayerPlane::reloading762));
  SetTimedActionHandler("23_CHARGE", reload(&TPlayerPlane::reloading23));
  // deviceAlpha follows the action's value step by step as the fade runs.
  SetTimedActionHandler("PHOTO_ACTIVATE", [](TTimedAction&, const TTimedActionStep& step) {
    if (TPlayerPlane* plane = ThePlayerPlane()) plane->deviceAlpha = step.value;
  });
}
