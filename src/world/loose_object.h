#pragma once
// Fences, barrels and the like: blasts and the aircraft knock them over,
// they burn for a while and the intact picture fades into the fallen one.
#include "world/unit.h"

// How long a knocked-over object burns, ms of real time.
constexpr int kLooseBurnMs = 5000;

class TLooseObject : public TUnit {
 public:
  void Update() override;
  void Draw() override;
  const char* ClassName() const override { return "TLooseObject"; }
};
