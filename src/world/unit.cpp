/*
 * Holds the base behaviour shared by every unit. Each Update registers the unit's picture with the
 * collision system, runs OnDestroyed once health has fallen to 0, and keeps the unit's sound
 * playing. OnDestroyed marks the unit dead, switches to its DAMAGED frame, rebuilds the ground
 * line for silhouette units and reports through reportDestroyed. Targeting combines IsHostileTo,
 * which works on side numbers and the shared playerPlane, with FindTarget's scan of the level's
 * units.
 */
#include "world/unit.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/collision.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "res/sound_fx.h"
#include "world/air_unit.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/timed_actions.h"
#include "world/unit_def_writer.h"

TUnit* playerPlane = nullptr;
TDestroyedReport reportDestroyed = nullptr;

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

// Ships sink in state 2, aircraft in the air unit's sinking state.
bool IsSinking(const TUnit& u) {
  // A unit without a definition is never sinking.
  if (!u.def) return false;
  return (u.def->kind == kKindShip && u.alive == 2) || (u.def->kind == kKindAircraft && u.alive == kAirSinking);
}

bool CountsAsAlive(const TUnit& u) { return u.alive != 0 && !IsSinking(u); }

// Timed actions and the smoke hold plain pointers to their unit.
TUnit::~TUnit() {
  CancelAllFor(this);
  if (smoke) smoke->source = nullptr;
}

int TUnit::FrameWidth() const { return def && def->pictures.image ? def->pictures.image->width : 0; }
float TUnit::ScrollX() const { return level ? level->scrollX : 0.0f; }

double TUnit::ReachAlong(double, double, double, double) const { return -std::numeric_limits<double>::infinity(); }

double BodyReach(double cx, double cy, double noseX, double noseY, double x, double y, double dx, double dy) {
  // Projects the centre offset on the direction and adds the absolute nose projection: centre
  // (10,0), point (0,0), direction (1,0) and nose (5,0) give 10 + 5 = 15, and a nose of (-5,0)
  // gives the same.
  return (cx - x) * dx + (cy - y) * dy + std::fabs(noseX * dx + noseY * dy);
}

int32_t TUnit::AnimFrame(const std::string& name, float t) { return def ? ::AnimFrame(*def, name, t) : 0; }

void TUnit::Update() {
  screenX = x + ScrollX();
  if (def && def->pictures.image) {
    const TImage& image = *def->pictures.image;
    const int f = static_cast<int>(frame);
    // Silhouette units also register the image unrotated with argument 1. Every unit then
    // registers it rotated and mirrored with argument 2, and the render state is reset afterwards
    // so later draws are unaffected.
    if (def->flags & kDefSilhouette)
      CollideImage(image, static_cast<float>(screenX), static_cast<float>(y), f, 0, 1, this);
    SetRotation(angle);
    SetScale(static_cast<float>(dir), 1);
    CollideImage(image, static_cast<float>(screenX), static_cast<float>(y), f, 0, 2, this);
    SetRotation(0);
    SetScale(1, 1);
  }
  if (!alive) return;
  // destroyedHandled makes this run once, even while health stays at 0.
  if (health <= 0 && !destroyedHandled) OnDestroyed();
  // The sound plays when soundMode is 0 or aiMode is above 1, at the user's volume, or at 100
  // without options.
  if (def && !def->soundName.empty() && (def->soundMode == 0 || aiMode > 1)) {
    const TUserOptions* options = CurrentUserOptions();
    TSoundFx::Play(def->soundName, options ? options->soundVolume : 100, static_cast<float>(screenX), 1, -1, 0, true);
  }
}

void TUnit::OnDestroyed() {
  // Gives frame 0 when the definition has no DAMAGED sequence.
  if (def) frame = static_cast<float>(FrameOf(*def, "DAMAGED"));
  alive = 0;
  if (def && !def->soundName.empty()) TSoundFx::Stop(def->soundName);
  destroyedHandled = 1;
  if (def && (def->flags & kDefSilhouette) && level) RebuildGroundY(*level, this);
  if (reportDestroyed) reportDestroyed(*this, true);
}

