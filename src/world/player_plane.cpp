/*
 * Update advances the player's aircraft one step in a fixed order. Input and engine state come
 * first, then the automatic take-off or landing, speed, pitch and motion with scrolling. Turns,
 * ceiling and fuel follow, then keys and the frame, and last airfield contact, ground contact and
 * a crash. Slow actions such as the engine start, the gear, the spin, the turn-around and the
 * after-crash pause run as named timed actions. RegisterPlaneActions installs their handlers,
 * which find the aircraft through ThePlayerPlane. The two channel globals hold sound slots that
 * each Play call reuses.
 */
#include "world/player_plane.h"

#include <algorithm>
#include <cmath>

#include "base/user_options.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/audio.h"
#include "res/sound_fx.h"
#include "world/controls.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/timed_actions.h"

TUnit* homeAirfield = nullptr;
bool hangarShown = false;
bool placedByLanding = false;
// A value of -1 means no slot yet, and ChannelOf turns it into handle 0.
int engineChannel = -1;
int fireChannel = -1;

namespace {

// Speed lost per step with the engine off: from speed 3 the aircraft coasts to rest in 1000 steps.
constexpr double kEngineOffDrag = 0.003;
// A climb above this screen y is pushed back by UpdateCeiling.
constexpr float kCeilingY = 100;
// The largest rise per step that the wheels hold on the ground. The settle
// step pulls the aircraft down a pixel at a time, but it pivots on one wheel
// before that; this is the rise at which the aircraft has always left the
// strip, so that take-off paths stay as they were.
constexpr float kWheelHold = 0.93f;

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

int SoundVolume() {
  const TUserOptions* options = CurrentUserOptions();
  return options ? options->soundVolume : 100;
}

bool SoundIsOff() {
  const TUserOptions* options = CurrentUserOptions();
  return options && options->soundOff;
}

bool Arcade() { return currentUser && currentUser->arcade; }

const TKeyBindings& Keys() {
  static const TKeyBindings defaults;
  return currentUser ? currentUser->keys : defaults;
}

// A slot of -1, or any slot outside the mix range, gives handle 0.
TChannelHandle ChannelOf(int slot) { return slot >= 0 && slot < kMixChannels ? TSoundFx::Slot(slot).channel : 0; }

}  // namespace

// Without a current user a fixed spec is used: FQ 1, engines of 200 and a hull of 1000.
const TAircraftSpec& PlaneSpec() {
  static const TAircraftSpec standIn = [] {
    TAircraftSpec s;
    s.FQ = 1;
    s.HPE = 200;
    s.HPP = 1000;
    return s;
  }();
  return currentUser ? currentUser->plane : standIn;
}

// Null when playerPlane is not a TPlayerPlane.
TPlayerPlane* ThePlayerPlane() { return dynamic_cast<TPlayerPlane*>(playerPlane); }

TPlayerPlane::TPlayerPlane() {
  health = 100;
  alive = 1;
  targetable = 1;
}

TPlayerPlane::~TPlayerPlane() {
  // ThePlayerPlane then returns null, so the timed-action handlers do nothing.
  if (playerPlane == this) playerPlane = nullptr;
}

// --- engines ----------------------------------------------------------------

void TPlayerPlane::EngineStart() {
  // engineOn becomes 1 only when the start_engine action expires 3150 ms later, so throttle keys
  // do nothing until then.
  engineChannel = TSoundFx::Play("ENGINE_START", SoundVolume(), 512, 1, engineChannel);
  Schedule("start_engine", 3150, 0, nullptr, true);
}

void TPlayerPlane::EngineStop() {
  engineOn = 0;
  targetThrust = 0;
  TSoundFx::Play("ENGINE_END", SoundVolume(), static_cast<float>(planeX));
  // The setting in use is kept in prevThrottle before the throttle drops to 0.
  prevThrottle = throttle;
  throttle = 0;
}

