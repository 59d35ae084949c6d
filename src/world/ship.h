#pragma once
// Ships: carried by the water surface, sailing under the patrol and attack
// modes; a destroying hit makes them sink to the bottom, where they become
// a smoking wreck. Ships never fire.
#include "world/unit.h"

class TShip : public TUnit {
 public:
  void Update() override;
  void OnDestroyed() override;
  const char* ClassName() const override { return "TShip"; }
};
