#pragma once
// Buildings and airfields: the base behaviour (collision images, destruction
// through OnDestroyed). Airfields are where the player's aircraft takes off
// and lands.
#include "world/unit.h"

class TBuilding : public TUnit {
 public:
  const char* ClassName() const override { return "TBuilding"; }
};

class TAirfield : public TUnit {
 public:
  const char* ClassName() const override { return "TAirfield"; }
};
