// Loose objects (knocked over by blasts), decorations with looping
// animations, and the supply crates.
#include <cmath>

#include "catalogue.h"
#include "strip.h"

namespace {

constexpr double kDeg = M_PI / 180;

// Starts a fresh path and closes the listed points into an outline, leaving it for the caller to
// fill.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  cairo_new_path(cr);
  for (auto [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

// These wood and leaf colours are shared by several drawings and do not change with the season.
const TRgb kWood = Rgb(128, 94, 60);
const TRgb kLeaf = Rgb(74, 112, 50);
const TRgb kPineLeaf = Rgb(46, 82, 52);

// Kind 1 marks a loose object with a wreck frame at index 1; every other kind is drawn as given.
struct TSceneSpec {
  const char* name;
  const char* caption;
  int kind;
  int width, height, frames;
  int animSpeed, animDelay;
  int flags;
  bool snow;
  std::function<void(cairo_t*, int, bool)> draw;
};

// All scenery uses side 3. Kind 1 gets 20 health and a STAND_BY/DAMAGED pair, while other kinds
// get 1 health and no sequences.
TUnitEntry SceneEntry(const TSceneSpec& spec) {
  TUnitEntry e;
  e.name = spec.name;
  e.def.kind = static_cast<uint8_t>(spec.kind);
  e.def.caption = spec.caption;
  e.def.side = 3;
  e.def.animSpeed = spec.animSpeed;
  e.def.animDelay = spec.animDelay;
  e.def.flags = spec.flags;
  e.def.maxHealth = spec.kind == 1 ? 20 : 1;
  if (spec.kind == 1) e.def.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 1, 1}};
  // The spec, including its draw function, is copied into the lambda. The specs array in
  // AddScenery no longer exists when the drawing runs.
  TSceneSpec copy = spec;
  e.draw = [copy](const std::string& root, const std::string& path, bool winter) {
    // The wreck list is empty unless the kind is 1, in which case frame 1 is the wreck.
    TStripLayout layout{copy.width, copy.height, copy.frames, {}};
    if (copy.kind == 1) layout.wrecks = {1};
    layout.snow = copy.snow;
    return DrawGroundStrip(root, path, winter, layout, [&](cairo_t* cr, int i) { copy.draw(cr, i, winter); });
  };
  return e;
}

// --- loose objects ---------------------------------------------------------

void DrawFence(cairo_t* cr, int frame, bool) {
  // Frame 1 is the burnt fence; frame 0 is intact.
  const bool burnt = frame == 1;
  for (int i = 0; i < 4; ++i) {
    double x = 4 + i * 13;
    Polygon(cr, {{x, 20}, {x, 4}, {x + 1.6, 2}, {x + 3.2, 4}, {x + 3.2, 20}});
    FillOutline(cr, kWood, 1.0);
  }
  for (double y : {7.0, 14.0}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 2, y, 44, 3);
    FillOutline(cr, Darker(kWood, 0.1), 1.0);
  }
  if (burnt) {
    // DEST_OUT erases the polygon from the planks already drawn, cutting a burnt gap. The operator
    // is reset to OVER so later drawing composites normally.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    Polygon(cr, {{20, 0}, {34, 0}, {30, 12}, {24, 8}});
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
}

void DrawBarrels(cairo_t* cr, int frame, bool) {
  const bool burnt = frame == 1;
  for (int i = 0; i < 3; ++i) {
    // In the burnt frame the middle barrel's top drops from 4 to 10. The height 22 - y keeps its
    // bottom at 22, and the bands stay at 35 and 70 percent of that height.
    double x = 2 + i * 9, y = burnt && i == 1 ? 10 : 4;
    cairo_new_path(cr);
    RoundedRect(cr, x, y, 8.5, 22 - y, 1.8);
    FillOutline(cr, i == 1 ? Rgb(150, 60, 40) : Rgb(84, 96, 62), 1.0);
    cairo_move_to(cr, x, y + (22 - y) * 0.35);
    cairo_line_to(cr, x + 8.5, y + (22 - y) * 0.35);
    cairo_move_to(cr, x, y + (22 - y) * 0.7);
    cairo_line_to(cr, x + 8.5, y + (22 - y) * 0.7);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, palette::kOutline, 0.6);
    cairo_stroke(cr);
  }
}

// Ignores the frame, so the pole's second (wreck) frame matches the first.
void DrawPole(cairo_t* cr, int, bool) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 6, 6, 3, 54);
  FillOutline(cr, kWood, 1.0);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 9, 15, 2.4);
  FillOutline(cr, Darker(kWood, 0.2), 0.9);
  for (double x : {1.5, 12.5}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, 8, 1.3, 0, 2 * M_PI);
    FlatOutline(cr, Rgb(230, 230, 220), 0.7);
  }
}