void TPlayerPlane::SetThrottle(float target, uint8_t setting) {
  targetThrust = target;
  speedAtThrottle = static_cast<float>(speed);
  prevThrottle = throttle;
  throttle = setting;
}

// The fire sound starts once either engine is at 100 or below, and the step ends there. On later
// steps its volume follows (300 - both) / 300, so both at 150 gives 0.5. When both engines are
// dead the sound stops and the spin starts, unless the spec's upgradeBits has 0x100 set, and the
// engine is switched off.
void TPlayerPlane::UpdateEngineFire() {
  const int both = leftEngine + rightEngine;
  if ((leftEngine <= 100 || rightEngine <= 100) && !fireSoundOn) {
    fireChannel = TSoundFx::Play("ENGINE_IN_FIRE", SoundVolume(), 512, 1, fireChannel);
    fireSoundOn = 1;
    return;
  }
  if (!fireSoundOn) return;
  if (!SoundIsOff()) ChannelSetVolume(ChannelOf(fireChannel), static_cast<float>(300 - both) / 300.0f);
  if (both >= 1) return;
  TSoundFx::StopChannel(fireChannel);
  if (!goingDown && !(PlaneSpec().upgradeBits & 0x100)) {
    animFrame = 0;
    goingDown = 1;
    autoSequence = 0;
    Schedule("PIKE", 60000, 0, nullptr, true);
    TSoundFx::Play("PLANE_PIKE", SoundVolume(), static_cast<float>(planeX));
  }
  engineOn = 0;
  targetThrust = 0;
}

// The engine key works only outside arcade mode, and stopping the engine also starts the sortie.
// The throttle keys work only with the engine running.
void TPlayerPlane::UpdateEngineKeys() {
  const TKeyBindings& keys = Keys();
  if (!Arcade() && ActionHit(keys.engine, "")) {
    if (!engineOn) {
      if (fuel > 0 && leftEngine > 0 && rightEngine > 0) EngineStart();
    } else {
      EngineStop();
      sortieStarted = 1;
    }
    return;
  }
  if (ActionHit(keys.low, "low")) {
    if (engineOn) SetThrottle(kThrustLow, 0);
  } else if (ActionHit(keys.medium, "mid")) {
    if (engineOn) SetThrottle(kThrustMedium, 1);
  } else if (ActionHit(keys.high, "high")) {
    if (engineOn) SetThrottle(kThrustHigh, 2);
  }
}

// --- automatic take-off and landing -------------------------------------------

void TPlayerPlane::UpdateAutoSequence() {
  // States 1 to 5 take off: start the engine, give full throttle once it runs, and raise the nose
  // 0.2 degrees per step to 20. Then retract the gear and go to medium throttle above 20 px, and
  // hand back control above 40 px. States 10 to 12 land: low throttle, gear down, level to 5
  // degrees, cut the engine and brake. State 12 does not end here, and PlaceAtAirfield resets it.
  switch (autoSequence) {
    case 1:
      if (fuel > 0 && leftEngine > 0 && rightEngine > 0) {
        EngineStart();
        autoSequence = 2;
      } else {
        autoSequence = 0;
      }
      break;
    case 2:
      if (engineOn) {
        SetThrottle(kThrustHigh, 2);
        // prevThrottle is cleared after SetThrottle stored the old setting in it.
        prevThrottle = 0;
        autoSequence = 3;
      }
      break;
    case 3:
      if (dir == 0) {
        angle -= 0.2f;
        if (angle <= -20) autoSequence = 4;
      } else {
        angle += 0.2f;
        if (angle >= 20) autoSequence = 4;
      }
      break;
    case 4:
      if (gearDown && level && HeightAt(*level, static_cast<int>(WorldX())) - planeY > 20) {
        Schedule("SHASSI_OFF", 300, 0, nullptr, true);
        SetThrottle(kThrustMedium, 1);
        autoSequence = 5;
      }
      break;
    case 5:
      if (level && HeightAt(*level, static_cast<int>(WorldX())) - planeY > 40) {
        FlushKeys();
        FlushMouse();
        autoSequence = 0;
      }
      break;
    case 10:
      SetThrottle(kThrustLow, 0);
      if (!gearDown) Schedule("SHASSI_ON", 300, 0, nullptr, true);
      // With the gear already down the approach goes on all the same: the
      // next state waits for the gear and would otherwise never come.
      autoSequence = 11;
      break;
    case 11: {
      // The nose moves 1 degree per step toward the flat angle and snaps to it within 1. For dir 0
      // starting at -3 that is -2, -1 and so on, up to 5.
      const float flat = dir == 0 ? 5.0f : -5.0f;
      if (std::fabs(angle - flat) <= 1)
        angle = flat;
      else
        angle += angle < flat ? 1.0f : -1.0f;
      if (gearDown) {
        if (engineOn) TSoundFx::Play("ENGINE_END", SoundVolume(), static_cast<float>(planeX));
        engineOn = 0;
        targetThrust = 0;
        prevThrottle = throttle;
        throttle = 0;
        sortieStarted = 1;
        autoSequence = 12;
      }
      break;
    }
    case 12:
      // Brakes by 0.003 per step, never below 0.
      speed = std::max(0.0, speed - 0.003);
      break;
    default:
      break;
  }
}

