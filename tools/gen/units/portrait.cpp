#include "portrait.h"

#include <algorithm>
#include <cmath>

#include "aircraft.h"

void PaintPlayerAircraft(cairo_t* cr, double x, double y, double diveDegrees, double length) {
  const TAirModel model = BuildPlayerAircraft(0);
  // The model's side view faces left (as the flight strip's frames);
  // mirrored, it faces right. Tilted a little more than in flight and
  // turned a few degrees towards the viewer, the picture shows the wing and
  // both engines.
  TAirPose pose = TurnPose(16);
  pose.pitch = diveDegrees;
  double halfW = 0, halfH = 0;
  AircraftExtents(model, {TurnPose(0)}, 1.0, halfW, halfH);
  // Drawn at most 130 pixels long and enlarged, so the model's shading bands
  // melt into smooth paint instead of showing as stripes at picture scale.
  const double shrink = std::min(1.0, 130 / length);
  const double scale = length / (2 * halfW) * shrink;
  const int size = static_cast<int>(std::ceil(length * shrink * 1.2));
  cairo_surface_t* draft = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* d = cairo_create(draft);
  DrawAircraftPose(d, model, pose, scale, size / 2.0, size / 2.0);
  cairo_destroy(d);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, -1 / shrink, 1 / shrink);
  cairo_set_source_surface(cr, draft, -size / 2.0, -size / 2.0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(draft);
}
