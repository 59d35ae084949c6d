// The level while it is played or edited: ground queries, the collision
// line, the per-frame update and the two drawing passes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/collision.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "world/ground_line.h"
#include "world/level.h"
#include "world/unit_classes.h"
#include "world/unit_def_writer.h"

// Read by the second pass of DrawLevel, which then plots the collision line in green.
bool showCollisionLine = false;

namespace {

// Each picture layer is cut into 1024-wide frames, one per segment: 6 across the strip.
constexpr int kSegmentWidth = 1024;
constexpr int kSegments = kLevelWidth / kSegmentWidth;

bool HasFlag(const TUnit& unit, int32_t flag) { return unit.def && (unit.def->flags & flag); }

// Raises the line to the opaque pixels of one frame of the unit's picture.
void ApplyUnitSilhouette(TLevel& level, const TUnit& unit, int frame) {
  if (!unit.def || !unit.def->pictures.image) return;
  TImage& image = *unit.def->pictures.image;
  // A frame outside the picture, or a frame that cannot be locked, leaves the line unchanged.
  if (frame < 0 || frame >= ImageFrames(image)) return;
  const TPixmap* pixels = LockImage(image, frame);
  if (!pixels) return;
  ApplySilhouette(level.groundY, unit.x, unit.y, pixels->width, pixels->height, pixels->pixels.data(), pixels->width);
}

// The range is clipped to the strip and to the stored line. A range wholly off the strip, such as
// a unit at x -500 with half-width 50, restores nothing.
void RestoreFromLandLine(TLevel& level, int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, kLevelWidth - 1);
  const int last = static_cast<int>(level.groundY.size()) - 1;
  to = std::min(to, last);
  for (int x = from; x <= to; ++x) level.groundY[static_cast<size_t>(x)] = GroundFromLandLine(level.landLine[x]);
}

// The two segments the camera can show, clipped to the strip.
void VisibleSegments(const TLevel& level, int& first, int& last) {
  // The screen is 1024 wide, so it overlaps at most two segments: segment 2 gives 2 and 3, and
  // segment 5 gives only 5.
  first = std::clamp(level.segment, 0, kSegments - 1);
  last = std::min(first + 1, kSegments - 1);
}

void DrawSegments(const TLevel& level, const TImage& image, float y) {
  int first, last;
  VisibleSegments(level, first, last);
  for (int k = first; k <= last && k < ImageFrames(image); ++k)
    DrawImage(image, level.scrollX + static_cast<float>(kSegmentWidth * k), y, k);
}

void DrawWater(const TLevel& level) {
  const int w = level.waterLevel;
  if (w <= 0) return;
  const int top = kPlayfieldBottom - w;
  // With water level 20, the top is 630 and that row is white. At y 640 t is 0.5, giving (110,
  // 135, 159). The bottom row 650 is (54, 66, 90), the darkest. Rows span the screen, independent
  // of scroll.
  for (int y = top; y <= kPlayfieldBottom; ++y) {
    if (y == top) {
      SetColor(255, 255, 255);
    } else {
      const double t = static_cast<double>(kPlayfieldBottom - y) / w;
      SetColor(static_cast<int>(54 + 113 * t), static_cast<int>(66 + 138 * t), static_cast<int>(90 + 138 * t));
    }
    DrawLine(0, static_cast<float>(y), 1024, static_cast<float>(y));
  }
  SetColor(255, 255, 255);
}

void DrawHighlights(const TLevel& level) {
  const TUserOptions* options = CurrentUserOptions();
  if (!options || !options->highlightUnits || !level.lensImage) return;
  for (const TUnitPtr& u : level.units) {
    if (!u->IsOnScreen() || !u->alive || !u->def || u->def->side == 3 || u->def->kind <= 1) continue;
    // The lens is scaled to the unit's frame width, so a 48-wide frame gives scale 2. The lens is
    // green for the player side and red for any other side.
    const float scale = static_cast<float>(u->FrameWidth()) / 24.0f;
    SetScale(scale, scale);
    if (u->def->side == kPlayerSide)
      SetColor(0, 255, 0);
    else
      SetColor(255, 0, 0);
    DrawImage(*level.lensImage, static_cast<float>(u->x + level.scrollX), static_cast<float>(u->y));
  }
  SetColor(255, 255, 255);
  SetScale(1, 1);
}

