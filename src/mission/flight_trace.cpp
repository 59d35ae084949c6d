/*
 * Writes one JSON object per simulation step to the file named by the VX4_TRACE environment
 * variable. OpenFlightTrace resets the step count and opens the file only when none is open, so
 * later missions append to the same file. Each TraceStep then builds a line from the aircraft, the
 * current user's counters and flight record, the level's targets, per-side unit counts and nearby
 * units, and appends it. CloseFlightTrace only flushes. With the variable unset or empty, no file
 * opens and TraceStep returns at once.
 */
#include "mission/flight_trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/mission_clock.h"
#include "gfx/stream.h"
#include "profile/counter_fields.h"
#include "profile/user.h"
#include "world/air_unit.h"
#include "world/effects.h"
#include "world/ground_unit.h"
#include "world/level.h"
#include "world/parachute.h"
#include "world/player_plane.h"
#include "world/projectile.h"

namespace {

// Shared by the three public calls: the file outlives each mission, while step counts the lines
// written since the last OpenFlightTrace.
struct TTraceState {
  std::shared_ptr<TFileStream> file;
  uint64_t step = 0;
};

// A function-local static, created on first use.
TTraceState& Trace() {
  static TTraceState state;
  return state;
}

// Numbers print with enough digits to tell every float apart, and the same
// way on every run.
class TJsonLine {
 public:
  TJsonLine() { text_ = "{"; }
  TJsonLine& Num(const char* name, double v) {
    char buf[40];
    // Nine significant digits via %.9g: a float 0.1 widened to double prints as 0.100000001, while
    // a double 0.1 prints as 0.1.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return Raw(name, buf);
  }
  TJsonLine& Int(const char* name, int64_t v) { return Raw(name, std::to_string(v)); }
  // The value goes in verbatim, so callers pass ready-made JSON: quoted strings, arrays or nested
  // objects. A comma precedes every field but the first, found by the text holding more than the
  // opening brace.
  TJsonLine& Raw(const char* name, const std::string& value) {
    if (text_.size() > 1) text_ += ",";
    text_ += "\"";
    text_ += name;
    text_ += "\":";
    text_ += value;
    return *this;
  }
  std::string Done() { return text_ + "}"; }

 private:
  std::string text_;
};

std::string CountersJson(const TCampaignCounters& c) {
  TJsonLine line;
  // One field per counter, in the order ForEachCounter visits them.
  ForEachCounter(c, [&](const char* name, int32_t value) { line.Int(name, value); });
  return line.Done();
}

std::string FlightJson(const TFlightRecord& f) {
  return TJsonLine()
      .Num("damageSum", f.damageSum)
      .Int("damageSamples", f.damageSamples)
      .Num("maxDamage", f.maxDamage)
      .Int("friendlyHit", f.friendlyHit)
      .Int("gunSoldierKill", f.gunSoldierKill)
      .Int("gunVehicleKill", f.gunVehicleKill)
      .Int("shots", f.shots)
      .Int("hits", f.hits)
      .Int("doubleCombos", f.doubleCombos)
      .Int("tripleCombos", f.tripleCombos)
      .Int("bombsDropped", f.bombsDropped)
      .Num("bombAccuracySum", f.bombAccuracySum)
      .Int("rams", f.rams)
      .Done();
}

std::string TargetsJson(const TLevel& level) {
  std::string out = "[";
  for (const TTarget& t : level.targets) {
    // A comma goes before every element but the first, since the bare bracket has size 1; a level
    // with no targets gives [].
    if (out.size() > 1) out += ",";
    out += TJsonLine()
               .Int("kind", t.kind)
               .Int("active", t.active)
               .Int("state", t.state)
               .Int("counter", t.counter)
               .Int("orCounter", t.orCounter)
               .Done();
  }
  return out + "]";
}

std::string UnitsAliveJson(const TLevel& level) {
  std::array<int, 4> alive{};
  for (const TUnitPtr& u : level.units)
    if (u->alive && u->def && u->def->side < alive.size()) alive[u->def->side] += 1;
  return "[" + std::to_string(alive[0]) + "," + std::to_string(alive[1]) + "," + std::to_string(alive[2]) + "," +
         std::to_string(alive[3]) + "]";
}

std::string PerSide(const int (&n)[4]) {
  return "[" + std::to_string(n[0]) + "," + std::to_string(n[1]) + "," + std::to_string(n[2]) + "," +
         std::to_string(n[3]) + "]";
}

// Aircraft per stage, each as counts per side, and those gone over an edge.
std::string AirUnitsJson(const TLevel& level) {
  const TAirStates a = CountAirStates(level);
  return TJsonLine()
      .Raw("entering", PerSide(a.entering))
      .Raw("cruising", PerSide(a.cruising))
      .Raw("attacking", PerSide(a.attacking))
      .Raw("climbing", PerSide(a.climbing))
      .Raw("exiting", PerSide(a.exiting))
      .Raw("leaving", PerSide(a.leaving))
      .Raw("turning", PerSide(a.turning))
      .Raw("goingDown", PerSide(a.goingDown))
      .Raw("sinking", PerSide(a.sinking))
      .Raw("wrecks", PerSide(a.wrecks))
      .Int("left", AirUnitsLeft())
      .Done();
}

// The living units within 200 px of the aircraft (what it may run into):
// name, world position and health, in unit order.
std::string NearUnitsJson(const TPlayerPlane& p, const TLevel& level) {
  std::string out = "[";
  // The aircraft's x in the units' frame: planeX less the level's scroll.
  const double wx = p.planeX - level.scrollX;
  for (const TUnitPtr& u : level.units) {
    // The test is a 400 px square, not a circle: a unit 150 px off on both axes counts, though it
    // lies about 212 px away.
    if (!u->alive || !u->def || std::abs(u->x - wx) > 200 || std::abs(u->y - p.planeY) > 200) continue;
    if (out.size() > 1) out += ",";
    out += TJsonLine()
               .Raw("unit", "\"" + u->def->key + "\"")
               .Num("x", u->x)
               .Num("y", u->y)
               .Int("health", u->health)
               .Done();
  }
  return out + "]";
}

}  // namespace

