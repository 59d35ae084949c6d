/*
 * Keeps the parachutes in one list. Each step UpdateParachutes lowers each parachute by its own
 * fall speed. When its load would reach the ground, the load is moved into the level's units, made
 * alive and targetable, and reported to the mission targets. The empty parachute keeps sinking and
 * is removed once it is below the ground.
 */
#include "world/parachute.h"

#include "gfx/timing.h"
#include "world/level.h"
#include "world/mission_targets.h"
#include "world/projectile.h"

TObjectList<TParachute>& parachutes = *new TObjectList<TParachute>(true);

namespace {

// The load hangs with its top this far below the parachute's reference.
constexpr float kLoadDrop = 26;

const TImage* LoadPicture(const TUnit& load) { return load.def ? load.def->pictures.image.get() : nullptr; }

float LoadHandleY(const TUnit& load) {
  const TImage* image = LoadPicture(load);
  return image ? image->handleY : 0.0f;
}

}  // namespace

TParachute* CreateParachute(const TUnitPtr& load, float x, float y) {
  auto p = std::make_shared<TParachute>();
  p->x = x;
  p->y = y;
  // Parachutes released together fall at slightly different speeds and so spread apart.
  p->fallSpeed = static_cast<float>(RandomRange(0.14, 0.16));
  p->load = load;
  return parachutes.Add(std::move(p));
}

void UpdateParachutes(TLevel& level) {
  parachutes.ForEach([&](TParachute& p) {
    const int ground = HeightAt(level, static_cast<int>(p.x));
    // This check comes before the move, so a delivered parachute sinks one more step below ground
    // before it goes.
    if (p.y > ground) {
      parachutes.Remove(&p);
      return;
    }
    p.y += p.fallSpeed;
    // The load's bottom lies at p.y + handleY + 26. With handleY 10 and ground 400 the load lands
    // once p.y reaches 364.
    if (!p.load || ground > p.y + LoadHandleY(*p.load) + kLoadDrop) return;
    // Moving the pointer out empties `load`, so the load is delivered only once and Draw stops
    // drawing it under the parachute.
    TUnitPtr load = std::move(p.load);
    load->x = p.x;
    load->alive = 1;
    load->targetable = 1;
    load->y = ground;
    load->level = &level;
    level.units.push_back(load);
    ReportLoadLanded(*load);
  });
}

void DrawParachutes(float scrollX) {
  parachutes.ForEach([&](const TParachute& p) {
    const float sx = p.x + scrollX;
    if (weaponImages.parachute) DrawImage(*weaponImages.parachute, sx, p.y);
    if (!p.load) return;
    if (const TImage* image = LoadPicture(*p.load)) DrawImage(*image, sx, p.y + image->handleY + kLoadDrop, 0);
  });
}