// --- decorations --------------------------------------------------------------

void Blob(cairo_t* cr, double x, double y, double rx, double ry) {
  // A unit circle is drawn under a scale to make an ellipse. cairo_new_sub_path lets several blobs
  // share one path, and the restore returns the scale before any stroke.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void DrawPine(cairo_t* cr, int, bool) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 18, 70, 4, 20);
  FillOutline(cr, Darker(kWood, 0.2), 1.0);
  for (int tier = 0; tier < 4; ++tier) {
    // Tiers start at y 2, 18, 34 and 50, with half widths 8, 12.5, 17 and 21.5. Each tier overlaps
    // the one above it.
    double top = 2 + tier * 16, w = 8 + tier * 4.5;
    Polygon(cr, {{20, top}, {20 + w, top + 26}, {20 - w, top + 26}});
    FillOutline(cr, kPineLeaf, 1.1);
  }
}

void DrawTree(cairo_t* cr, int, bool winter) {
  Polygon(cr, {{32, 90}, {34, 48}, {30, 40}, {36, 44}, {40, 36}, {39, 50}, {40, 90}});
  FillOutline(cr, Rgb(104, 84, 62), 1.1);
  if (winter) {
    // Bare branches under the snow.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double branches[][4] = {{36, 50, 18, 30}, {36, 46, 52, 24}, {37, 42, 34, 14},
                                  {26, 36, 14, 26}, {46, 32, 58, 22}, {35, 28, 42, 8}};
    // The first pass strokes a thick dark line and the second a thinner brown line over it, giving
    // outlined branches. The path is rebuilt each pass because the stroke consumes it.
    for (int pass = 0; pass < 2; ++pass) {
      for (auto& b : branches) {
        cairo_move_to(cr, b[0], b[1]);
        cairo_line_to(cr, b[2], b[3]);
      }
      cairo_set_line_width(cr, pass == 0 ? 3.4 : 1.6);
      SetColor(cr, pass == 0 ? palette::kOutline : Rgb(104, 84, 62));
      cairo_stroke(cr);
    }
    return;
  }
  cairo_new_path(cr);
  Blob(cr, 36, 28, 24, 18);
  Blob(cr, 22, 38, 14, 11);
  Blob(cr, 50, 38, 15, 11);
  Blob(cr, 36, 14, 15, 11);
  cairo_set_line_width(cr, 2.4);
  SetColor(cr, palette::kOutline);
  // The 2.4-wide outline is stroked before the fill. The fill covers its inner half, leaving about
  // 1.2 pixels outside the leaves.
  cairo_stroke_preserve(cr);
  ShadedFillPreserve(cr, kLeaf);
  cairo_new_path(cr);
}

void DrawBush(cairo_t* cr, int, bool winter) {
  cairo_new_path(cr);
  Blob(cr, 12, 17, 10, 7);
  Blob(cr, 24, 14, 11, 9);
  Blob(cr, 34, 18, 8, 6);
  cairo_set_line_width(cr, 2.2);
  SetColor(cr, palette::kOutline);
  cairo_stroke_preserve(cr);
  ShadedFillPreserve(cr, winter ? Rgb(92, 96, 80) : Rgb(84, 120, 56));
  cairo_new_path(cr);
}

void DrawGrass(cairo_t* cr, int, bool winter) {
  // Each pass copies the generator seeded with 3, so the dark and light strokes trace identical
  // blades. Each call repeats the same shapes, so summer and winter grass match.
  TRandom random(3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    TRandom r = random;
    for (int i = 0; i < 22; ++i) {
      double x = r.Range(2, 46), h = r.Range(5, 12), lean = r.Range(-3, 3);
      cairo_move_to(cr, x, 14);
      cairo_curve_to(cr, x, 14 - h * 0.5, x + lean * 0.5, 14 - h * 0.8, x + lean, 14 - h);
    }
    cairo_set_line_width(cr, pass == 0 ? 2.4 : 1.1);
    SetColor(cr, pass == 0 ? Rgb(40, 52, 28) : (winter ? Rgb(170, 160, 120) : Rgb(112, 150, 64)));
    cairo_stroke(cr);
  }
}