// --- speed, pitch, motion -----------------------------------------------------

void TPlayerPlane::UpdateSpeed() {
  // With the engine off, speed coasts down by kEngineOffDrag. With it on, speed steps toward
  // targetThrust by 0.00015 times thrustPower per step and snaps to it within 0.02. thrustPower is
  // 100 unless SF is set or both engines are dead. In those cases each engine gives up to 66.5:
  // left 200 and right 100 with HPE 200 gives 99.75.
  const TAircraftSpec& spec = PlaneSpec();
  if (!engineOn) {
    speed = speed <= kEngineOffDrag ? 0.0 : speed - kEngineOffDrag;
  } else {
    thrustPower = 100;
    if ((spec.SF != 0 || leftEngine + rightEngine < 1) && spec.HPE != 0)
      thrustPower = 66.5f * static_cast<float>(rightEngine) / static_cast<float>(spec.HPE) +
                    66.5f * static_cast<float>(leftEngine) / static_cast<float>(spec.HPE);
    if (speed != targetThrust) {
      const double gap = targetThrust - speed;
      if (std::fabs(gap) >= 0.02) {
        speed += 0.00015 * thrustPower * Sign(gap);
        if (!SoundIsOff())
          ChannelSetRate(ChannelOf(engineChannel), static_cast<float>(std::max(1.0, std::sqrt(speed / 2))));
      } else {
        speed = targetThrust;
      }
    }
  }
  // With SG set, a lowered gear bleeds 0.55% of the speed each step.
  if (spec.SG != 0) speed *= 1 - 0.0055 * gearDown;
}

// Pitch is locked on both wheels, in a spin and during automatic sequences. Past 30 degrees a
// climb step shrinks linearly to 0 at 45: at 40 it is (45 - 40) * 0.7 / 15, about 0.23. Below
// speed 4 the nose sinks by up to 0.2 per step, so speed 2 gives 0.1.
void TPlayerPlane::UpdatePitch() {
  if (BothWheelsDown() || goingDown || autoSequence != 0) return;
  const TKeyBindings& keys = Keys();
  const bool down = ActionDown(keys.down, "down") != 0;
  const bool up = ActionDown(keys.up, "up") != 0;
  const float slow = speed < 4 ? static_cast<float>((4 - speed) * 0.2 / 4) : 0.0f;
  if (dir == 0) {
    if (down) angle += 0.7f;
    if (up && angle >= -45) angle -= angle >= -30 ? 0.7f : (45 + angle) * 0.7f / 15;
    angle += slow;
  } else {
    if (down) angle -= 0.7f;
    if (up && angle <= 45) angle += angle <= 30 ? 0.7f : (45 - angle) * 0.7f / 15;
    angle -= slow;
  }
}

