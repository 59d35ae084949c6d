#include "world/contact_points.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gfx/render.h"
#include "gfx/timing.h"
#include "world/level.h"

namespace {

int Sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

void SetupPoint(TContactPoint& p, float x, float y) {
  p.offset = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  p.radius = std::sqrt(x * x + y * y);
  p.bearing = static_cast<float>(Atan2Deg(y, x));
}

// Truncates toward zero, but a value a rounding error short of a whole
// number counts as that number: an unturned point lands on its own offset.
int32_t Truncate(double v) { return static_cast<int32_t>(v + (v < 0 ? -1e-4 : 1e-4)); }

// Places the point for a unit at (x, y) turned by `angle` and measures it.
int Measure(const TLevel& level, TContactPoint& p, float angle, double x, double y, bool waterIsGround) {
  const double a = static_cast<double>(angle) + p.bearing;
  p.world = {Truncate(x + p.radius * CosDeg(a)), Truncate(y + p.radius * SinDeg(a))};
  return GroundDistance(level, p.world.x, p.world.y, waterIsGround);
}

// +1 when turning the unit clockwise (a growing angle) lowers the point on
// the screen, -1 when it raises it.
float LoweringTurn(const TContactPoint& p, float angle) {
  return CosDeg(static_cast<double>(angle) + p.bearing) >= 0 ? 1.0f : -1.0f;
}

void Classify(TContactPoints& c, int dA, int dB) {
  const bool both = (dA == 0 && dB == 0) || (dA < 0 && dB < 0);
  c.pointA.contact = both || dA < 1 ? 1 : 0;
  c.pointB.contact = both || (dA >= 1 && dB < 1) ? 1 : 0;
}

}  // namespace

int32_t GroundDistance(const TLevel& level, double screenX, double y, bool waterIsGround) {
  const int worldX = std::clamp(static_cast<int>(screenX - level.scrollX), 0, kLevelWidth - 1);
  const int ground = HeightAt(level, worldX);
  const int surface = kPlayfieldBottom - level.waterLevel;
  if (waterIsGround && ground > surface) return static_cast<int32_t>(surface - y);
  return static_cast<int32_t>(ground - y);
}

void TContactPoints::SetupPoints(float ax, float ay, float bx, float by, bool single) {
  SetupPoint(pointA, ax, ay);
  singlePoint = single ? 1 : 0;
  if (!single) SetupPoint(pointB, bx, by);
}

void TContactPoints::MirrorPoints() {
  if (singlePoint) return;
  const TPoint a = pointA.offset, b = pointB.offset;
  SetupPoints(static_cast<float>(-b.x), static_cast<float>(-b.y), static_cast<float>(-a.x), static_cast<float>(-a.y));
}

void TContactPoints::Settle(const TLevel& level, float step, float& angle, double& x, double& y, bool waterIsGround) {
  if (singlePoint) {
    auto measure = [&] {
      pointA.world = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
      return GroundDistance(level, pointA.world.x, pointA.world.y, waterIsGround);
    };
    int d = measure();
    pointA.contact = d < 1 ? 1 : 0;
    y += Sign(d);
    d = measure();
    pointA.contact = d < 1 ? 1 : 0;
    return;
  }
  int dA = Measure(level, pointA, angle, x, y, waterIsGround);
  int dB = Measure(level, pointB, angle, x, y, waterIsGround);
  if (dA == 0 && dB == 0) {
    // Resting on both points already.
  } else if (dA < 0 && dB < 0) {
    y -= step;
  } else if (dA < 1) {
    // A touches: lift the unit out of the ground, then pivot so that B
    // comes down while it is in the air (also when A touches exactly,
    // which would otherwise leave B hanging for good) and up when the lift
    // pushed it into the ground. The turn follows the points' geometry, so
    // mirrored points settle alike.
    const float s = step * static_cast<float>(Sign(dA));
    y += s;
    dB = Measure(level, pointB, angle, x, y, waterIsGround);
    const float lower = LoweringTurn(pointB, angle);
    if (dB >= 1)
      angle += step * lower;
    else if (dB < 0 || s != 0)
      angle -= step * lower;
  } else if (dB < 1) {
    y += Sign(dB);
    dA = Measure(level, pointA, angle, x, y, waterIsGround);
    angle += (dA < 1 ? -step : step) * LoweringTurn(pointA, angle);
  } else {
    y += step;  // both in the air: drop
  }
  dA = Measure(level, pointA, angle, x, y, waterIsGround);
  dB = Measure(level, pointB, angle, x, y, waterIsGround);
  Classify(*this, dA, dB);
}

void TContactPoints::DrawDebug() const {
  int r, g, b;
  GetColor(r, g, b);
  if (!singlePoint) {
    SetColor(255, 255, 0);
    DrawLine(static_cast<float>(pointA.world.x), static_cast<float>(pointA.world.y), static_cast<float>(pointB.world.x),
             static_cast<float>(pointB.world.y));
  }
  for (const TContactPoint* p : {&pointA, &pointB}) {
    if (p == &pointB && singlePoint) break;
    SetColor(p->contact ? 255 : 0, p->contact ? 0 : 255, 0);
    DrawRect(static_cast<float>(p->world.x - 2), static_cast<float>(p->world.y - 2), 4, 4);
  }
  SetColor(r, g, b);
}
