// The player's aircraft: its flight strip, its collision silhouette and its
// spin strip. vx4gen_plane RESOURCE_FOLDER
//
// Flight strip (80 x 60 frames, the aircraft's centre at (40, 30)): frames
// 0..41 face left, 42..83 the same frames facing right. Within each half:
// 0..3 level flight with the gear going from down (0) to retracted (3);
// 4..20 the turn-around with the gear down, from the own facing (4) through
// mid-turn (12) to the opposite facing (20); 24..40 the same turn with the
// gear up. The game reaches 21..23 only when the gear moves during a turn
// (gear offset added to the last turn frame): they show the finished turn
// with the gear partly retracted; 41 is the finished turn with the gear up.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft.h"
#include "sheet.h"

namespace {

constexpr int kFrameW = 80, kFrameH = 60, kHalf = 42;
constexpr double kCentreX = 40, kCentreY = 30;
constexpr double kScale = 5.4;  // pixels per model unit
constexpr int kSpinFrames = 30, kSpinW = 57, kSpinH = 79;
constexpr double kSpinX = 29, kSpinY = 40;

struct TFrameState {
  double yaw = 0;         // 0 own facing, 180 turned around
  int gear = 0;           // 0 down .. 3 retracted
  bool mirrored = false;  // the right-facing half mirrors the left-facing one
};

TFrameState FrameState(int frame) {
  const int half = frame / kHalf, k = frame % kHalf;
  TFrameState s;
  int turn = 0;
  if (k < 4) {
    s.gear = k;
  } else if (k < 24) {
    turn = std::min(k - 4, 16);
    s.gear = k - 4 - turn;
  } else {
    turn = std::min(k - 24, 16);
    s.gear = 3;
  }
  s.yaw = 180.0 * turn / 16;
  s.mirrored = half == 1;
  return s;
}

TAirModel ModelWithGear(int gear) { return BuildPlayerAircraft(1.0 - gear / 3.0); }

// Screen offset from the aircraft's centre of the lowest point of a wheel.
void WheelBottom(const TAirPose& pose, const TVec& centre, double r, double& x, double& y) {
  TVec c = ProjectPoint(pose, centre);
  x = c.x * kScale;
  y = -(c.y - r) * kScale;
}

bool DrawFlightStrip(const std::string& root) {
  std::vector<TAirPose> poses;
  for (int f = 0; f < 2 * kHalf; ++f) poses.push_back(TurnPose(FrameState(f).yaw));
  double halfW, halfH;
  AircraftExtents(ModelWithGear(0), poses, kScale, halfW, halfH);
  if (halfW > kCentreX || halfH > kCentreY) {
    std::fprintf(stderr, "the aircraft (%.1f x %.1f) does not fit its frame\n", 2 * halfW, 2 * halfH);
    return false;
  }
  TSheet sheet(kFrameW, kFrameH, 2 * kHalf, 21);
  sheet.DrawFrames([&](cairo_t* cr, int f) {
    TFrameState s = FrameState(f);
    if (s.mirrored) {
      cairo_translate(cr, kFrameW, 0);
      cairo_scale(cr, -1, 1);
    }
    DrawAircraftPose(cr, ModelWithGear(s.gear), TurnPose(s.yaw), kScale, kCentreX, kCentreY);
  });
  return sheet.Save(root, "plane/vx4n.png");
}

// The body without wheels and propeller discs, fully opaque: what touches
// the ground on a belly landing and what hits other units.
bool DrawSilhouette(const std::string& root) {
  TAirModel body = ModelWithGear(3);
  body.discs.clear();
  TSheet sheet(kFrameW, kFrameH, 2);
  sheet.DrawFrames([&](cairo_t* cr, int f) {
    if (f == 1) {
      cairo_translate(cr, kFrameW, 0);
      cairo_scale(cr, -1, 1);
    }
    DrawAircraftPose(cr, body, TurnPose(0), kScale, kCentreX, kCentreY);
  });
  cairo_surface_t* surface = sheet.surface();
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) row[x] = (row[x] >> 24) >= 128 ? 0xFF202020u : 0u;
  }
  cairo_surface_mark_dirty(surface);
  return sheet.Save(root, "plane/vx4m.png");
}

