#include "combat/damage.h"

// Until the player's aircraft joins the mission no hit can reach it.
bool FindPlaneTarget(TPlaneTarget&) { return false; }
