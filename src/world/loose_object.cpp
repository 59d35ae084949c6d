/*
 * Runs a small state machine on `alive` for objects that can be knocked over. While it is 2 the
 * object tips: the tilt rate grows every step and is added to `angle` until the object lies flat,
 * and once the rate is zero `alive` becomes 3 and the burn start is stored in `phase`. While
 * burning, wrecks appear along the object for kLooseBurnMs, after which it is dead and shows frame
 * 1. Draw fades frame 0 out over frame 1 during the burn.
 */
#include "world/loose_object.h"

#include <cmath>

#include "base/process_state.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "res/sound_fx.h"
#include "world/effects.h"
#include "world/ground_unit.h"

namespace {
constexpr int kFireEveryMs = 750;
}

void TLooseObject::Update() {
  TUnit::Update();
  if (!alive || editorMode) return;
  const int32_t now = NowMs();
  if (alive == 2) {
    if (vx == 0) {
      alive = 3;
      phase = now;
      return;
    }
    // The tilt rate grows by 0.1 in its own sign every step, so a tip speeds up: vx 0.5 becomes
    // 0.6 and angle moves by 0.6.
    vx += vx > 0 ? 0.1f : -0.1f;
    angle += vx;
    if (std::abs(angle) >= 90) vx = 0;  // it lies on the ground
  } else if (alive == 3) {
    const int32_t elapsed = now - phase;
    // Fires on any step whose elapsed time falls in the first 20 ms of each 750 ms period.
    if (elapsed % kFireEveryMs < 20 && level) {
      // A random height along the picture, turned by the tilt, so the fire sits somewhere on the
      // fallen body.
      const int h = RandomInt(0, def && def->pictures.image ? def->pictures.image->height : 0);
      AddBurningWreck(*level, static_cast<int>(x + h * SinDeg(angle)), static_cast<int>(y - h * CosDeg(angle)));
    }
    if (elapsed > kLooseBurnMs) {
      alive = 0;
      frame = 1;
      health = 0;
      if (!def->soundName.empty()) TSoundFx::Stop(def->soundName);
    }
  }
}

void TLooseObject::Draw() {
  if (!def || !def->pictures.image) return;
  const TImage& image = *def->pictures.image;
  const float sx = static_cast<float>(x + ScrollX());
  SetScale(static_cast<float>(dir), 1);
  SetRotation(angle);
  if (alive == 3) {
    DrawImage(image, sx, static_cast<float>(y), 1);
    // Share of the burn still left: 1 at the start and 0 at the end, e.g. 0.5 after 2500 ms.
    const float left = static_cast<float>(phase + kLooseBurnMs - NowMs()) / kLooseBurnMs;
    SetAlpha(left < 0 ? 0 : left);
    DrawImage(image, sx, static_cast<float>(y), 0);
    SetAlpha(1);
  } else {
    DrawImage(image, sx, static_cast<float>(y), static_cast<int>(frame));
  }
  SetRotation(0);
  SetScale(1, 1);
}