void TUnit::Attack() {}

void TUnit::Draw() {
  if (!def || !def->pictures.image) return;
  const float sx = static_cast<float>(x + ScrollX());
  SetScale(static_cast<float>(dir), 1);
  SetRotation(angle);
  DrawImage(*def->pictures.image, sx, static_cast<float>(y), static_cast<int>(frame));
  SetRotation(0);
  SetScale(1, 1);
  DrawDebugMarks();
}

void TUnit::DrawDebugMarks() {
  if (!debugInfo || health <= 0 || !def) return;
  const float sx = static_cast<float>(x + ScrollX());
  if (contactPoints) contactPoints->DrawDebug();
  int r, g, b;
  GetColor(r, g, b);
  const float barY = static_cast<float>(y - 30);
  SetLineWidth(3);
  SetColor(0, 0, 0);
  DrawLine(sx - 20, barY, sx + 20, barY);
  SetLineWidth(1);
  SetColor(0, 255, 0);
  // The bar is 40 px wide and drawn 30 above y: health 50 of 200 fills 10 px, and maxHealth 0
  // gives an empty bar. The caller's colour is saved and restored around it.
  const float share = def->maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(def->maxHealth) : 0.0f;
  DrawLine(sx - 20, barY, sx - 20 + 40 * share, barY);
  SetColor(r, g, b);
}

bool TUnit::IsOnScreen() const {
  const int half = FrameWidth() / 2;
  const double sx = x + ScrollX();
  // Counts as visible while any part overlaps the 1024 screen columns: a 100-wide frame at sx -40
  // is visible (10 > 0), at sx -50 it is not.
  return sx + half > 0 && sx - half < 1024;
}

bool TUnit::IsHostileTo(const TUnit& other) const {
  if (!def) return false;
  // The player's plane counts as hostile only to side 1 units, whatever its own definition says.
  if (&other == playerPlane) return def->side == 1;
  if (!other.def) return false;
  const uint8_t a = def->side, b = other.def->side;
  // Side 1 opposes sides 0 and 2; any other side is hostile to no one.
  if (a == 1) return b == 0 || b == 2;
  if (a == 0 || a == 2) return b == 1;
  return false;
}

// Returns the first match, not the nearest: the player's plane first, then level units in list
// order. Range is tested on horizontal distance only, strictly between minRange and maxRange.
TUnit* TUnit::FindTarget(bool wantGround, bool wantAir, bool includePlayer, bool frontOnly) {
  if (!def) return nullptr;
  auto inRange = [&](double dx) {
    const double d = std::abs(dx);
    return def->minRange < d && d < def->maxRange;
  };
  if (includePlayer && def->side == 1 && playerPlane && playerPlane->alive) {
    const double dx = playerPlane->x - x;
    if ((!frontOnly || Sign(dx) == dir) && inRange(dx)) return playerPlane;
  }
  if (!level) return nullptr;
  for (const TUnitPtr& u : level->units) {
    // Skips itself, units without a definition, units that are not hostile, not counted alive or
    // not targetable, and kinds 0 and 1.
    if (u.get() == this || !u->def || !IsHostileTo(*u) || !CountsAsAlive(*u) || !u->targetable || u->def->kind <= 1)
      continue;
    const bool air = u->IsAirUnit();
    if (!((wantAir && air) || (wantGround && !air))) continue;
    const double dx = u->x - x;
    // With frontOnly, a unit straight above or below (dx 0) is never chosen.
    if (frontOnly && Sign(dx) != dir) continue;
    if (inRange(dx)) return u.get();
  }
  return nullptr;
}

void TUnit::UpdateSmoke() { UpdateDamageSmoke(*this); }
