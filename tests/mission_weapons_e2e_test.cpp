// The aircraft's weapons in the real vx4, flown headless by input scripts
// and read back from the flight trace: bombs on a column of vehicles, the
// guns on soldiers, a crate on its parachute, and the camera over a depot.
//
// A new profile flies with the mouse preset: the left button fires the
// 23 mm cannon, the right button drops bombs (or a crate, or takes a
// photograph once a device is switched on), the middle one fires both guns.
// The keyboard's bomb key (C) is not bound in that preset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "mission_script_run.h"

namespace {

using mission_run::Field;
using mission_run::Fly;
using mission_run::TMissionTrace;

#define SKIP_WITHOUT_DATA() \
  if (!mission_run::DataBuilt()) GTEST_SKIP() << "data set not built"

constexpr int kRiverCrossing = 1;
constexpr int kDesertRoad = 3;

// The hangar opens on the strip in the mission's first frame: full fuel,
// the load's clicks (each at least three frames after the one before), take
// off with the hangar's own button and level the flight at y 470 with the
// cursor (the nose follows it); `flight` counts from the mission's first
// frame like the hangar's clicks.
std::string ThroughTheHangar(const std::string& load, const std::string& flight) {
  std::string script = "4 click 834 502\n";
  int frame = 4;
  std::istringstream clicks(load);
  for (std::string click; std::getline(clicks, click);) script += std::to_string(frame += 4) + " click " + click + "\n";
  script += std::to_string(frame + 4) + " click 786 607\n" + std::to_string(frame + 8) + " mouse 528 470\n";
  return script + flight;
}

constexpr const char* kBombsPlus = "224 456";
constexpr const char* kCratePlus = "598 258";
constexpr const char* kCameraPlus = "642 508";
constexpr const char* kBox23Plus = "179 266";
constexpr const char* kBox762Plus = "202 360";

// The `counter` of target `index` (from 0) in one trace line; -1 if missing.
int TargetCounter(const std::string& line, int index) {
  size_t at = line.find("\"targets\":[");
  for (int i = 0; i <= index && at != std::string::npos; ++i) at = line.find("\"counter\":", at + 1);
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 10);
}

double Counter(const TMissionTrace& f, int step, const std::string& name) {
  return f.At(step, name, name == "soldiersKilled" || name == "vehiclesDestroyed" ? "liveCounters" : "flight");
}

// The desert road's column: two tanks, an armoured car and two trucks
// (x 3300..3880, target 2 "break up the column", 3 of them).
TEST(WeaponsEndToEnd, BombsHeldOverTheColumnDestroyVehicles) {
  SKIP_WITHOUT_DATA();
  // The button is held from just before the trucks until the bay is empty:
  // a bomb every reload, each falling about 110 px ahead of its release.
  const TMissionTrace f = Fly("weapons_bombs", kDesertRoad,
                              ThroughTheHangar(std::string(kBombsPlus) + "\n" + kBombsPlus + "\n",
                                               "1322 button 2 down\n1700 button 2 up\n1800 quit\n"));
  ASSERT_EQ(f.exitCode, 0) << f.output;
  const int loaded = f.FindIf([](const std::string& s) { return Field(s, "bombs") > 0; });
  ASSERT_GE(loaded, 0);
  const double bombs = f.At(loaded, "bombs");
  const int first = f.Find("bombsDropped", 1, 0, "flight");
  ASSERT_GT(first, loaded) << "no bomb fell";
  EXPECT_EQ(f.At(first, "bombs"), bombs - 1);
  EXPECT_GT(f.At(first, "x"), 3600);
  // The bay empties one bomb per reload (half a second: 37 or 38 steps).
  const int second = f.Find("bombsDropped", 2, first, "flight");
  ASSERT_GT(second, first);
  EXPECT_NEAR(second - first, 38, 2);
  const int last = f.Size() - 1;
  EXPECT_EQ(f.At(last, "bombs"), 0);
  EXPECT_EQ(Counter(f, last, "bombsDropped"), bombs);
  // The trucks burn: kills counted for the player and for the target.
  const int kill = f.FindIf([](const std::string& s) { return Field(s, "vehiclesDestroyed", "liveCounters") > 0; });
  ASSERT_GT(kill, first) << "last step: " << f.steps.back();
  EXPECT_GT(f.At(kill, "explosions", "combat"), 0);
  EXPECT_GE(Counter(f, last, "vehiclesDestroyed"), 2);
  EXPECT_GT(Counter(f, last, "bombAccuracySum"), 0);
  EXPECT_EQ(f.At(f.Size() - 1, "alive"), 1);
  EXPECT_EQ(TargetCounter(f.steps.back(), 1), 2);
}

