#pragma once
// Aircraft pictures from a small 3D model: bodies of revolution (fuselage,
// nacelles, canopy), flat plates (wings, tail) and discs (propellers,
// wheels), turned and projected side-on. One model gives the level frame,
// the roll of a turn-around and the spin of a shot-down aircraft.
#include <string>
#include <vector>

#include "art.h"
#include "world/unit_def_records.h"

struct TVec {
  double x = 0, y = 0, z = 0;
};

// Model axes: x runs from the nose (negative) to the tail, y up, z towards
// the viewer of the plain side view (nose to the left).
struct TStation {
  double x = 0, y = 0, r = 0;
  TRgb top, bottom;
};

struct TBody {
  std::vector<TStation> stations;
  double z = 0;
  double depthBias = 0;
  bool glass = false;
  // Marking on both flanks at (markX, markY), radius markR; 0 = none.
  double markX = 0, markY = 0, markR = 0;
};

struct TPlate {
  std::vector<TVec> points;
  TVec normal{0, 1, 0};
  TRgb top, bottom;
  double depthBias = 0;
  double markR = 0;  // marking radius, 0 = none
  TVec markCentre, markU{1, 0, 0}, markV{0, 0, 1};
};

struct TDisc {
  TVec centre;
  TVec normal{1, 0, 0};
  double r = 0;
  TRgb colour;
  double alpha = 1;
  bool outline = true;
  double depthBias = 0.08;
};

struct TAirModel {
  std::vector<TBody> bodies;
  std::vector<TPlate> plates;
  std::vector<TDisc> discs;
  double scale = 5.5;  // pixels per model unit
  int side = 1;
  // Guns: position in the plain (facing left) model and firing arc.
  struct TGun {
    TVec at;
    int arcFrom = 0, arcTo = 0;
  };
  std::vector<TGun> guns;
};

// Frames of the strip: 0..19 roll from facing left to facing right, 20..39
// back again, 40..68 the spin, drawn facing left.
constexpr int kAirFrames = 69;

struct TAirPicture {
  int frameWidth = 0;
  int frameHeight = 0;
  std::vector<TUnitPoint> firePoints;  // "FIRE" points in frame pixels (forward = +x)
};

// Attitude of a drawn aircraft: the model is rolled about its fuselage,
// yawed, tilted towards the viewer about the same axis as the roll, and
// finally pitched in the picture plane (positive = nose down for a model
// facing left). Angles in degrees.
struct TAirPose {
  double pitch = 0, tilt = 0, yaw = 0, roll = 0;
};

// The attitude at `yaw` degrees (0 facing left, 180 facing right) of a
// turn-around: banked and showing a little of the top side mid-turn.
TAirPose TurnPose(double yaw);

// Draws `model` in `pose` at `scale` pixels per model unit with the model
// origin at (cx, cy).
void DrawAircraftPose(cairo_t* cr, const TAirModel& model, const TAirPose& pose, double scale, double cx, double cy);

// Half width and height of the model's drawing over every pose, around its
// origin.
void AircraftExtents(const TAirModel& model, const std::vector<TAirPose>& poses, double scale, double& halfW,
                     double& halfH);

// A model point turned into `pose` (x right, y up, z towards the viewer),
// in model units.
TVec ProjectPoint(const TAirPose& pose, const TVec& p);

// Draws the strip of `model` into `root` at `resourcePath` and returns its
// frame size and gun points.
TAirPicture DrawAircraftStrip(const TAirModel& model, const std::string& root, const std::string& resourcePath);

// The aircraft of the game. `role`: "fighter", "divebomber", "bomber",
// "transport".
TAirModel BuildAircraft(const std::string& role, int side, bool winter);

// The player's twin-engine dive bomber, facing left, with the landing gear
// `gearOut` of the way down (1 down and locked, 0 retracted).
TAirModel BuildPlayerAircraft(double gearOut);
