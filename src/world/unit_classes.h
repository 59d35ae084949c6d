#pragma once
// The unit classes a level places, chosen by the definition's kind and
// sub-kind, and the factory that picks one.
#include "world/air_unit.h"
#include "world/building.h"
#include "world/decoration.h"
#include "world/flak_gun.h"
#include "world/loose_object.h"
#include "world/ship.h"
#include "world/soldier.h"
#include "world/unit.h"
#include "world/vehicle.h"

// A new unit of the class for the definition's kind and sub-kind, with `def`
// set; null for a kind outside 0..6.
TUnitPtr CreateUnitForDef(const TGObjectPtr& def);
