#pragma once
// Writes level files (".lvl"). Header-only: a data generator can include it
// (with src/ on its include path) without linking the core. The game's own
// SaveLevel goes through the same encoder.
//
// Use:
//   TLevelFile level;                 // version 12, water 20, closing flag 1
//   level.title = "Bridge at dawn";
//   level.skyName = "summer1.png";    // in level\skis\ (empty: no sky)
//   level.backName = "hills.png";     // in level\backs\ (empty: no back)
//   level.patternName = "grass.png";  // in level\patterns\ (empty: no terrain)
//   level.landLine[x] = row of the surface inside the 200-pixel band, per column
//                       (0 = top of the band; 199 or more = a gap)
//   TLevelUnitRecord u;
//   u.defName = "tank1.obj"; u.id = 1; u.x = 900; u.y = 600; u.dir = -1;
//   level.units.push_back(u);
//   FillGroundY(level);               // collision line from the land line
//   // for silhouette units (bridges): ApplySilhouette(level.groundY, ...) from
//   // ground_line.h with frame 0 of the unit's picture
//   std::vector<uint8_t> bytes = EncodeLevel(level);
//
// Units are drawn in file order within their layer; the game sorts them into
// layers on saving. y is the screen y of the unit's handle; the playfield
// bottom is 650 and the band spans 450..650.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "res/byte_writer.h"
#include "world/ground_line.h"
#include "world/level_records.h"

// One placed unit as stored.
struct TLevelUnitRecord {
  std::string defName;  // lower-case file name in units\, extension included
  uint8_t winter = 0;
  int32_t id = 0;  // version 10 and later
  int32_t x = 0;
  int32_t y = 0;
  int32_t dir = 1;  // 1 right, -1 left
  int32_t healthPercent = 100;
  uint8_t group = 0;   // 0 none, 1..26 = A..Z
  uint8_t aiMode = 0;  // aircraft: 0 bomber, 1 dive bomber, 2 fighter, 3 transport, 4 anti-tank;
                       // others: 0 disabled, 1 keep ground, 2 patrol, 3 attack
  int32_t areaFrom = 0;
  int32_t areaTo = 0;
  int32_t angle = 0;
  // Version 11 and later:
  uint8_t cargoKind = 0;  // 0 troops, 1 cargo
  uint8_t count = 0;
  uint8_t appearOn = 0;  // 0 as placed, 1 from the left edge, 2 from the right edge
  uint8_t fire = 0;
  uint8_t patrolAway = 0;
  int32_t appearDelay = 0;   // seconds
  int32_t flightHeight = 0;  // 650 - y
  int32_t targetX = 0;
  int32_t targetY = 0;
  int32_t targetId = 0;
  TPoint patrolFrom;
  TPoint patrolTo;
};

struct TLevelFile {
  uint8_t version = kLevelVersion;  // 8 (or less) to 12; older versions drop fields as noted
  std::string title;
  std::string description;
  std::string reconInfo;
  std::string skyName;
  std::string backName;
  std::string patternName;                      // version 9 and later
  std::string frontPicture;                     // version 8 and earlier: terrain picture in level\fronts\ instead
  std::array<uint8_t, kLevelWidth> landLine{};  // version 9 and later
  uint8_t waterLevel = kDefaultWaterLevel;      // version 10 and later
  std::vector<TLevelUnitRecord> units;
  std::vector<int32_t> groundY;  // normally 6144 values
  THangarSettings hangar;
  std::array<TTarget, 3> targets;  // version 12
  // Version 11 and earlier store an older target block instead, which readers skip.
  std::vector<std::array<int32_t, 4>> oldTargetValues;
  std::vector<std::array<std::string, 2>> oldTargetTexts;
  uint8_t closingFlag = 1;
};

// groundY from the land line alone (no silhouettes).
inline void FillGroundY(TLevelFile& level) {
  level.groundY.assign(kLevelWidth, 0);
  for (int x = 0; x < kLevelWidth; ++x) level.groundY[static_cast<size_t>(x)] = GroundFromLandLine(level.landLine[x]);
}