void DrawAirfieldArrows(const TLevel& level) {
  if (!level.airfieldArrows || !arrowsImage) return;
  // The alpha is a triangle wave with a one-second period: 1 at 0 ms, 0 at 500 ms, and back to 1.
  const float alpha = static_cast<float>(std::abs(static_cast<int>(TimeMs() % 1000) - 500)) / 500.0f;
  for (const TUnitPtr& u : level.units) {
    if (!u->IsOnScreen() || u->alive != 1 || !u->def || u->def->side == 1) continue;
    // Only living buildings of sub-kind 1 not on side 1 get arrows. The arrows are drawn 266
    // pixels either side and 72 above, with the right one mirrored.
    if (u->def->kind != kKindBuilding || u->def->subKind != 1) continue;
    const float sx = static_cast<float>(u->x + level.scrollX);
    const float y = static_cast<float>(u->y - 72);
    SetAlpha(alpha);
    DrawImage(*arrowsImage, sx - 266, y);
    SetScale(-1, 1);
    DrawImage(*arrowsImage, sx + 266, y);
    SetScale(1, 1);
  }
  SetAlpha(1);
}

void DrawDropPoint(const TLevel& level) {
  if (!level.dropPoint || !level.dropPointImage) return;
  SetScale(level.dropPointScale, 1);
  // This pulse repeats every 500 ms, twice as fast as the arrows; the scale stretches the marker
  // only horizontally.
  SetAlpha(static_cast<float>(std::abs(static_cast<int>(TimeMs() % 500) - 250)) / 250.0f);
  DrawImage(*level.dropPointImage, static_cast<float>(level.dropPoint->x) + level.scrollX,
            static_cast<float>(level.dropPoint->y));
  SetAlpha(1);
  SetScale(1, 1);
}

// An update may remove any units (itself, earlier or later ones) and append
// new ones; removals keep the order of the rest. Units already updated stay
// a prefix of the list, so the walk resumes after the last of them that is
// still there. The visited units are held until the walk ends: a freed unit's
// address could otherwise come back as a new unit and be taken for one.
void UpdateUnits(TLevel& level) {
  std::vector<TUnitPtr> visited;
  visited.reserve(level.units.size());
  size_t i = 0;
  while (i < level.units.size()) {
    const size_t before = level.units.size();
    visited.push_back(level.units[i]);
    visited.back()->Update();
    // Fast path: nothing was added or removed and slot i still holds the unit just updated.
    if (level.units.size() == before && level.units[i] == visited.back()) {
      ++i;
      continue;
    }
    // For example, with units A B C, updating B removes A. B is then found at index 0, so the walk
    // resumes at 1 (C). If every visited unit is gone, the walk restarts at 0, because the prefix
    // rule leaves only unvisited units.
    i = 0;
    for (auto v = visited.rbegin(); v != visited.rend(); ++v) {
      auto at = std::find(level.units.begin(), level.units.end(), *v);
      if (at != level.units.end()) {
        i = static_cast<size_t>(at - level.units.begin()) + 1;
        break;
      }
    }
  }
}

}  // namespace

int HeightAt(const TLevel& level, int x) {
  if (level.groundY.empty()) return kNoGroundY;
  const int last = static_cast<int>(level.groundY.size()) - 1;
  // x is clamped to the line's ends, so -10 reads column 0 and 9000 reads column 6143. An empty
  // line reports the gap value 800.
  return level.groundY[static_cast<size_t>(std::clamp(x, 0, last))];
}

void RebuildGroundY(TLevel& level, TUnit* unit) {
  if (level.groundY.empty()) level.groundY.assign(kLevelWidth, 0);
  // Without a unit, the whole line is rebuilt from the land line, and every silhouette unit adds
  // its frame 0.
  if (!unit) {
    RestoreFromLandLine(level, 0, kLevelWidth - 1);
    for (const TUnitPtr& u : level.units)
      if (HasFlag(*u, kDefSilhouette)) ApplyUnitSilhouette(level, *u, 0);
    return;
  }
  // With a unit, only the columns under its frame are rebuilt. For example, x 1000 with a 200-wide
  // frame covers 900..1100, using the unit's current frame.
  const int half = unit->FrameWidth() / 2;
  RestoreFromLandLine(level, static_cast<int>(unit->x - half), static_cast<int>(unit->x + half));
  if (HasFlag(*unit, kDefSilhouette)) ApplyUnitSilhouette(level, *unit, static_cast<int>(unit->frame));
  for (const TUnitPtr& other : level.units) {
    if (other.get() == unit || !other->def) continue;
    if (other->def->kind != kKindVehicle && other->def->kind != kKindSoldier) continue;
    // Vehicles and soldiers strictly inside that span are set falling, with ai mode and vertical
    // speed cleared, so they drop onto the new line.
    if (other->x > unit->x - half && other->x < unit->x + half) {
      other->falling = 1;
      other->aiMode = 0;
      other->vy = 0;
    }
  }
}

