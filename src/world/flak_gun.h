#pragma once
// Anti-aircraft guns: the barrel turns towards a lead point ahead of the
// aircraft within 185..355 degrees and fires when it is on target. Guns
// firing faster than every 280 ms are machine guns and shoot bullets; the
// others are cannon whose shells burst at the aimed point.
#include <memory>

#include "world/ground_unit.h"

// Below this fire interval (ms) a gun is a machine gun.
constexpr int kMachineGunInterval = 280;
constexpr float kBarrelMin = 185;
constexpr float kBarrelMax = 355;

class TFlakGun : public TUnit {
 public:
  void Update() override;
  void Attack() override;
  void Draw() override;  // never mirrored
  const char* ClassName() const override { return "TFlakGun"; }

  float barrel = kBarrelMax;
  uint8_t barrelToggle = 0;
  float aim = 0;
  float targetDX = 0;
  float targetDY = 0;
  TTargetRef target;
  std::weak_ptr<TExplosion> lastExplosion;

  // The picture's frame for the barrel at rest (0..17) and firing (18..35,
  // or 36..53 for the second set), drawn truncated.
  float RestingFrame() const;
  float FiringFrame() const;

 private:
  void Track(int32_t now);
};
