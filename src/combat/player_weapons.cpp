// The aircraft's weapons: what the bomb, gun and device keys do in one
// step, and the camera shutter. The weapons code fills these in.
#include "combat/player_plane.h"

void TPlayerPlane::UpdateWeaponKeys() {}

void TPlayerPlane::TakePhoto() {}
