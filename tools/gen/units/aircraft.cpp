/*
 * Builds simple 3D aircraft models from three kinds of parts and renders them into sprite strips.
 * The parts are bodies of revolution made of circular stations along x, flat polygon plates, and
 * discs. Each frame rotates the model with a pose matrix and projects it orthographically,
 * dropping depth and flipping y for cairo. Parts are then painted far to near by their centre
 * depth plus a per-part bias. A strip holds 40 yaw-sweep frames followed by the spin frames. Its
 * frame size is the largest projected extent over every frame's orientation, so the model always
 * sits at the frame centre and never clips.
 */
#include "aircraft.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "sheet.h"

namespace {

constexpr double kDeg = M_PI / 180;

// A 3x3 matrix in row-major order that starts as the identity. It multiplies column vectors, so in
// a product the rightmost factor acts first.
struct TMat {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  TVec operator*(const TVec& v) const {
    return TVec{m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  // Entry (i, j) of the product is row i of this matrix dotted with column j of o, which makes
  // (A*B)*v equal to A*(B*v).
  TMat operator*(const TMat& o) const {
    TMat r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
};

// A positive angle turns +y towards +z; at 90 degrees (0,1,0) becomes (0,0,1).
TMat RotX(double degrees) {
  double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
  TMat r;
  r.m[1][1] = c, r.m[1][2] = -s, r.m[2][1] = s, r.m[2][2] = c;
  return r;
}
// A positive angle turns +z towards +x; at 90 degrees (1,0,0) becomes (0,0,-1).
TMat RotY(double degrees) {
  double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
  TMat r;
  r.m[0][0] = c, r.m[0][2] = s, r.m[2][0] = -s, r.m[2][2] = c;
  return r;
}
// A positive angle turns +x towards +y, which raises or lowers the nose of a model whose fuselage
// lies along x.
TMat RotZ(double degrees) {
  double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
  TMat r;
  r.m[0][0] = c, r.m[0][1] = -s, r.m[1][0] = s, r.m[1][1] = c;
  return r;
}

// Roll about the fuselage axis is applied first, then yaw about y, then tilt about the x axis
// again, and pitch about z last. With a yaw of 0, tilt and roll therefore both spin the model
// about its own fuselage.
TMat PoseMatrix(const TAirPose& pose) { return RotZ(pose.pitch) * RotX(pose.tilt) * RotY(pose.yaw) * RotX(pose.roll); }

// Orientation of frame i of the strip.
TMat FrameOrientation(int i) {
  // Frame i of the sweep has a yaw of 9 degrees times i. Frame 0 is at 0, frame 20 at 180 and
  // frame 39 at 351. This puts each of the two turn sequences on one half of the circle.
  if (i < 40) return PoseMatrix(TurnPose(180.0 * i / 20.0));
  // Spin: nose down, rolling about the fuselage.
  int k = i - 40;
  // k runs from 0 to 28 for frames 40 to 68, giving 29 even steps of about 12.4 degrees that stop
  // one step short of a full turn, at about 347.6 degrees. The pitch of 28 stays fixed throughout.
  return PoseMatrix(TAirPose{28, 360.0 * k / 29.0, 0, 0});
}

// Orthographic view: a point is rotated by m, its x and y are scaled about (cx, cy), and y is
// negated because cairo's y grows downwards. View-space z is the depth, and larger values are
// nearer the viewer, so they are painted later.
struct TView {
  TMat m;
  double scale, cx, cy;
  void Project(const TVec& p, double& x, double& y) const {
    TVec q = m * p;
    x = cx + scale * q.x;
    y = cy - scale * q.y;
  }
  double Depth(const TVec& p) const { return (m * p).z; }
};

// Path of the projection of a circle of radius r around `centre` whose
// plane is perpendicular to `normal`.
void CirclePath(cairo_t* cr, const TView& view, const TVec& centre, const TVec& normal, double r) {
  // A circle seen at an angle projects to an ellipse. Its major semi-axis r*scale lies across the
  // projected normal, and its minor semi-axis is shrunk by |n.z| along that normal, which the
  // rotation by angle aligns with x. A fuselage circle seen exactly side-on (n.z = 0) keeps 5% of
  // its width as a thin sliver, and the 0.3 floor keeps the scale non-zero so cairo's matrix stays
  // invertible. Because the transform is restored before the path is used, callers stroke it with
  // unsquashed line widths.
  TVec n = view.m * normal;
  double px, py;
  view.Project(centre, px, py);
  double angle = std::atan2(-n.y, n.x);
  double minor = r * view.scale * std::max(std::fabs(n.z), 0.05);
  double major = r * view.scale;
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_rotate(cr, angle);
  cairo_scale(cr, std::max(minor, 0.3), std::max(major, 0.3));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// A flat 2D marking drawn in the plane spanned by u and v at centre.
void Decal(cairo_t* cr, const TView& view, int side, const TVec& centre, const TVec& u, const TVec& v) {
  // U and V are the view-space images of the marking's local x and y axes. The matrix sends local
  // x to the screen projection of U, and local y to the reverse of V's projection, so with markV =
  // -x the marking's y runs towards +x. A projected unit square covering less than 0.8 square
  // pixels is skipped. The determinant's sign is not tested, so a mirrored view draws the marking
  // mirrored.
  TVec U = view.m * u, V = view.m * v;
  double px, py;
  view.Project(centre, px, py);
  double xx = U.x * view.scale, yx = -U.y * view.scale, xy = -V.x * view.scale, yy = V.y * view.scale;
  if (std::fabs(xx * yy - xy * yx) < 0.8) return;  // edge-on
  cairo_save(cr);
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, xx, yx, xy, yy, px, py);
  cairo_transform(cr, &matrix);
  DrawMarking(cr, side, 0, 0, 1);
  cairo_restore(cr);
}

// Linear interpolation of the radius between neighbouring stations, which must be in ascending x.
// For example, stations (x 0, r 0.5) and (x 1, r 0.7) give 0.55 at x = 0.25. An x before the first
// station extrapolates from the first pair. Past the last station the result is the last radius,
// an empty body gives 0, and a single station gives its own radius.
double RadiusAt(const TBody& body, double x) {
  const auto& s = body.stations;
  for (size_t i = 1; i < s.size(); ++i) {
    if (x <= s[i].x) {
      double t = (x - s[i - 1].x) / std::max(1e-9, s[i].x - s[i - 1].x);
      return s[i - 1].r + (s[i].r - s[i - 1].r) * t;
    }
  }
  return s.empty() ? 0 : s.back().r;
}

// Stations are sorted far to near so that a nearer circle's fill covers a farther one. stable_sort
// keeps the x order when all depths tie, as they do in a pure side view.
void DrawBody(cairo_t* cr, const TView& view, const TBody& body, int side) {
  const TVec axis{1, 0, 0};
  std::vector<const TStation*> order;
  for (const TStation& s : body.stations) order.push_back(&s);
  std::stable_sort(order.begin(), order.end(), [&](const TStation* a, const TStation* b) {
    return view.Depth({a->x, a->y, body.z}) < view.Depth({b->x, b->y, body.z});
  });
  // The body is the union of its station circles and of the strips that
  // join neighbouring circles along the silhouette (which carry a side view,
  // where the circles are seen edge-on). Everything is stroked wide first
  // and filled after, so only the outline of the union stays dark.
  auto bridge = [&](size_t i) {
    // Builds the quad joining the two circles' tangent points on either side of the projected
    // fuselage axis, (px, py) being the unit perpendicular to that axis. When the axis points
    // almost straight at the viewer it has no screen direction, and the circles alone make the
    // silhouette.
    const TStation& a = body.stations[i];
    const TStation& b = body.stations[i + 1];
    TVec n = view.m * axis;
    double ax = n.x, ay = -n.y, len = std::hypot(ax, ay);
    if (len < 1e-3) return;
    double px = -ay / len, py = ax / len;
    double x0, y0, x1, y1;
    view.Project({a.x, a.y, body.z}, x0, y0);
    view.Project({b.x, b.y, body.z}, x1, y1);
    double ra = a.r * view.scale, rb = b.r * view.scale;
    cairo_move_to(cr, x0 + px * ra, y0 + py * ra);
    cairo_line_to(cr, x1 + px * rb, y1 + py * rb);
    cairo_line_to(cr, x1 - px * rb, y1 - py * rb);
    cairo_line_to(cr, x0 - px * ra, y0 - py * ra);
    cairo_close_path(cr);
  };
  for (const TStation* s : order) CirclePath(cr, view, {s->x, s->y, body.z}, axis, s->r);
  for (size_t i = 0; i + 1 < body.stations.size(); ++i) bridge(i);
  // Only half of this 2.2 width survives the fills below, leaving an outline 1.1 wide, the same
  // width DrawPlate strokes.
  cairo_set_line_width(cr, 2 * 1.1);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);

  // Shading runs along the screen direction of the model's +y. If +y points at the viewer it falls
  // back to screen up. One gradient centre, at the mean station position, and one reach, the
  // largest radius, are shared by every station so the light bands line up along the whole body.
  TVec up = view.m * TVec{0, 1, 0};
  double dx = up.x, dy = -up.y, len = std::hypot(dx, dy);
  if (len < 1e-3) dx = 0, dy = -1, len = 1;
  dx /= len, dy /= len;
  double rmax = 0, mx = 0, my = 0;
  for (const TStation& s : body.stations) {
    rmax = std::max(rmax, s.r);
    mx += s.x, my += s.y;
  }
  mx /= std::max<size_t>(1, body.stations.size());
  my /= std::max<size_t>(1, body.stations.size());
  double cxp, cyp;
  view.Project({mx, my, body.z}, cxp, cyp);
  const double reach = rmax * view.scale;
  // Where the top colour gives way to the belly colour. When +y lies in the screen plane (up.z 0)
  // the change is at 0.5; at up.z 0.5 it moves to 0.725, showing more of the top. The clamp keeps
  // both colours in view.
  const double mid = std::clamp(0.5 + 0.45 * up.z, 0.06, 0.94);
  for (const TStation* s : order) {
    CirclePath(cr, view, {s->x, s->y, body.z}, axis, s->r);
    // order holds pointers into body.stations, so the pointer difference is the station's index.
    // Each fill also paints the bridge to the next station, so a recoloured station's colour
    // reaches to its neighbour.
    size_t i = static_cast<size_t>(s - body.stations.data());
    if (i + 1 < body.stations.size()) bridge(i);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(cxp + dx * reach, cyp + dy * reach, cxp - dx * reach, cyp - dy * reach);
    TRgb a = Lighter(s->top, body.glass ? 0.45 : 0.3), b = s->top, c = s->bottom, d = Darker(s->bottom, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, mid * 0.8, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, mid, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // A flank is marked only if its outward normal faces the viewer with view z of at least 0.25.
  // The centre is set just inside the skin at that flank, using the interpolated radius at markX.
  if (body.markR > 0) {
    for (int flank : {1, -1}) {
      TVec n = view.m * TVec{0, 0, double(flank)};
      if (n.z < 0.25) continue;
      double r = RadiusAt(body, body.markX);
      TVec centre{body.markX, body.markY, body.z + flank * r * 0.95};
      Decal(cr, view, side, centre, {body.markR, 0, 0}, {0, body.markR, 0});
    }
  }
}

// Plates are flat polygons in model space. The face towards the viewer picks the top or bottom
// colour, and brightness follows |n.z|: edge-on gives Darker(base, 0.3) and face-on gives
// Lighter(base, 0.08). A marking appears only when facing exceeds 0.3.
void DrawPlate(cairo_t* cr, const TView& view, const TPlate& plate, int side) {
  cairo_new_path(cr);
  for (const TVec& p : plate.points) {
    double x, y;
    view.Project(p, x, y);
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  TVec n = view.m * plate.normal;
  const TRgb& base = n.z >= 0 ? plate.top : plate.bottom;
  double facing = std::fabs(n.z);
  TRgb colour = Mix(Darker(base, 0.3), Lighter(base, 0.08), facing);
  SetColor(cr, colour);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  if (plate.markR > 0 && facing > 0.3) {
    TVec u{plate.markU.x * plate.markR, plate.markU.y * plate.markR, plate.markU.z * plate.markR};
    TVec v{plate.markV.x * plate.markR, plate.markV.y * plate.markR, plate.markV.z * plate.markR};
    Decal(cr, view, side, plate.markCentre, u, v);
  }
}

// A disc without an outline, such as a propeller, keeps only a faint 0.6-wide edge at 0.35 alpha,
// so the translucent fill reads as a blur.
void DrawDisc(cairo_t* cr, const TView& view, const TDisc& disc) {
  CirclePath(cr, view, disc.centre, disc.normal, disc.r);
  SetColor(cr, disc.colour, disc.alpha);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, disc.outline ? 1.0 : 0.6);
  SetColor(cr, palette::kOutline, disc.outline ? 0.9 : 0.35);
  cairo_stroke(cr);
}

// Vertex average, not the area centroid. An empty list divides by 1 and returns the default TVec.
TVec Centroid(const std::vector<TVec>& points) {
  TVec c;
  for (const TVec& p : points) c.x += p.x, c.y += p.y, c.z += p.z;
  double n = std::max<size_t>(1, points.size());
  return TVec{c.x / n, c.y / n, c.z / n};
}

// Painter's ordering: each part is keyed by the depth of its centre plus its depthBias, sorted so
// the farthest comes first, then drawn. The sort is stable, so on equal keys bodies stay before
// plates and plates before discs, each in insertion order. The draw closures hold pointers to the
// model's parts and capture cr and view by reference, so they are valid only inside this call,
// where they run.
void DrawModel(cairo_t* cr, const TView& view, const TAirModel& model) {
  struct TItem {
    double depth;
    std::function<void()> draw;
  };
  std::vector<TItem> items;
  for (const TBody& b : model.bodies) {
    double mx = 0, my = 0;
    for (const TStation& s : b.stations) mx += s.x, my += s.y;
    mx /= std::max<size_t>(1, b.stations.size()), my /= std::max<size_t>(1, b.stations.size());
    items.push_back({view.Depth({mx, my, b.z}) + b.depthBias, [&, bp = &b] { DrawBody(cr, view, *bp, model.side); }});
  }
  for (const TPlate& p : model.plates)
    items.push_back(
        {view.Depth(Centroid(p.points)) + p.depthBias, [&, pp = &p] { DrawPlate(cr, view, *pp, model.side); }});
  for (const TDisc& d : model.discs)
    items.push_back({view.Depth(d.centre) + d.depthBias, [&, dp = &d] { DrawDisc(cr, view, *dp); }});
  std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) { return a.depth < b.depth; });
  for (const TItem& item : items) item.draw();
}

// Half extents of the model's projection in the given orientations.
void Extents(const TAirModel& model, const std::vector<TMat>& orientations, double scale, double& halfW,
             double& halfH) {
  // The model origin projects to (0,0), so these half extents bound the model symmetrically about
  // the frame centre. Station circles and discs add their full radius whatever their
  // foreshortening, and plates add only their corner points.
  halfW = halfH = 0;
  for (const TMat& m : orientations) {
    TView view{m, scale, 0, 0};
    auto grow = [&](const TVec& p, double r) {
      double x, y;
      view.Project(p, x, y);
      halfW = std::max(halfW, std::fabs(x) + r * scale);
      halfH = std::max(halfH, std::fabs(y) + r * scale);
    };
    for (const TBody& b : model.bodies)
      for (const TStation& s : b.stations) grow({s.x, s.y, b.z}, s.r);
    for (const TPlate& p : model.plates)
      for (const TVec& v : p.points) grow(v, 0);
    for (const TDisc& d : model.discs) grow(d.centre, d.r);
  }
}

}  // namespace

// s is 0 at yaw 0 and 180 (the side views) and 1 at 90 and 270 (nose-on and tail-on). Yaw 0 gives
// tilt 9 and roll 0, and yaw 90 gives tilt 33 and roll -18.
TAirPose TurnPose(double yaw) {
  // Yaw through half a circle while banking and showing a little of the
  // top side at mid-turn.
  double s = std::fabs(std::sin(yaw * kDeg));
  return TAirPose{0, 9 + 24 * s, yaw, -18 * s};
}

void DrawAircraftPose(cairo_t* cr, const TAirModel& model, const TAirPose& pose, double scale, double cx, double cy) {
  DrawModel(cr, TView{PoseMatrix(pose), scale, cx, cy}, model);
}

void AircraftExtents(const TAirModel& model, const std::vector<TAirPose>& poses, double scale, double& halfW,
                     double& halfH) {
  std::vector<TMat> orientations;
  for (const TAirPose& pose : poses) orientations.push_back(PoseMatrix(pose));
  Extents(model, orientations, scale, halfW, halfH);
}

// Only rotates the point into view space. Scale, centre offset and the y flip are left to the
// caller.
TVec ProjectPoint(const TAirPose& pose, const TVec& p) { return PoseMatrix(pose) * p; }

// Frame size is twice the ceiling of the half extent plus a 2-pixel margin, which always makes it
// even. For example, halfW 37.3 gives 2 * ceil(39.3) = 80, so cx = 40 exactly.
TAirPicture DrawAircraftStrip(const TAirModel& model, const std::string& root, const std::string& resourcePath) {
  std::vector<TMat> orientations;
  for (int i = 0; i < kAirFrames; ++i) orientations.push_back(FrameOrientation(i));
  double halfW, halfH;
  Extents(model, orientations, model.scale, halfW, halfH);
  TAirPicture picture;
  picture.frameWidth = 2 * static_cast<int>(std::ceil(halfW + 2));
  picture.frameHeight = 2 * static_cast<int>(std::ceil(halfH + 2));
  const double cx = picture.frameWidth / 2, cy = picture.frameHeight / 2;
  TSheet sheet(picture.frameWidth, picture.frameHeight, kAirFrames, 10);
  sheet.DrawFrames([&](cairo_t* cr, int i) {
    TView view{FrameOrientation(i), model.scale, cx, cy};
    DrawModel(cr, view, model);
  });
  // A shot-down aircraft is smoke-blackened.
  sheet.ForEachFrame([](cairo_surface_t* s, int x, int y, int w, int h, int i) {
    if (i >= 40) Char(s, x, y, w, h, 0.3);
  });
  sheet.Save(root, resourcePath);
  // One fire point per gun, the same in every frame and taken from the unrotated model.
  // Coordinates are relative to a frame's top-left corner. The fighter's nose gun at (-4.7, 0.2)
  // becomes (cx + 4.7*scale, cy - 0.2*scale).
  for (const TAirModel::TGun& gun : model.guns) {
    TUnitPoint p;
    p.name = "FIRE";
    // Guns are addressed forwards from the handle: the picture faces left.
    p.x = static_cast<int>(std::lround(cx - gun.at.x * model.scale));
    p.y = static_cast<int>(std::lround(cy - gun.at.y * model.scale));
    p.arcFrom = gun.arcFrom;
    p.arcTo = gun.arcTo;
    picture.firePoints.push_back(p);
  }
  return picture;
}

// --- models -----------------------------------------------------------------

namespace {

// t is the position along the body, from 0 at x0 to 1 at x1; r is the radius there and y the
// height of the axis.
struct TKey {
  double t, r, y;
};

// A body of revolution from x0 to x1 whose radius and centre height follow
// the keys (t from 0 at x0 to 1 at x1), smoothly interpolated.
TBody Revolve(double x0, double x1, const std::vector<TKey>& keys, double z, const TRgb& top, const TRgb& bottom,
              double step = 0.18) {
  TBody body;
  body.z = z;
  // At least 10 segments. The propeller spinner, 0.65 long with step 0.1, would get 6 and so gets
  // 10, which is 11 stations. Stations ascend in x when x1 > x0, as RadiusAt requires.
  int n = std::max(10, static_cast<int>((x1 - x0) / step));
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n;
    size_t k = 1;
    while (k + 1 < keys.size() && keys[k].t < t) ++k;
    const TKey& a = keys[k - 1];
    const TKey& b = keys[k];
    double u = std::clamp((t - a.t) / std::max(1e-9, b.t - a.t), 0.0, 1.0);
    // Cosine easing gives the profile zero slope at every key, so it has no kinks. A u of 0.5
    // stays 0.5, and 0.25 becomes about 0.146.
    u = (1 - std::cos(u * M_PI)) / 2;
    TStation s;
    s.x = x0 + (x1 - x0) * t;
    s.r = a.r + (b.r - a.r) * u;
    s.y = a.y + (b.y - a.y) * u;
    s.top = top;
    s.bottom = bottom;
    body.stations.push_back(s);
  }
  return body;
}

// The result's sign follows the winding order. A degenerate polygon gets +y.
TVec Normal(const std::vector<TVec>& p) {
  // Newell's method.
  TVec n;
  for (size_t i = 0; i < p.size(); ++i) {
    const TVec& a = p[i];
    const TVec& b = p[(i + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (len < 1e-9) return TVec{0, 1, 0};
  return TVec{n.x / len, n.y / len, n.z / len};
}

// A wing-like plate on one side (sign +1 near, -1 far): root leading edge
// at (x, y), tip `half` away along z, raised by `rise`, leading edge swept
// back by `sweep`. Rounded tip.
TPlate Wing(double x, double y, double rootChord, double tipChord, double half, double sweep, double rise, int sign,
            const TRgb& top, const TRgb& bottom, double markR = 0) {
  // Six corners. The leading and trailing edges stop at 97% span, and two tip points at full span
  // sit at 15% and 70% of the tip chord, which cuts the corners into a rounded tip.
  TPlate p;
  double z = sign * half;
  double tx = x + sweep, ty = y + rise;
  p.points = {{x, y, 0},
              {tx, ty, z * 0.97},
              {tx + tipChord * 0.15, ty, z},
              {tx + tipChord * 0.7, ty, z},
              {tx + tipChord, ty, z * 0.97},
              {x + rootChord, y, 0}};
  p.normal = Normal(p.points);
  // Mirroring the wing to sign -1 reverses its winding, so the normal is forced upwards. This
  // keeps top as the upper surface on both sides.
  if (p.normal.y < 0) p.normal = TVec{-p.normal.x, -p.normal.y, -p.normal.z};
  p.top = top;
  p.bottom = bottom;
  if (markR > 0) {
    double f = 0.68;
    p.markR = markR;
    // The marking sits at 68% span, 45% of the local chord back from the leading edge. For the
    // fighter's wing that puts it near x = -1.07.
    p.markCentre = {x + sweep * f + (rootChord + (tipChord - rootChord) * f) * 0.45, y + rise * f, z * f};
    p.markU = {0, 0, 1};
    p.markV = {-1, 0, 0};
  }
  return p;
}

// A panel between two spanwise stations (gull wings): inner edge at z0,
// outer at z1.
TPlate Panel(double x0, double y0, double c0, double z0, double x1, double y1, double c1, double z1, const TRgb& top,
             const TRgb& bottom) {
  // The points run inner leading edge, outer leading edge, outer trailing edge, inner trailing
  // edge. The normal is forced upwards as in Wing.
  TPlate p;
  p.points = {{x0, y0, z0}, {x1, y1, z1}, {x1 + c1, y1, z1}, {x0 + c0, y0, z0}};
  p.normal = Normal(p.points);
  if (p.normal.y < 0) p.normal = TVec{-p.normal.x, -p.normal.y, -p.normal.z};
  p.top = top;
  p.bottom = bottom;
  return p;
}

// The vertical fin, an outline in the x-y plane.
TPlate Fin(const std::vector<std::pair<double, double>>& outline, const TRgb& colour, double markR = 0) {
  // The fin lies in the z = 0 plane with both faces the same colour. Its marking is centred on the
  // outline's vertex average.
  TPlate p;
  for (auto [x, y] : outline) p.points.push_back({x, y, 0});
  p.normal = {0, 0, 1};
  p.top = p.bottom = colour;
  if (markR > 0) {
    TVec c = Centroid(p.points);
    p.markR = markR;
    p.markCentre = c;
    p.markU = {1, 0, 0};
    p.markV = {0, 1, 0};
  }
  return p;
}

// A disc facing along the fuselage axis, translucent and without a firm edge, stands in for a
// spinning propeller.
TDisc Propeller(double x, double y, double z, double r) {
  TDisc d;
  d.centre = {x, y, z};
  d.normal = {1, 0, 0};
  d.r = r;
  d.colour = Rgb(70, 70, 66);
  d.alpha = 0.32;
  d.outline = false;
  return d;
}

// A disc in the side plane, so it is seen full-face from the side and edge-on from the nose.
TDisc Wheel(double x, double y, double z, double r) {
  TDisc d;
  d.centre = {x, y, z};
  d.normal = {0, 0, 1};
  d.r = r;
  d.colour = Rgb(36, 36, 34);
  return d;
}

const TRgb kGlassTop = Rgb(196, 220, 230);
const TRgb kGlassBottom = Rgb(86, 112, 128);
const TRgb kYellow = Rgb(226, 190, 48);
const TRgb kRed = Rgb(176, 36, 28);
const TRgb kSteelGrey = Rgb(104, 108, 106);

// Upper surfaces, undersides, and the trim colour used for spinners and bands.
struct TColours {
  TRgb top, belly, accent;
};

// Side 1 always gets the same olive top, while side 0 takes its style's body colour. In winter the
// top is blended with a near-white, and the belly always comes from the style.
TColours AirColours(int side, bool winter) {
  TStyle style = SideStyle(side, winter);
  TColours c;
  if (side == 1)
    c.top = Rgb(88, 100, 82);
  else
    c.top = style.body;
  if (winter) c.top = Mix(Rgb(224, 228, 226), c.top, 0.12);
  c.belly = style.belly;
  c.accent = side == 1 ? kYellow : kRed;
  return c;
}

// The ends of the glazing narrow and sink below its height y so it blends into the fuselage. The
// 0.05 depth bias draws it over a fuselage whose centre depth is nearly the same.
void AddCanopy(TAirModel& m, double x0, double x1, double y, double r) {
  TBody canopy =
      Revolve(x0, x1, {{0, 0.35 * r, y - 0.3 * r}, {0.3, r, y}, {0.75, r * 0.95, y}, {1, 0.3 * r, y - 0.4 * r}}, 0,
              kGlassTop, kGlassBottom, 0.12);
  canopy.glass = true;
  canopy.depthBias = 0.05;
  m.bodies.push_back(canopy);
}

// Tailplane halves taper to 60% of the chord and are swept back by 30% of it. The fin's root dips
// 0.2 below y so it meets the fuselage. The fin carries a marking only when finMark is set, which
// every caller passes as side != 1.
void Tail(TAirModel& m, const TColours& c, double x, double y, double chord, double half, double finHeight,
          double finChord, bool finMark) {
  for (int sign : {1, -1})
    m.plates.push_back(Wing(x, y, chord, chord * 0.6, half, chord * 0.3, 0, sign, c.top, c.belly));
  m.plates.push_back(Fin({{x - finChord * 0.1, y + 0.05},
                          {x + finChord * 0.45, y + finHeight},
                          {x + finChord * 0.95, y + finHeight * 0.95},
                          {x + finChord * 1.05, y},
                          {x + finChord * 0.9, y - 0.2}},
                         c.top, finMark ? finHeight * 0.28 : 0));
  m.plates.back().depthBias = -0.02;  // the fuselage hides the fin's root
}

}  // namespace

namespace {

// Any station with x inside [x0, x1] changes colour, so a range narrower than the station spacing
// may catch none.
void Recolour(TBody& body, double x0, double x1, const TRgb& top, const TRgb& bottom) {
  for (TStation& s : body.stations)
    if (s.x >= x0 && s.x <= x1) s.top = top, s.bottom = bottom;
}

// The spinner runs from 0.3 ahead of the disc to 0.35 behind it and widens towards the rear. Its
// 0.04 bias draws it over the nose or nacelle it sits on.
void AddPropeller(TAirModel& m, double x, double y, double z, double r, const TRgb& spinner) {
  m.bodies.push_back(
      Revolve(x - 0.3, x + 0.35, {{0, 0.06, y}, {0.5, 0.24, y}, {1, 0.3, y}}, z, spinner, Darker(spinner, 0.2), 0.1));
  m.bodies.back().depthBias = 0.04;
  m.discs.push_back(Propeller(x, y, z, r));
}

// The nacelle's propeller sits 0.15 ahead of its front, always with radius 1.6 and a dark spinner.
void AddNacelle(TAirModel& m, const TColours& c, double x0, double x1, double y, double z, double r) {
  m.bodies.push_back(Revolve(x0, x1, {{0, 0.5 * r, y}, {0.15, r, y}, {0.65, 0.95 * r, y - 0.05}, {1, 0.3 * r, y - 0.1}},
                             z, c.top, c.belly));
  AddPropeller(m, x0 - 0.15, y, z, 1.6, Rgb(60, 62, 60));
}

// The strut is a Fin outline moved to the leg's z. It is topped either by a spat, a streamlined
// body of revolution around the wheel, or by an open wheel disc.
void AddFixedGear(TAirModel& m, const TColours& c, double x, double yWing, double yWheel, double z, double r,
                  bool spat) {
  TPlate strut = Fin({{x - 0.3, yWing}, {x + 0.3, yWing}, {x + 0.12, yWheel}, {x - 0.12, yWheel}}, c.belly);
  for (TVec& p : strut.points) p.z = z;
  m.plates.push_back(strut);
  if (spat) {
    m.bodies.push_back(
        Revolve(x - 0.9, x + 0.7, {{0, 0.12, yWheel}, {0.35, r, yWheel}, {1, 0.1, yWheel + 0.1}}, z, c.top, c.belly));
  } else {
    m.discs.push_back(Wheel(x, yWheel, z, r));
  }
}

// The nose points to -x. On side 1 a yellow nose and a yellow band near the tail are painted onto
// the fuselage stations.
TAirModel Fighter(int side, bool winter) {
  TAirModel m;
  m.side = side;
  TColours c = AirColours(side, winter);
  TBody body = Revolve(
      -4.5, 4.5,
      {{0, 0.3, -0.05}, {0.06, 0.52, 0}, {0.18, 0.62, 0.02}, {0.4, 0.6, 0.05}, {0.7, 0.36, 0.14}, {1, 0.13, 0.24}}, 0,
      c.top, c.belly);
  if (side == 1) {
    Recolour(body, -4.6, -3.7, kYellow, Darker(kYellow, 0.2));
    Recolour(body, 2.4, 2.8, kYellow, Darker(kYellow, 0.2));
  }
  body.markX = 1.6, body.markY = 0.08, body.markR = 0.4;
  m.bodies.push_back(body);
  AddCanopy(m, side == 1 ? -1.4 : -0.9, side == 1 ? 0.4 : 0.9, 0.5, 0.36);
  for (int sign : {1, -1}) m.plates.push_back(Wing(-2.2, -0.38, 2.2, 1.1, 4.9, 0.7, 0.45, sign, c.top, c.belly, 0.55));
  Tail(m, c, 3.3, 0.2, 0.95, 1.55, 1.35, 1.05, side != 1);
  AddPropeller(m, -4.62, -0.02, 0, 1.45, side == 1 ? kYellow : kRed);
  m.guns.push_back({{-4.7, 0.2, 0}, 330, 30});
  return m;
}

TAirModel DiveBomber(int side, bool winter) {
  TAirModel m;
  m.side = side;
  TColours c = AirColours(side, winter);
  TBody body =
      Revolve(-5.5, 5.5, {{0, 0.38, 0}, {0.08, 0.64, 0.05}, {0.3, 0.72, 0.1}, {0.55, 0.55, 0.15}, {1, 0.16, 0.35}}, 0,
              c.top, c.belly);
  body.markX = 2.4, body.markY = 0.15, body.markR = 0.5;
  m.bodies.push_back(body);
  AddCanopy(m, -2.4, 1.1, 0.66, 0.42);
  // The inner panel slopes down and out to 2.0 span, and the outer panel rises again to 6.9,
  // giving the cranked shape. The outer panel's marking is set here because Panel adds none.
  if (side == 1) {
    // Inverted gull wing on fixed, spatted legs.
    for (int sign : {1, -1}) {
      m.plates.push_back(Panel(-2.3, -0.45, 2.6, 0, -2.1, -1.05, 2.4, sign * 2.0, c.top, c.belly));
      TPlate outer = Panel(-2.1, -1.05, 2.4, sign * 2.0, -1.4, -0.3, 1.2, sign * 6.9, c.top, c.belly);
      outer.markR = 0.6;
      outer.markCentre = {-0.9, -0.6, sign * 4.8};
      outer.markU = {0, 0, 1};
      outer.markV = {-1, 0, 0};
      m.plates.push_back(outer);
      AddFixedGear(m, c, -1.7, -1.0, -2.0, sign * 1.9, 0.36, true);
    }
  } else {
    for (int sign : {1, -1}) m.plates.push_back(Wing(-2.4, -0.5, 2.8, 1.3, 7.2, 0.9, 0.5, sign, c.top, c.belly, 0.6));
  }
  Tail(m, c, 4.0, 0.3, 1.3, 2.2, 1.6, 1.4, side != 1);
  AddPropeller(m, -5.6, 0.02, 0, 1.7, side == 1 ? Rgb(60, 62, 60) : kRed);
  m.guns.push_back({{-5.0, -0.3, 0}, 330, 30});
  m.guns.push_back({{0.9, 0.8, 0}, 60, 200});
  return m;
}

TAirModel Bomber(int side, bool winter) {
  TAirModel m;
  m.side = side;
  TColours c = AirColours(side, winter);
  // The radius at the nose differs by side, and the front of the fuselage is recoloured as
  // glazing. Only side 0 gets a separate canopy, and a glazed turret sits on the back for both
  // sides.
  TBody body =
      Revolve(-8.2, 8.2,
              {{0, side == 1 ? 0.5 : 0.3, -0.05}, {0.07, 0.86, 0}, {0.2, 0.95, 0}, {0.55, 0.82, 0.05}, {1, 0.2, 0.35}},
              0, c.top, c.belly);
  Recolour(body, -8.3, -6.9, kGlassTop, kGlassBottom);  // glazed nose
  body.markX = 3.4, body.markY = 0.1, body.markR = 0.62;
  m.bodies.push_back(body);
  if (side == 0) AddCanopy(m, -5.4, -3.4, 0.75, 0.45);
  TBody turret =
      Revolve(-0.4, 1.0, {{0, 0.1, 0.85}, {0.4, 0.36, 0.9}, {1, 0.15, 0.85}}, 0, kGlassTop, kGlassBottom, 0.1);
  turret.glass = true;
  turret.depthBias = 0.05;
  m.bodies.push_back(turret);
  for (int sign : {1, -1}) {
    m.plates.push_back(Wing(-3.0, -0.25, 4.4, 1.6, 11.3, 1.6, 0.7, sign, c.top, c.belly, 0.95));
    AddNacelle(m, c, -5.4, -0.6, -0.35, sign * 2.7, 0.62);
  }
  Tail(m, c, 6.0, 0.35, 1.8, 3.6, 2.3, 2.0, side != 1);
  m.guns.push_back({{-8.2, 0.0, 0}, 320, 40});
  m.guns.push_back({{0.3, 1.2, 0}, 60, 200});
  m.guns.push_back({{1.4, -0.9, 0}, 160, 300});
  return m;
}

TAirModel Transport(int side, bool winter) {
  TAirModel m;
  m.side = side;
  TColours c = AirColours(side, winter);
  // Side 1 gets a third engine on the nose with a steel-grey cowling, nacelles placed further out,
  // and fixed gear. Side 0 has two engines and no visible gear.
  const bool trimotor = side == 1;
  TBody body = Revolve(
      -9.4, 9.4,
      {{0, trimotor ? 0.62 : 0.45, -0.1}, {0.08, 1.08, 0}, {0.25, 1.22, 0.05}, {0.6, 1.08, 0.1}, {1, 0.26, 0.5}}, 0,
      c.top, c.belly);
  if (trimotor) Recolour(body, -9.5, -8.6, kSteelGrey, Darker(kSteelGrey, 0.2));
  body.markX = 4.2, body.markY = 0.1, body.markR = 0.75;
  m.bodies.push_back(body);
  AddCanopy(m, -7.8, -6.2, 0.85, 0.45);
  if (trimotor) AddPropeller(m, -9.55, -0.05, 0, 1.5, Rgb(60, 62, 60));
  for (int sign : {1, -1}) {
    m.plates.push_back(Wing(-3.4, -0.8, 5.0, 1.8, 14.5, 1.0, 0.8, sign, c.top, c.belly, 1.1));
    AddNacelle(m, c, trimotor ? -5.9 : -6.2, trimotor ? -2.9 : -1.4, -0.7, sign * (trimotor ? 4.2 : 3.0), 0.66);
    if (trimotor) AddFixedGear(m, c, -1.7, -0.9, -2.5, sign * 2.3, 0.55, false);
  }
  Tail(m, c, 6.8, 0.5, 2.4, 4.4, 3.0, 2.5, side != 1);
  m.guns.push_back({{1.6, 1.35, 0}, 60, 200});
  return m;
}

}  // namespace

// Any role other than the first three builds a transport.
TAirModel BuildAircraft(const std::string& role, int side, bool winter) {
  if (role == "fighter") return Fighter(side, winter);
  if (role == "divebomber") return DiveBomber(side, winter);
  if (role == "bomber") return Bomber(side, winter);
  return Transport(side, winter);
}

namespace {

// A twin fin standing on the tip of the tailplane at z.
TPlate TwinFin(double x, double y, double z, double chord, double height, const TRgb& colour) {
  // Fin places its marking at z = 0. The centre is recomputed after moving the points to z and
  // raised by 8% of the fin's height.
  TPlate fin = Fin({{x, y - 0.1 * height},
                    {x + chord * 0.15, y + height * 0.7},
                    {x + chord * 0.5, y + height},
                    {x + chord * 0.95, y + height * 0.85},
                    {x + chord * 1.05, y - 0.1 * height},
                    {x + chord * 0.7, y - 0.2 * height}},
                   colour, height * 0.24);
  for (TVec& p : fin.points) p.z = z;
  fin.markCentre = Centroid(fin.points);
  fin.markCentre.y += height * 0.08;
  return fin;
}

// One main leg under a nacelle, hinged at (pivotX, pivotY) inside it: the
// strut swings back and up into the nacelle as the gear retracts, the bay
// door stands open below the nacelle while the gear is out, and the wheel
// shows a light hub so that it reads as a wheel, not a blob, at game size.
void AddRetractingLeg(TAirModel& m, double pivotX, double pivotY, double z, double length, double wheelR,
                      double bayBottom, const TRgb& doorColour, double gearOut) {
  // gearOut runs from 0, retracted, where nothing is added, to 1, fully out with the strut hanging
  // straight down. At 0.5 the swing is 47.5 degrees, so a 0.9 leg puts the wheel about 0.66 behind
  // and 0.61 below the pivot.
  if (gearOut <= 0) return;
  const double swing = (1 - gearOut) * 95 * kDeg;
  const double wx = pivotX + length * std::sin(swing), wy = pivotY - length * std::cos(swing);
  // The door hangs behind the leg's path, under the wheel and the strut.
  TPlate door;
  // The door opens fully once gearOut reaches one third. At 0.1 it hangs 0.126 deep.
  const double doorDepth = 0.42 * std::min(1.0, gearOut * 3);
  door.points = {{pivotX - 0.25, bayBottom + 0.05, z},
                 {pivotX + length + 0.1, bayBottom + 0.05, z},
                 {pivotX + length - 0.05, bayBottom - doorDepth, z},
                 {pivotX - 0.1, bayBottom - doorDepth, z}};
  door.normal = {0, 0, 1};
  door.top = door.bottom = Darker(doorColour, 0.15);
  // The biases stack door at 0.55, strut at 0.6, wheel at 0.8 and hub at 0.81, so the parts always
  // overlap in that order.
  door.depthBias = 0.55;
  m.plates.push_back(door);
  TPlate strut;
  const double half = 0.13;
  strut.points = {{pivotX - half, pivotY, z}, {pivotX + half, pivotY, z}, {wx + half, wy, z}, {wx - half, wy, z}};
  strut.normal = {0, 0, 1};
  strut.top = strut.bottom = Rgb(168, 172, 166);
  // Drawn over the nacelle it hangs from; the wheel over the strut, even
  // where the view's tilt puts the strut's middle nearer than the wheel.
  strut.depthBias = 0.6;
  m.plates.push_back(strut);
  TDisc wheel = Wheel(wx, wy, z, wheelR);
  wheel.depthBias = 0.8;
  m.discs.push_back(wheel);
  TDisc hub = Wheel(wx, wy, z, wheelR * 0.42);
  hub.colour = Rgb(184, 186, 178);
  hub.outline = false;
  hub.depthBias = 0.81;
  m.discs.push_back(hub);
}

}  // namespace

// gearOut is passed to both main legs and to the tail wheel. At 0 the model has no gear at all,
// and at 1 the tail wheel's centre sits at y = -0.51.
TAirModel BuildPlayerAircraft(double gearOut) {
  TAirModel m;
  m.side = 0;
  // Dark green over pale blue, with red spinners and a red nose ring so the
  // player's machine stands out among the other aircraft.
  TColours c{Rgb(70, 96, 52), Rgb(150, 180, 202), kRed};
  TBody body =
      Revolve(-6.0, 6.0, {{0, 0.34, -0.08}, {0.1, 0.62, 0}, {0.3, 0.7, 0.05}, {0.62, 0.48, 0.13}, {1, 0.17, 0.32}}, 0,
              c.top, c.belly);
  Recolour(body, -6.1, -5.55, kRed, Darker(kRed, 0.25));
  body.markX = 2.1, body.markY = 0.12, body.markR = 0.44;
  m.bodies.push_back(body);
  // A long glazed cabin for pilot and navigator.
  AddCanopy(m, -3.9, -0.4, 0.6, 0.44);
  for (int sign : {1, -1}) {
    m.plates.push_back(Wing(-2.0, -0.35, 2.7, 1.15, 6.8, 0.85, 0.4, sign, c.top, c.belly, 0.55));
    const double z = sign * 2.4;
    // Each engine nacelle hangs below the wing on its own axis at z, and its front is recoloured
    // red. The main leg pivots inside it at (-2.41, -0.3) above the bay bottom at -0.98.
    m.bodies.push_back(Revolve(-4.45, 0.9, {{0, 0.34, -0.42}, {0.12, 0.6, -0.45}, {0.55, 0.56, -0.5}, {1, 0.18, -0.4}},
                               z, c.top, c.belly));
    Recolour(m.bodies.back(), -4.5, -4.1, kRed, Darker(kRed, 0.25));
    AddPropeller(m, -4.6, -0.42, z, 1.45, kRed);
    AddRetractingLeg(m, -2.41, -0.3, z, 0.9, 0.48, -0.98, c.belly, gearOut);
  }
  // Tailplane with a fin on each tip.
  for (int sign : {1, -1}) {
    m.plates.push_back(Wing(4.35, 0.52, 1.25, 0.9, 2.6, 0.25, 0.08, sign, c.top, c.belly));
    m.plates.push_back(TwinFin(4.5, 0.6, sign * 2.55, 1.2, 1.5, c.top));
  }
  if (gearOut > 0) {
    // Tail wheel, folding up into the rear fuselage.
    TDisc tail = Wheel(3.33, -0.28 - 0.23 * gearOut, 0, 0.24);
    m.discs.push_back(tail);
  }
  return m;
}
