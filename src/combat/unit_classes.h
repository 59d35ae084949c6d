#pragma once
// The unit classes a level places, chosen by the definition's kind and
// sub-kind, and the factory that picks one.
#include "combat/air_unit.h"
#include "combat/building.h"
#include "combat/decoration.h"
#include "combat/flak_gun.h"
#include "combat/loose_object.h"
#include "combat/ship.h"
#include "combat/soldier.h"
#include "combat/unit.h"
#include "combat/vehicle.h"

// A new unit of the class for the definition's kind and sub-kind, with `def`
// set; null for a kind outside 0..6.
TUnitPtr CreateUnitForDef(const TGObjectPtr& def);