void UpdateLevelFrame(TLevel& level) {
  level.prevSegment = level.segment;
  // For example, scrollX -2500 gives segment 2. prevSegment keeps the previous frame's value.
  level.segment = std::abs(static_cast<int>(level.scrollX)) / kSegmentWidth;
  ResetCollisions(0);
  if (level.front.image) {
    int first, last;
    VisibleSegments(level, first, last);
    // The terrain frames of the visible segments are registered for collision at the playfield
    // bottom before any unit updates.
    for (int k = first; k <= last && k < ImageFrames(*level.front.image); ++k)
      CollideImage(*level.front.image, static_cast<float>(static_cast<int>(level.scrollX + kSegmentWidth * k)),
                   kPlayfieldBottom, k, 0, 1, nullptr);
  }
  UpdateUnits(level);
}

void DrawLevel(TLevel& level, int pass) {
  if (pass == 0) {
    SetColor(255, 255, 255);
    SetAlpha(1);
    if (level.sky.image) {
      // Parallax: at scrollX -5120 the sky has moved -1024. Its two 1024-wide frames thus cover
      // one screen of movement while the strip moves five.
      const float skyX = level.scrollX * 1024.0f / 5120.0f;
      // Pass 0 draws, back to front: sky, back layer, water, highlights, arrows, units, and drop
      // point.
      DrawImage(*level.sky.image, skyX, 30, 0);
      if (ImageFrames(*level.sky.image) > 1) DrawImage(*level.sky.image, skyX + 1024, 30, 1);
    }
    if (level.back.image) DrawSegments(level, *level.back.image, kPlayfieldBottom);
    DrawWater(level);
    DrawHighlights(level);
    DrawAirfieldArrows(level);
    for (size_t i = 0; i < level.units.size(); ++i) {
      TUnitPtr unit = level.units[i];
      if (unit->IsOnScreen()) unit->Draw();
    }
    DrawDropPoint(level);
    return;
  }
  // Any pass other than 0 draws over the units: a water tint, the terrain band, and optionally the
  // collision line.
  const int w = level.waterLevel;
  if (w > 0) {
    SetColor(13, 15, 21);
    SetAlpha(0.3f);
    DrawRect(0, static_cast<float>(kPlayfieldBottom - w), 1024, static_cast<float>(w));
    SetColor(255, 255, 255);
    SetAlpha(1);
  }
  if (level.front.image) DrawSegments(level, *level.front.image, kPlayfieldBottom);
  if (showCollisionLine) {
    SetColor(0, 255, 0);
    for (int sx = 0; sx <= 1024; ++sx)
      Plot(static_cast<float>(sx), static_cast<float>(HeightAt(level, static_cast<int>(sx - level.scrollX))));
  }
  SetColor(255, 255, 255);
}

void SortUnits(TLevel& level) {
  // Layers in order: decoration 0, building 1, loose object 2, and everything else or no
  // definition 3. The top-layer flag gives 4 whatever the kind.
  auto layerOf = [](const TUnit& u) {
    if (!u.def) return 3;
    if (u.def->flags & kDefTopLayer) return 4;
    switch (u.def->kind) {
      case kKindDecoration:
        return 0;
      case kKindBuilding:
        return 1;
      case kKindLooseObject:
        return 2;
      default:
        return 3;
    }
  };
  // A stable sort keeps each layer in its previous order, which is also the update order.
  std::stable_sort(level.units.begin(), level.units.end(),
                   [&](const TUnitPtr& a, const TUnitPtr& b) { return layerOf(*a) < layerOf(*b); });
}

int CountGroup(const TLevel& level, int group, bool aliveOnly) {
  return static_cast<int>(std::count_if(level.units.begin(), level.units.end(), [&](const TUnitPtr& u) {
    // With aliveOnly, CountsAsAlive decides which units count; without it, every unit of the group
    // counts.
    return u->group == group && (!aliveOnly || CountsAsAlive(*u));
  }));
}

void DrawMiniMap(const TLevel& level) {
  SetViewport(664, 0, 360, 30);
  for (const TUnitPtr& u : level.units) {
    if (!u->def || u->def->side >= 3 || u->health <= 0) continue;
    if (u->def->side == 1)
      SetColor(0, 0, 255);
    else
      SetColor(255, 0, 0);
    // The 360 x 30 map at x 664 scales world x by 17.26 (6144 maps to about 356) and y by 25 (650
    // maps to 26). Side 1 is blue; other sides below 3 are red.
    DrawRect(static_cast<float>(u->x / 17.26 + 664), static_cast<float>(u->y / 25), 4, 4);
  }
  SetColor(255, 255, 255);
  // The full 1024 x 768 viewport is restored for the drawing that follows.
  SetViewport(0, 0, 1024, 768);
}
