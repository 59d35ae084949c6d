#pragma once
// The profile's campaign counters by name, in one order: every writer that
// prints them (the flight trace, the data tool's profile dump) walks this
// list, so a counter added here shows up in both.
#include "profile/user.h"

// Calls field(name, value) for each counter in order.
template <typename Field>
void ForEachCounter(const TCampaignCounters& c, Field&& field) {
  field("vehiclesDestroyed", c.vehiclesDestroyed);
  field("soldiersKilled", c.soldiersKilled);
  field("buildingsDestroyed", c.buildingsDestroyed);
  field("aircraftDestroyed", c.aircraftDestroyed);
  field("missionsFlown", c.missionsFlown);
  field("targetsAchieved", c.targetsAchieved);
  field("targetsFailed", c.targetsFailed);
  field("flightTimeMs", c.flightTimeMs);
  field("sorties", c.sorties);
}