// The desert road's allied camp: the supply point at x 2300 (radius 160).
TEST(WeaponsEndToEnd, ACrateDroppedOverTheCampLandsOnItsParachute) {
  SKIP_WITHOUT_DATA();
  // V turns the drop column on; the right button then drops a crate.
  const TMissionTrace f = Fly("weapons_crate", kDesertRoad,
                              ThroughTheHangar(std::string(kCratePlus) + "\n" + kCratePlus + "\n",
                                               "800 tap 86\n900 button 2 down\n960 button 2 up\n1500 quit\n"));
  ASSERT_EQ(f.exitCode, 0) << f.output;
  const int loaded = f.FindIf([](const std::string& s) { return Field(s, "crates") > 0; });
  ASSERT_GE(loaded, 0);
  const int column = f.Find("crateMode", 1, loaded, "combat");
  ASSERT_GT(column, loaded);
  EXPECT_EQ(f.At(column, "parachutes", "combat"), 0);
  const int dropped = f.FindIf([](const std::string& s) { return Field(s, "parachutes", "combat") > 0; }, column);
  ASSERT_GT(dropped, column);
  EXPECT_EQ(f.At(dropped, "crates"), f.At(loaded, "crates") - 1);
  EXPECT_NEAR(f.At(dropped, "x"), 2300, 160);
  EXPECT_EQ(Counter(f, dropped, "bombsDropped"), 0) << "a crate is not a bomb";
  // It comes down slowly under its canopy and counts for the supply target.
  const int landed = f.FindIf([](const std::string& s) { return TargetCounter(s, 0) == 1; }, dropped);
  ASSERT_GT(landed, dropped + 75) << "last step: " << f.steps.back();
  EXPECT_EQ(f.At(landed - 1, "parachutes", "combat"), 1);
}

// The river crossing: soldiers on the east bank (x 3260..3330) and the
// depot to photograph (x 4880, target 2).
TEST(WeaponsEndToEnd, GunsKillASoldierAndTheCameraPhotographsTheDepot) {
  SKIP_WITHOUT_DATA();
  // A short dive with both guns (middle button) towards the soldiers, level
  // again before the bunker; then the camera (V) at medium throttle (S),
  // the left button held to take a picture a second, over the depot, back
  // (left arrow, the cursor ahead) and over it once more.
  const std::string flight =
      "1100 mouse 900 660\n1115 button 3 down\n1128 button 3 up\n1128 mouse 528 470\n"
      "1450 tap 86\n1450 tap 83\n1500 button 1 down\n1690 tap 37\n1690 mouse 100 470\n"
      "1960 tap 39\n1960 mouse 924 470\n2200 button 1 up\n2220 quit\n";
  const TMissionTrace f =
      Fly("weapons_guns_camera", kRiverCrossing,
          ThroughTheHangar(std::string(kCameraPlus) + "\n" + kBox23Plus + "\n" + kBox762Plus + "\n", flight));
  ASSERT_EQ(f.exitCode, 0) << f.output;
  const int loaded = f.FindIf([](const std::string& s) { return Field(s, "hasCamera") == 1; });
  ASSERT_GE(loaded, 0);
  EXPECT_GT(f.At(loaded, "ammo23"), 0);
  EXPECT_GT(f.At(loaded, "ammo762"), 0);

  const int fired = f.FindIf([](const std::string& s) { return Field(s, "shots", "flight") > 0; });
  ASSERT_GT(fired, loaded);
  // Every 3rd cannon round and every 4th machine-gun round draws a tracer.
  const int tracer = f.FindIf([](const std::string& s) { return Field(s, "tracers", "combat") > 0; }, fired);
  ASSERT_GT(tracer, fired);
  EXPECT_LT(tracer, fired + 40);
  const int killed = f.FindIf([](const std::string& s) { return Field(s, "gunSoldierKill", "flight") > 0; });
  ASSERT_GT(killed, fired);
  EXPECT_GE(Counter(f, killed, "soldiersKilled"), 1);
  EXPECT_GT(Counter(f, killed, "hits"), 0);
  EXPECT_LT(f.At(killed, "ammo23"), f.At(loaded, "ammo23"));
  EXPECT_LT(f.At(killed, "ammo762"), f.At(loaded, "ammo762"));

  // In photo mode the buttons take pictures instead of firing.
  const int camera = f.Find("photoMode", 1, killed, "combat");
  ASSERT_GT(camera, killed);
  const double shots = Counter(f, camera, "shots");
  const int done = f.Find("bestReconProgress", 1, camera, "combat");
  ASSERT_GT(done, camera) << "last step: " << f.steps.back();
  EXPECT_EQ(Counter(f, done, "shots"), shots);
  EXPECT_EQ(mission_run::TargetStates(f.steps[static_cast<size_t>(done)]).at(1), 1);
  EXPECT_EQ(f.At(done, "targetsAchieved", "liveCounters"), 1);
  // More than one picture went into it: no single one reaches 100 %.
  const int part = f.FindIf([](const std::string& s) { return Field(s, "bestReconProgress", "combat") > 0; }, camera);
  ASSERT_GT(part, camera);
  EXPECT_LT(f.At(part, "bestReconProgress", "combat"), 1);
}

}  // namespace
