#pragma once
// Soldiers: walk under the patrol and attack modes, turn towards a hostile
// target in range and shoot at it (standing still once engaged), die from
// gunfire, or are blown away by blasts and by falling, and die on landing.
#include "world/ground_unit.h"

// How long a shot soldier takes to die, ms of real time.
constexpr int kSoldierDyingMs = 2000;

class TSoldier : public TUnit {
 public:
  void Update() override;
  void Attack() override;
  const char* ClassName() const override { return "TSoldier"; }

  TTargetRef target;
  uint8_t engaged = 0;

 private:
  void FlyBlownAway();
  void Die(int32_t now);
  void Fight(int32_t now);
  void Walk();
};
