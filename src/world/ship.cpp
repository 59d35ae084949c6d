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
  if (contactPoints && def->hasContact) {
    screenX = x + ScrollX();
    // A destroyed ship goes down even when it was placed disabled (moored):
    // it would otherwise float at its last health for ever and never count
    // as sunk.
    if (sinking) {
      contactPoints->Settle(*level, kSinkStep, angle, screenX, y, false);
      if (RestsOnBottom(*contactPoints)) health = 0;  // a wreck from the next step
    } else if (aiMode != kAiDisabled || editorMode) {
      contactPoints->Settle(*level, 1, angle, screenX, y, true);
    }
  }
  if (!sinking) Drive(*this);
}

void TShip::OnDestroyed() {
  TUnit::OnDestroyed();
  smokeEmitters.Add(CreateSmoke(*this, 1, 20000, 120000, 0, 0, 0));
}