// Windmill: 8 frames of the sails turning through a quarter turn.
void DrawWindmill(cairo_t* cr, int frame, bool) {
  Polygon(cr, {{24, 100}, {30, 40}, {50, 40}, {56, 100}});
  FillOutline(cr, Rgb(150, 120, 86));
  for (double y = 46; y < 100; y += 6) {
    cairo_move_to(cr, 28, y);
    cairo_line_to(cr, 52, y);
  }
  cairo_set_line_width(cr, 0.8);
  SetColor(cr, palette::kOutline, 0.4);
  cairo_stroke(cr);
  Polygon(cr, {{26, 42}, {40, 26}, {54, 42}});
  FillOutline(cr, Rgb(120, 70, 50));
  cairo_new_path(cr);
  cairo_rectangle(cr, 36, 80, 8, 20);
  FlatOutline(cr, Darker(kWood, 0.3));
  const double hubX = 40, hubY = 38;
  for (int k = 0; k < 4; ++k) {
    // Each frame turns the sails by 11.25 degrees. Frame 7 reaches 78.75 and the next step reaches
    // 90, which looks like frame 0 because the four sails repeat every quarter turn.
    double a = (k * 90 + frame * 90.0 / 8) * kDeg;
    cairo_save(cr);
    cairo_translate(cr, hubX, hubY);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    cairo_rectangle(cr, 2, -1, 34, 2);
    FillOutline(cr, kWood, 0.9);
    cairo_new_path(cr);
    cairo_rectangle(cr, 10, 1, 25, 6);
    FillOutline(cr, Rgb(226, 218, 196), 0.9);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, hubX, hubY, 2.5, 0, 2 * M_PI);
  FlatOutline(cr, Rgb(60, 50, 40), 0.9);
}

// A waving banner: 6 frames of a travelling wave.
void DrawBanner(cairo_t* cr, int frame, int side) {
  cairo_set_line_width(cr, 1.8);
  SetColor(cr, palette::kOutline);
  cairo_move_to(cr, 4, 56);
  cairo_line_to(cr, 4, 2);
  cairo_stroke(cr);
  // The phase advances 60 degrees per frame, so six frames make one full cycle.
  const double phase = frame * 2 * M_PI / 6;
  cairo_new_path(cr);
  cairo_move_to(cr, 5, 4);
  // The factor (x - 5) / 25 makes the wave zero at the pole and 1.6 pixels at the free end, x 30.
  for (double x = 5; x <= 30; x += 1) cairo_line_to(cr, x, 4 + 1.6 * std::sin(x * 0.3 - phase) * (x - 5) / 25);
  for (double x = 30; x >= 5; x -= 1) cairo_line_to(cr, x, 20 + 1.6 * std::sin(x * 0.3 - phase) * (x - 5) / 25);
  cairo_close_path(cr);
  // Side 0 gets a red banner with a gold star. Any other side gets grey, and only side 1 adds the
  // cross.
  FillOutline(cr, side == 0 ? Rgb(190, 30, 26) : Rgb(72, 76, 72), 1.1);
  if (side == 0) DrawGoldStar(cr, 12, 11, 3.5);
  if (side == 1) DrawCross(cr, 14, 12, 4);
}

// Camp fire: 6 frames of flickering flames.
void DrawCampfire(cairo_t* cr, int frame, bool) {
  for (int k = 0; k < 2; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 16, 34);
    cairo_rotate(cr, (k ? 20 : -20) * kDeg);
    cairo_new_path(cr);
    cairo_rectangle(cr, -11, -1.8, 22, 3.6);
    FillOutline(cr, Darker(kWood, 0.3), 0.9);
    cairo_restore(cr);
  }
  // Seeding with 100 + frame gives each frame its own flicker while repeating exactly on every run
  // and in both seasons.
  TRandom random(100 + frame);
  for (int i = 0; i < 3; ++i) {
    // The three flame layers narrow from half-width 6 to 4.5 to 3. Each layer is 3 pixels shorter
    // than the one before, so the lighter flames sit inside the darker ones.
    double h = 12 + random.Range(-3, 5) - i * 3, w = 6 - i * 1.5;
    cairo_new_path(cr);
    cairo_move_to(cr, 16 - w, 33);
    cairo_curve_to(cr, 16 - w, 33 - h * 0.6, 16 + random.Range(-2, 2), 33 - h * 0.8, 16 + random.Range(-2, 2), 33 - h);
    cairo_curve_to(cr, 16 + w * 0.5, 33 - h * 0.6, 16 + w, 33 - h * 0.4, 16 + w, 33);
    cairo_close_path(cr);
    SetColor(cr, i == 0 ? Rgb(220, 80, 20) : i == 1 ? Rgb(250, 170, 40) : Rgb(255, 236, 150));
    cairo_fill(cr);
  }
  // The smoke rises 0.8 pixels per frame, and its seed changes with the frame.
  SmokePuffs(cr, 16, 14 - frame * 0.8, 5, 0.35, 40 + static_cast<uint32_t>(frame));
}

