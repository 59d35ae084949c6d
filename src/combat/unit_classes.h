#pragma once
// The unit classes a level places, chosen by the definition's kind and
// sub-kind. Each gets its own behaviour in its own file as it grows; until
// then they share the base behaviour.
#include "combat/unit.h"

class TDecoration : public TUnit {
 public:
  const char* ClassName() const override { return "TDecoration"; }
};

class TLooseObject : public TUnit {
 public:
  const char* ClassName() const override { return "TLooseObject"; }
};

class TBuilding : public TUnit {
 public:
  const char* ClassName() const override { return "TBuilding"; }
};

class TAirfield : public TUnit {
 public:
  const char* ClassName() const override { return "TAirfield"; }
};

class TVehicle : public TUnit {
 public:
  const char* ClassName() const override { return "TVehicle"; }
};

class TFlakGun : public TUnit {
 public:
  const char* ClassName() const override { return "TFlakGun"; }
};

class TAirUnit : public TUnit {
 public:
  const char* ClassName() const override { return "TAirUnit"; }
  bool IsAirUnit() const override { return true; }
};

class TShip : public TUnit {
 public:
  const char* ClassName() const override { return "TShip"; }
};

class TSoldier : public TUnit {
 public:
  const char* ClassName() const override { return "TSoldier"; }
};

// A new unit of the class for the definition's kind and sub-kind, with `def`
// set; null for a kind outside 0..6.
TUnitPtr CreateUnitForDef(const TGObjectPtr& def);
