#pragma once
// Tanks and other technics: drive under the patrol and attack modes, fire
// at hostile ground units in front of them when the hull points at them,
// and fall and explode when the bridge under them goes.
#include <memory>

#include "world/ground_unit.h"

class TVehicle : public TUnit {
 public:
  void Update() override;
  void Attack() override;
  const char* ClassName() const override { return "TVehicle"; }

  TTargetRef target;
  std::weak_ptr<TExplosion> lastExplosion;
};
