/*
 * Fills the target from the player's aircraft while one is alive with a picture: its picture,
 * frame, angle, screen position and pointers into its live engine and hull values.
 */
#include "world/damage.h"
#include "world/player_plane.h"

bool FindPlaneTarget(TPlaneTarget& target) {
  TPlayerPlane* plane = ThePlayerPlane();
  if (!plane || !plane->alive || !plane->image) return false;
  target.image = plane->image.get();
  target.frame = plane->animFrame;
  target.angle = plane->angle;
  target.x = static_cast<float>(plane->planeX);
  target.y = static_cast<float>(plane->planeY);
  target.leftEngine = &plane->leftEngine;
  target.hull = &plane->hull;
  target.rightEngine = &plane->rightEngine;
  return true;
}
