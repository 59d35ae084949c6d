#include "world/ship.h"

#include "base/process_state.h"
#include "world/effects.h"
#include "world/ground_unit.h"

namespace {

constexpr float kSinkStep = 0.1f;

bool RestsOnBottom(const TContactPoints& c) { return c.pointA.contact && (c.singlePoint || c.pointB.contact); }

}  // namespace

void TShip::Update() {
  TUnit::Update();
  if (!alive || !def || !level) return;
  const bool sinking = alive == 2;
  if (contactPoints && def->hasContact && (aiMode != kAiDisabled || editorMode)) {
    screenX = x + ScrollX();
    if (sinking) {
      contactPoints->Settle(*level, kSinkStep, angle, screenX, y, false);
      if (RestsOnBottom(*contactPoints)) health = 0;  // a wreck from the next step
    } else {
      contactPoints->Settle(*level, 1, angle, screenX, y, true);
    }
  }
  if (!sinking) Drive(*this);
}

void TShip::OnDestroyed() {
  TUnit::OnDestroyed();
  smokeEmitters.Add(CreateSmoke(*this, 1, 20000, 120000, 0, 0, 0));
}