// The name a version 8 (or older) file stores: "winter" marks the variant.
inline std::string OldUnitName(const TLevelUnitRecord& unit) {
  if (!unit.winter) return unit.defName;
  const size_t dot = unit.defName.rfind('.');
  if (dot == std::string::npos) return unit.defName + "winter";
  return unit.defName.substr(0, dot) + "winter" + unit.defName.substr(dot);
}

// The file bytes, in the layout of `level.version`. Units are written in
// the order given.
inline std::vector<uint8_t> EncodeLevel(const TLevelFile& level) {
  const int v = level.version;
  TByteWriter w;
  w.Raw("VXL");
  w.Byte(level.version);
  w.CountedText(level.title);
  w.CountedText(level.description);
  w.CountedText(level.reconInfo);
  w.TerminatedText(level.skyName);
  w.TerminatedText(level.backName);
  if (v >= 9) {
    w.TerminatedText(level.patternName);
    w.Int(kLevelWidth - 1);
    for (uint8_t b : level.landLine) w.Byte(b);
    if (v >= 10) w.Byte(level.waterLevel);
  } else {
    w.TerminatedText(level.frontPicture);
  }
  w.Int(static_cast<int32_t>(level.units.size()));
  for (const TLevelUnitRecord& u : level.units) {
    if (v >= 9) {
      w.TerminatedText(u.defName);
      w.Byte(u.winter);
    } else {
      w.TerminatedText(OldUnitName(u));
    }
    if (v >= 10) w.Int(u.id);
    w.Int(u.x);
    w.Int(u.y);
    w.Int(u.dir);
    w.Int(u.healthPercent);
    w.Byte(u.group);
    w.Byte(u.aiMode);
    w.Int(u.areaFrom);
    w.Int(u.areaTo);
    w.Int(u.angle);
    if (v >= 11) {
      w.Byte(u.cargoKind);
      w.Byte(u.count);
      w.Byte(u.appearOn);
      w.Byte(u.fire);
      w.Byte(u.patrolAway);
      w.Int(u.appearDelay);
      w.Int(u.flightHeight);
      w.Int(u.targetX);
      w.Int(u.targetY);
      w.Int(u.targetId);
      w.Int(u.patrolFrom.x);
      w.Int(u.patrolFrom.y);
      w.Int(u.patrolTo.x);
      w.Int(u.patrolTo.y);
    }
  }
  w.Int(static_cast<int32_t>(level.groundY.size()));
  for (int32_t y : level.groundY) w.Int(y);
  w.Byte(level.hangar.noHangarOnStart);
  w.Byte(level.hangar.noHangarOnLand);
  w.Int(level.hangar.woodCrates);
  w.Int(level.hangar.reconDevices);
  w.Int(level.hangar.fuelCells);
  w.Int(level.hangar.bombs);
  w.Int(level.hangar.boxes23mm);
  w.Int(level.hangar.boxes762mm);
  if (v >= 12) {
    for (const TTarget& t : level.targets) {
      w.Byte(t.kind);
      w.TerminatedText(t.description);
      w.Int(t.startTime);
      w.Int(t.endTime);
      w.Byte(t.group);
      w.Byte(t.orGroup);
      w.Int(t.count);
      w.Int(t.radius);
      w.Int(t.pointX);
      w.Int(t.pointY);
      w.Byte(t.outcome);
    }
  } else {
    w.Int(static_cast<int32_t>(level.oldTargetValues.size()));
    for (const auto& record : level.oldTargetValues)
      for (int32_t value : record) w.Int(value);
    w.Int(static_cast<int32_t>(level.oldTargetTexts.size()));
    for (const auto& pair : level.oldTargetTexts) {
      w.TerminatedText(pair[0]);
      w.TerminatedText(pair[1]);
    }
  }
  w.Byte(level.closingFlag);
  return w.Take();
}