void TPlayerPlane::UpdateMotion() {
  // Heading is the angle for dir 0 and 180 plus the angle for dir 1. With the gear up there is a 1
  // px sink that lift cancels. At heading 0 and speed 5, lift is 1 and vy is 1 + 0 - 1 = 0.
  heading = 180.0f * static_cast<float>(dir) + angle;
  lift = static_cast<float>(std::sqrt(speed / 5));
  vx = static_cast<float>(turnScale * CosDeg(heading) * speed / 1.5);
  vy = static_cast<float>((1 - gearDown) + SinDeg(heading) * speed / 1.5 - lift * CosDeg(2.0 * heading));
  // Resting on both wheels, the aircraft rises only once the lift outweighs
  // it. With the gear down its weight is the settle step, which pulls it
  // down a whole pixel whenever both wheels read as in the air: a smaller
  // rise would be taken back a pixel at a time, and the aircraft would
  // flicker by a pixel through the whole take-off roll.
  const bool carried = gearDown && !goingDown && BothWheelsDown() && vy < 0 && vy > -kWheelHold;
  if (!carried) planeY += vy;
  y = planeY;
  float scroll = ScrollX();
  // The scroll changes only while the aircraft moves away from screen x 512. Inside the scroll
  // range the aircraft is held at 512, and at either limit it moves across the screen instead.
  if ((vx >= 0 && planeX >= 512) || (vx <= 0 && planeX <= 512)) scroll -= vx;
  if (scroll < 0) {
    if (scroll > -5119) {
      planeX = 512;
    } else {
      planeX += vx;
      scroll = -5119;
    }
  } else {
    planeX += vx;
    scroll = 0;
  }
  if (level) level->scrollX = scroll;
  // World x is the screen x minus the (negative) scroll.
  x = planeX - scroll;
}

void TPlayerPlane::UpdateTurnTriggers() {
  if (goingDown || autoSequence != 0) return;
  const TKeyBindings& keys = Keys();
  if ((dir == 0 && ActionHit(keys.left, "left")) || (dir == 1 && ActionHit(keys.right, "right"))) StartTurn();
  // An airborne aircraft heading out past screen x 250 or 774 turns by itself.
  if (!turning && !AnyWheelDown() && ((planeX < 250 && vx < -0.1f) || (planeX > 774 && vx > 0.1f))) StartTurn();
}

void TPlayerPlane::UpdateCeiling() {
  // Above y 100 while climbing, the pitch is pushed by 0.3 times the speed, in the opposite sense
  // when the aircraft is inverted.
  if (!(planeY < kCeilingY && vy < 0)) return;
  const float push = 0.3f * static_cast<float>(speed);
  const bool over = std::fabs(angle) > 90;
  if (dir == 0)
    angle += over ? -push : push;
  else
    angle += over ? push : -push;
}

void TPlayerPlane::UpdateGearKey() {
  if (!ActionHit(Keys().wheels, "")) return;
  if (AnyWheelDown() || autoSequence != 0 || Arcade() || goingDown) return;
  // The gear moves over 300 ms, and gearDown changes only when the action expires.
  Schedule(gearDown ? "SHASSI_OFF" : "SHASSI_ON", 300, 0, nullptr, true);
}

void TPlayerPlane::StartTurn() {
  if (!sortieStarted || turning || AnyWheelDown()) return;
  turning = 1;
  // A stalled aircraft turns as slowly as a crawling one, not forever.
  const int64_t duration = speed > 0.1 ? static_cast<int64_t>(6000 / speed) : 60000;
  Schedule("RAZVOROT", duration, 1, nullptr, true);
}

void TPlayerPlane::SelectFrame() {
  if (goingDown) return;
  // Frames start at 0 for dir 1 and 42 for dir 0, plus the gear frame. A turn adds turnFrame plus
  // 4 with the gear down or 21 with it up.
  animFrame = (dir == 1 ? 0 : 42) + gearFrame;
  if (turning) animFrame += turnFrame + (gearDown ? 4 : 21);
}