// Flames licking back from the near engine of a spinning aircraft: a
// chain of glowing blobs from white-hot at the engine to dark red smoke.
void EngineFire(cairo_t* cr, const TAirPose& pose, double scale, int frame) {
  TVec at = ProjectPoint(pose, {0.4, -0.45, 2.4});
  TVec tail = ProjectPoint(pose, {3.6, -0.45, 2.4});
  if (at.z < -0.5) return;  // behind the aircraft this frame
  const double x0 = kSpinX + at.x * scale, y0 = kSpinY - at.y * scale;
  const double x1 = kSpinX + tail.x * scale, y1 = kSpinY - tail.y * scale;
  const double flicker = 0.8 + 0.2 * std::sin(frame * 2.1);
  struct TFlame {
    double along, r;
    TRgb colour;
    double alpha;
  };
  const TFlame kFlames[] = {{1.0, 3.2, Rgb(70, 60, 56), 0.55},
                            {0.75, 3.0, Rgb(196, 52, 24), 0.85},
                            {0.5, 3.0, Rgb(244, 128, 30), 0.95},
                            {0.25, 2.6, Rgb(252, 210, 80), 1.0},
                            {0.05, 2.0, Rgb(255, 248, 210), 1.0}};
  for (const TFlame& f : kFlames) {
    const double t = f.along * flicker;
    const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t, r = f.r * (0.9 + 0.2 * flicker);
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, f.colour.r, f.colour.g, f.colour.b, f.alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.7, f.colour.r, f.colour.g, f.colour.b, f.alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, f.colour.r, f.colour.g, f.colour.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// Shot down: nose well down to the left, rolling about the fuselage once
// every 30 frames, smoke-blackened, with the near engine on fire.
bool DrawSpinStrip(const std::string& root) {
  TAirModel model = ModelWithGear(3);
  std::vector<TAirPose> poses;
  for (int k = 0; k < kSpinFrames; ++k) poses.push_back(TAirPose{62, 360.0 * k / kSpinFrames, 0, 0});
  double halfW, halfH;
  AircraftExtents(model, poses, 1.0, halfW, halfH);
  const double scale = std::min({kScale, (kSpinW - kSpinX - 1) / halfW, (kSpinY - 1) / halfH});
  TSheet sheet(kSpinW, kSpinH, kSpinFrames, 15);
  sheet.DrawFrames([&](cairo_t* cr, int k) { DrawAircraftPose(cr, model, poses[k], scale, kSpinX, kSpinY); });
  sheet.ForEachFrame([](cairo_surface_t* s, int x, int y, int w, int h, int) { Char(s, x, y, w, h, 0.3); });
  sheet.DrawFrames([&](cairo_t* cr, int k) { EngineFire(cr, poses[k], scale, k); });
  return sheet.Save(root, "plane/Shtopor.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_plane RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  // The wheels must meet the ground where the game puts the contact
  // points: main wheel 13 px ahead of and 11 px below the centre, tail
  // wheel 18 px behind and 4 px below.
  double mx, my, tx, ty;
  WheelBottom(TurnPose(0), {-2.41, -1.2, 2.4}, 0.48, mx, my);
  WheelBottom(TurnPose(0), {3.33, -0.51, 0}, 0.24, tx, ty);
  std::printf("vx4gen_plane: main wheel at (%.1f, %.1f), tail wheel at (%.1f, %.1f)\n", mx, my, tx, ty);
  bool ok = DrawFlightStrip(root);
  ok = DrawSilhouette(root) && ok;
  ok = DrawSpinStrip(root) && ok;
  return ok ? 0 : 1;
}
