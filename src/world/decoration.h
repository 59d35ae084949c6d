#pragma once
// Animated scenery: loops its animation, pausing animDelay ms of mission
// time between loops. It has no collision images and is never destroyed.
#include "world/unit.h"

class TDecoration : public TUnit {
 public:
  void Update() override;
  const char* ClassName() const override { return "TDecoration"; }
};
