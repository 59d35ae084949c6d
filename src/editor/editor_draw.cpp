// The canvas frame: the level as the game draws it, with the editor's
// overlays on top.
#include <cmath>
#include <numbers>

#include "editor/editor.h"
#include "gfx/graphics.h"
#include "gfx/render.h"
#include "world/unit_classes.h"

namespace {

// The canvas bottom as a float, used for full-height vertical lines and for drawing flight
// heights.
constexpr float kCanvasBottom = static_cast<float>(kCanvasHeight);

void RectOutline(float x, float y, float w, float h) {
  DrawLine(x, y, x + w, y);
  DrawLine(x + w, y, x + w, y + h);
  DrawLine(x + w, y + h, x, y + h);
  DrawLine(x, y + h, x, y);
}

// Approximates the circle with 48 straight chords, each from angle a to angle b.
void CircleOutline(float cx, float cy, float r) {
  constexpr int kSegments = 48;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    const float b = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSegments;
    DrawLine(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b), false);
  }
}

// A filled disc through DrawOval, using the square of side 2r centred on (cx, cy) as its bounding
// box.
void Disc(float cx, float cy, float r) { DrawOval(cx - r, cy - r, 2 * r, 2 * r); }

void VerticalLine(float x) { DrawLine(x, 0, x, kCanvasBottom); }

}  // namespace

void TEditor::DrawSelection(const TUnit& unit) {
  if (!unit.def) return;
  const TGObject& def = *unit.def;
  // Unit positions are in world coordinates, and adding scrollX turns them into canvas ones: with
  // x 2512 and scrollX -2000, the unit is drawn at 512.
  const float scroll = currentLevel->scrollX;
  const float sx = static_cast<float>(unit.x) + scroll;
  const float sy = static_cast<float>(unit.y);
  SetColor(0, 255, 0);
  // The frame box is shifted by the handle offsets, so the unit's (x, y) is its handle point,
  // matching the hit test in UnitAtMouse.
  RectOutline(sx - static_cast<float>(def.handleX), sy - static_cast<float>(def.handleY),
              static_cast<float>(def.frameWidth), static_cast<float>(def.frameHeight));
  // Ranges are drawn at a quarter alpha: the minimum range in the green still set, the maximum in
  // red. Alpha goes back to 1 before the lines.
  SetAlpha(0.25f);
  if (def.minRange > 0) Disc(sx, sy, static_cast<float>(def.minRange));
  if (def.maxRange > 0) {
    SetColor(255, 0, 0);
    Disc(sx, sy, static_cast<float>(def.maxRange));
  }
  SetAlpha(1);
  if (unit.IsAirUnit()) {
    SetColor(255, 0, 0);
    // Flight height counts up from the canvas bottom: a height of 200 draws the line at 650 - 200
    // = 450.
    const float h = kCanvasBottom - static_cast<float>(unit.flightHeight);
    DrawLine(0, h, kCanvasWidth, h);
    // For an air unit in aiMode 2, the patrol box is drawn: its y edges as-is, its x edges shifted
    // by the scroll.
    if (unit.aiMode == 2) {
      SetColor(255, 255, 0);
      DrawLine(0, static_cast<float>(unit.patrolFrom.y), kCanvasWidth, static_cast<float>(unit.patrolFrom.y));
      DrawLine(0, static_cast<float>(unit.patrolTo.y), kCanvasWidth, static_cast<float>(unit.patrolTo.y));
      VerticalLine(static_cast<float>(unit.patrolFrom.x) + scroll);
      VerticalLine(static_cast<float>(unit.patrolTo.x) + scroll);
    }
  } else if (unit.aiMode == 2 || unit.aiMode == 3) {
    SetColor(255, 0, 0);
    const float from = static_cast<float>(unit.areaFrom) + scroll;
    DrawLine(sx, sy, from, sy);
    VerticalLine(from);
    if (unit.aiMode == 2) {
      const float to = static_cast<float>(unit.areaTo) + scroll;
      DrawLine(sx, sy, to, sy);
      VerticalLine(to);
    }
  }
}

void TEditor::DrawPlayerStart() {
  if (!editorPlane) return;
  // Only the first airfield in the unit list gets the start plane; the return ends the search.
  for (const TUnitPtr& unit : currentLevel->units) {
    if (!dynamic_cast<const TAirfield*>(unit.get())) continue;
    const float x = static_cast<float>(unit->x) + currentLevel->scrollX;
    const float y = static_cast<float>(unit->y) - 10;
    SetColor(255, 255, 255);
    // Airfields at x up to 3072 show the plane mirrored, 150 pixels to the left and tilted -12;
    // the others show it to the right, tilted 12. Scale and rotation are then reset so later
    // drawing is unaffected.
    if (unit->x <= 3072) {
      SetScale(-1, 1);
      SetRotation(-12);
      DrawImage(*editorPlane, x - 150, y);
    } else {
      SetRotation(12);
      DrawImage(*editorPlane, x + 150, y);
    }
    SetScale(1, 1);
    SetRotation(0);
    return;
  }
}

void TEditor::DrawBrush() {
  SetColor(255, 255, 255);
  const float r = static_cast<float>(brushRadius);
  // Each point of the current stroke is outlined at the current radius; MouseUp clears the points.
  for (const TPoint& p : strokePoints) CircleOutline(static_cast<float>(p.x), static_cast<float>(p.y), r);
  // The cursor circle appears only in brush modes: half-transparent green for drawing, red for
  // erasing.
  if (pickMode != kPickDraw && pickMode != kPickErase) return;
  SetAlpha(0.5f);
  if (pickMode == kPickDraw) {
    SetColor(0, 255, 0);
  } else {
    SetColor(255, 0, 0);
  }
  CircleOutline(static_cast<float>(canvasMouseX), static_cast<float>(canvasMouseY), r);
  SetAlpha(1);
}

void TEditor::RedrawCanvas() {
  // Render state is reset at the start and end so settings left by one frame's overlays do not
  // carry into the next.
  ResetRenderState();
  ClearScreen();
  TLevel& lvl = *currentLevel;
  UpdateLevelFrame(lvl);
  DrawLevel(lvl, 0);
  DrawLevel(lvl, 1);
  // The overlays come after both level passes so they sit on top of the level.
  if (selectedUnit) DrawSelection(*selectedUnit);
  DrawPlayerStart();
  DrawBrush();
  ResetRenderState();
}
