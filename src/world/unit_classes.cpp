/*
 * Turns a unit definition into a new unit object: the kind picks the class, and the sub-kind picks
 * TAirfield for buildings with 1 and TFlakGun for vehicles with 2.
 */
#include "world/unit_classes.h"

namespace {

TUnitPtr NewUnitOfKind(uint8_t kind, uint8_t subKind) {
  switch (kind) {
    case kKindDecoration:
      return std::make_shared<TDecoration>();
    case kKindLooseObject:
      return std::make_shared<TLooseObject>();
    case kKindBuilding:
      if (subKind == 1) return std::make_shared<TAirfield>();
      return std::make_shared<TBuilding>();
    case kKindVehicle:
      if (subKind == 2) return std::make_shared<TFlakGun>();
      return std::make_shared<TVehicle>();
    case kKindAircraft:
      return std::make_shared<TAirUnit>();
    case kKindShip:
      return std::make_shared<TShip>();
    case kKindSoldier:
      return std::make_shared<TSoldier>();
    default:
      return nullptr;
  }
}

}  // namespace

TUnitPtr CreateUnitForDef(const TGObjectPtr& def) {
  if (!def) return nullptr;
  TUnitPtr unit = NewUnitOfKind(def->kind, def->subKind);
  // An unknown kind gives null, with no def attached.
  if (unit) unit->def = def;
  return unit;
}