// --- the step -----------------------------------------------------------------

void TPlayerPlane::Update() {
  if (!alive) return;
  if (fuel <= 0 && engineOn) EngineStop();
  UpdateEngineFire();
  if (!consoleVisible && !goingDown && autoSequence == 0) UpdateEngineKeys();
  UpdateAutoSequence();
  UpdateSpeed();
  UpdatePitch();
  UpdateMotion();
  UpdateTurnTriggers();
  // Keeps the angle within -180 to 180 after the pitch and motion steps.
  if (angle > 180) angle -= 360;
  if (angle < -180) angle += 360;
  UpdateCeiling();
  // Fuel use grows with the square of the target thrust over FQ. FQ 1 and thrust 3 burn 0.001377
  // per step.
  fuelUse = PlaneSpec().FQ != 0 ? (1 / PlaneSpec().FQ) * 0.000153f * targetThrust * targetThrust : 0.0f;
  fuel -= fuelUse;
  if (!consoleVisible) {
    UpdateGearKey();
    UpdateWeaponKeys();
  }
  SelectFrame();
  if (!goingDown) UpdateAirfields();
  const int kind = GroundContact();
  // A crash in the air sets hull back to 1, so this fires again only on a later ground or water
  // contact.
  if (hull < 1) {
    hull = 0;
    Crash(kind);
  }
  UpdateSmoke();  // a damaged engine trails smoke
  // Clears the rotation that the ground test left set.
  SetRotation(0);
}

// --- drawing --------------------------------------------------------------------

void TPlayerPlane::Draw() {
  SelectFrame();
  // A dead aircraft is drawn grey.
  if (alive)
    SetColor(255, 255, 255);
  else
    SetColor(128, 128, 128);
  const float px = static_cast<float>(planeX), py = static_cast<float>(planeY);
  if (crateMode && dropColumnImage) {
    SetAlpha(deviceAlpha);
    DrawImage(*dropColumnImage, px, py);
    SetAlpha(1);
  }
  SetRotation(angle);
  SelectFrame();
  if (photoMode && cameraImage) {
    if (dir == 0) SetScale(-1, 1);
    SetAlpha(deviceAlpha);
    DrawImage(*cameraImage, px, py);
    SetAlpha(1);
    SetScale(1, 1);
  }
  if (!goingDown) {
    if (image) DrawImage(*image, px, py, animFrame);
  } else if (spinImage) {
    // The spin picture faces one way and is mirrored for dir 0.
    if (dir == 0) SetScale(-1, 1);
    DrawImage(*spinImage, px, py, animFrame);
    SetScale(1, 1);
  }
  SetRotation(0);
  SetColor(255, 255, 255);
}

// The nose lies 33 px along the heading, shortened by turnScale during a turn-around. BodyReach
// gets that offset with the aircraft's world position.
double TPlayerPlane::ReachAlong(double px, double py, double dx, double dy) const {
  // Nose tip and tail lie this far from the centre in the flight strip; a
  // turn-around foreshortens the body as the drawn frames do.
  constexpr double kHalfLength = 33;
  const double h = 180.0 * dir + angle;
  const double noseX = kHalfLength * turnScale * CosDeg(h), noseY = kHalfLength * turnScale * SinDeg(h);
  return BodyReach(WorldX(), planeY, noseX, noseY, px, py, dx, dy);
}

// Negative engine values are clamped to 0 first. Smoke shows while the stronger engine is below
// 75%, with intensity 3.4 times its percentage, so 100 of 200 gives 170. The last flag is set when
// both engines are at 0.
void TPlayerPlane::UpdateSmoke() {
  if (!alive) return;
  leftEngine = std::max(leftEngine, 0);
  rightEngine = std::max(rightEngine, 0);
  const int32_t full = PlaneSpec().HPE;
  if (full <= 0) return;
  const float p = static_cast<float>(std::max(leftEngine, rightEngine)) * 100.0f / static_cast<float>(full);
  if (p < 75 && updateUnitSmoke) updateUnitSmoke(*this, 3.4f * p, p <= 0);
}