// How many projectiles and effects are in flight, and the devices' modes.
std::string CombatJson(const TPlayerPlane& p, const TLevel& level) {
  double recon = 0;
  int marked = 0;
  // Tracks the highest reconProgress among marked units and how many are marked; both stay 0 when
  // none is marked.
  for (const TUnitPtr& u : level.units)
    if (u->reconMarked) {
      recon = std::max(recon, static_cast<double>(u->reconProgress));
      ++marked;
    }
  TJsonLine line;
  line.Int("projectiles", static_cast<int64_t>(projectiles.Size()))
      .Int("tracers", static_cast<int64_t>(tracers.Size()));
  line.Int("parachutes", static_cast<int64_t>(parachutes.Size()));
  line.Int("explosions", static_cast<int64_t>(explosions.Size()));
  line.Int("flakBursts", static_cast<int64_t>(flakBursts.Size()));
  line.Int("impactFlashes", static_cast<int64_t>(impactFlashes.Size()));
  line.Int("smokeEmitters", static_cast<int64_t>(smokeEmitters.Size()));
  line.Int("floatingTexts", static_cast<int64_t>(floatingTexts.Size()));
  line.Int("crateMode", p.crateMode).Int("photoMode", p.photoMode).Num("deviceAlpha", p.deviceAlpha);
  line.Num("heat762", p.heat762).Num("heat23", p.heat23);
  line.Int("reconMarked", marked).Num("bestReconProgress", recon);
  return line.Done();
}

std::string TraceLine(uint64_t step, uint32_t time, const TPlayerPlane& p, const TUser* user, const TLevel& level) {
  TJsonLine line;
  line.Int("step", static_cast<int64_t>(step)).Int("missionTime", time);
  line.Num("planeX", p.planeX).Num("planeY", p.planeY).Num("x", p.x).Num("scrollX", level.scrollX);
  line.Num("speed", p.speed).Num("targetThrust", p.targetThrust).Int("throttle", p.throttle);
  line.Num("angle", p.angle).Int("dir", p.dir).Num("vx", p.vx).Num("vy", p.vy);
  line.Int("engineOn", p.engineOn).Int("gearDown", p.gearDown).Num("fuel", p.fuel);
  line.Int("hull", p.hull).Int("leftEngine", p.leftEngine).Int("rightEngine", p.rightEngine);
  line.Int("bombs", p.bombs).Int("ammo23", p.ammo23).Int("ammo762", p.ammo762).Int("crates", p.crates);
  line.Int("hasCamera", p.hasCamera).Int("autoSequence", p.autoSequence).Int("sortieStarted", p.sortieStarted);
  line.Int("turning", p.turning).Int("goingDown", p.goingDown).Int("alive", p.alive);
  // 0 to 2: how many of the two wheel points touch.
  line.Int("wheelsOnGround", (p.wheels.pointA.contact ? 1 : 0) + (p.wheels.pointB.contact ? 1 : 0));
  // Without a current user, these keys are left out of the line.
  if (user) {
    line.Raw("liveCounters", CountersJson(user->liveCounters)).Raw("flight", FlightJson(user->flight));
    line.Int("planesInMission", user->planesInMission).Int("missionResult", user->missionResult);
  }
  line.Raw("combat", CombatJson(p, level));
  line.Raw("targets", TargetsJson(level)).Raw("unitsAlive", UnitsAliveJson(level));
  const TGroundStates ground = CountGroundStates(level);
  line.Raw("groundUnits", TJsonLine()
                              .Int("moving", ground.moving)
                              .Int("engaged", ground.engaged)
                              .Int("falling", ground.falling)
                              .Int("sinking", ground.sinking)
                              .Int("attackers", ground.attackers)
                              .Done());
  line.Raw("airUnits", AirUnitsJson(level));
  line.Raw("near", NearUnitsJson(p, level));
  return line.Done();
}

void OpenFlightTrace() {
  TTraceState& trace = Trace();
  trace.step = 0;
  // An open file is kept, so a new mission only restarts the step count and keeps appending.
  if (trace.file) return;
  const char* path = std::getenv("VX4_TRACE");
  // An empty value counts as unset, so no trace is written.
  if (!path || !*path) return;
  trace.file = TFileStream::Open(path, TFileStream::Mode::Write);
}

void TraceStep(const TPlayerPlane& plane, const TLevel& level) {
  TTraceState& trace = Trace();
  if (!trace.file) return;
  // Incremented before writing, so the first line after OpenFlightTrace has step 1.
  trace.step += 1;
  const std::string line = TraceLine(trace.step, missionTime, plane, currentUser.get(), level) + "\n";
  // Newline-terminated, so the file holds one JSON object per line.
  trace.file->WriteBytes(line.data(), static_cast<int64_t>(line.size()));
}

void CloseFlightTrace() {
  // Flushes buffered lines without closing; the file stays open for the next OpenFlightTrace.
  if (Trace().file) Trace().file->Flush();
}