// A burnt-out ruin with a smouldering column of smoke (4 frames).
void DrawRuin(cairo_t* cr, int frame, bool) {
  Polygon(cr, {{6, 60}, {6, 30}, {14, 24}, {20, 34}, {32, 28}, {40, 38}, {52, 26}, {58, 60}});
  FillOutline(cr, Rgb(96, 88, 80));
  cairo_new_path(cr);
  cairo_rectangle(cr, 14, 40, 8, 8);
  FlatOutline(cr, Rgb(30, 28, 26));
  cairo_new_path(cr);
  cairo_rectangle(cr, 36, 42, 8, 8);
  FlatOutline(cr, Rgb(30, 28, 26));
  // Each frame the smoke drifts 1 pixel right, rises 2.5 and grows by 1, all with a fixed seed.
  SmokePuffs(cr, 30 + frame, 24 - frame * 2.5, 6 + frame, 0.5, 60);
}

void DrawCrate(cairo_t* cr, double w, double h, bool bands) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  FillOutline(cr, Rgb(150, 116, 70), 1.2);
  cairo_set_line_width(cr, 0.9);
  SetColor(cr, palette::kOutline, 0.6);
  // The plank lines step by a third of the inner height. For h 20 the step is 6, giving lines at y
  // 7 and 13; 19 is not below h - 1 and is left out.
  for (double y = 1 + (h - 2) / 3; y < h - 1; y += (h - 2) / 3) {
    cairo_move_to(cr, 1.5, y);
    cairo_line_to(cr, w - 1.5, y);
  }
  cairo_stroke(cr);
  if (bands) {
    // The bands sit 4 pixels in from each side edge: x 4 and w - 6, each 2 pixels wide.
    for (double x : {4.0, w - 6}) {
      cairo_new_path(cr);
      cairo_rectangle(cr, x, 1, 2, h - 2);
      FlatOutline(cr, Rgb(70, 70, 66), 0.6);
    }
  } else {
    cairo_move_to(cr, 1.5, 1.5);
    cairo_line_to(cr, w - 1.5, h - 1.5);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // A red cross marks supplies.
  cairo_new_path(cr);
  cairo_rectangle(cr, w / 2 - 3.5, h / 2 - 1.2, 7, 2.4);
  cairo_rectangle(cr, w / 2 - 1.2, h / 2 - 3.5, 2.4, 7);
  SetColor(cr, Rgb(200, 40, 30));
  cairo_fill(cr);
}

}  // namespace

// Fields run name, caption, kind, width, height, frames, animSpeed, animDelay, flags, snow, draw.
// The banner lambdas adapt DrawBanner's side argument to the (cairo, frame, winter) shape.
void AddScenery(std::vector<TUnitEntry>& out) {
  const TSceneSpec specs[] = {
      {"fence", "Fence", 1, 48, 22, 2, 0, 0, 0, true, DrawFence},
      {"barrels", "Fuel barrels", 1, 30, 24, 2, 0, 0, 0, true, DrawBarrels},
      {"pole", "Telegraph pole", 1, 16, 62, 2, 0, 0, 0, true, DrawPole},
      {"pine", "Pine", 0, 40, 92, 1, 0, 0, 0, true, DrawPine},
      {"tree", "Tree", 0, 72, 92, 1, 0, 0, 0, true, DrawTree},
      {"bush", "Bush", 0, 44, 26, 1, 0, 0, 0, true, DrawBush},
      {"grass", "Grass (in front)", 0, 48, 16, 1, 0, 0, kDefTopLayer, false, DrawGrass},
      {"windmill", "Windmill", 0, 80, 102, 8, 6, 0, 0, true, DrawWindmill},
      {"rflag", "Red banner", 0, 34, 58, 6, 8, 0, 0, false, [](cairo_t* cr, int f, bool) { DrawBanner(cr, f, 0); }},
      {"gflag", "Enemy banner", 0, 34, 58, 6, 8, 0, 0, false, [](cairo_t* cr, int f, bool) { DrawBanner(cr, f, 1); }},
      {"campfire", "Camp fire", 0, 32, 38, 6, 10, 0, 0, false, DrawCampfire},
      {"ruin", "Smouldering ruin", 0, 64, 62, 4, 4, 1500, 0, true, DrawRuin},
      {"WoodBox1", "Supply crate", 0, 24, 20, 1, 0, 0, 0, false,
       [](cairo_t* cr, int, bool) { DrawCrate(cr, 24, 20, false); }},
      {"WoodBox2", "Supply crate (banded)", 0, 26, 22, 1, 0, 0, 0, false,
       [](cairo_t* cr, int, bool) { DrawCrate(cr, 26, 22, true); }},
  };
  for (const TSceneSpec& s : specs) out.push_back(SceneEntry(s));
}