// --- timed actions --------------------------------------------------------------

void RegisterPlaneActions() {
  SetTimedActionHandler("start_engine", [](TTimedAction&, const TTimedActionStep& step) {
    TPlayerPlane* plane = ThePlayerPlane();
    // An engine start that finishes after the aircraft died does nothing.
    if (!step.expired || !plane || !plane->alive) return;
    plane->engineOn = 1;
    engineChannel = TSoundFx::Play("ENGINE_LOOP", SoundVolume(), 512, 1, engineChannel);
  });
  auto gear = [](bool extending) {
    return [extending](TTimedAction&, const TTimedActionStep& step) {
      TPlayerPlane* plane = ThePlayerPlane();
      if (!plane) return;
      // The gear frame follows the animation value, and gearDown changes only at the end.
      plane->gearFrame = static_cast<int32_t>(step.value);
      if (step.expired) plane->gearDown = extending ? 1 : 0;
    };
  };
  SetTimedActionHandler("SHASSI_ON", gear(true));
  SetTimedActionHandler("SHASSI_OFF", gear(false));
  SetTimedActionHandler("PIKE", [](TTimedAction&, const TTimedActionStep& step) {
    TPlayerPlane* plane = ThePlayerPlane();
    if (plane && !step.expired) plane->animFrame = static_cast<int32_t>(step.value);
  });
  // progress runs from 0 to 16 over the turn. At the halfway point the direction flips once, with
  // the parameter cleared so it does not flip again, and the wheel points are redone. turnFrame
  // then shifts by 42 to index the other direction's frames. turnScale shrinks to 0 at the middle
  // and grows back; with half 1000, 500 ms before the middle gives sqrt(0.5), about 0.71.
  SetTimedActionHandler("RAZVOROT", [](TTimedAction& action, const TTimedActionStep& step) {
    TPlayerPlane* plane = ThePlayerPlane();
    if (!plane) return;
    if (step.expired) {
      plane->turning = 0;
      plane->turnFrame = 0;
      plane->turnScale = 1;
      return;
    }
    plane->turning = 1;
    const double duration = static_cast<double>(std::max<int64_t>(action.duration, 1));
    const double half = static_cast<double>(std::max<int64_t>(step.half, 1));
    // With a quarter of the duration remaining, progress is 12.
    const int progress = static_cast<int>(16 - 16 * static_cast<double>(step.remaining) / duration);
    if (step.elapsed >= step.half) {
      if (action.param == 1) {
        plane->dir = 1 - plane->dir;
        action.param = 0;
        if (plane->dir == 1)
          plane->wheels.SetupPoints(-13, 11, 18, 4);
        else
          plane->wheels.SetupPoints(-18, 4, 13, 11);
      }
      plane->turnFrame = progress + (plane->dir == 0 ? -42 : 42);
      const double scale = std::sqrt(1 - std::fabs(static_cast<double>(step.remaining) / half));
      // A remaining time larger than half gives a negative root argument, and the NaN is turned
      // into scale 0.
      plane->turnScale = std::isnan(scale) ? 0.0f : static_cast<float>(scale);
    } else {
      plane->turnFrame = progress;
      const double middle = static_cast<double>(action.start) + 0.5 * static_cast<double>(action.duration);
      plane->turnScale = static_cast<float>(std::sqrt(std::fabs((middle - static_cast<double>(step.clock)) / half)));
    }
  });
  SetTimedActionHandler("PLANE_DEAD", [](TTimedAction&, const TTimedActionStep& step) {
    if (!step.expired) return;
    // With no aircraft left the mission result is set to 2. Otherwise a new aircraft is placed at
    // the first airfield.
    if (!currentUser || currentUser->planesInMission < 1) {
      if (currentUser) currentUser->missionResult = 2;
      return;
    }
    if (TPlayerPlane* plane = ThePlayerPlane()) PlaceAtAirfield(*plane, nullptr);
  });
}
