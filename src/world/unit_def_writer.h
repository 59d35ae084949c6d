#pragma once
// Writes unit definition files (".obj"). Header-only: a data generator can
// include it (with src/ on its include path) without linking the core.
//
// Use:
//   TUnitDefFile def;
//   def.kind = 3; def.subKind = 0; def.caption = "Light tank"; def.side = 1;
//   def.frameCount = 4; def.frameWidth = 96; def.frameHeight = 48;
//   def.summerPicture = "tank1.png"; def.winterPicture = "tank1_w.png";
//   def.flags = 0x08;
//   def.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 3, 3}};
//   def.maxHealth = 200;
//   def.points = {{"ANCHOR", 48, 46}, {"PHISIC", 20, 46}, {"PHISIC", 76, 46}};
//   std::vector<uint8_t> bytes;
//   std::string error;
//   if (!EncodeUnitDef(def, bytes, error)) ... // write bytes to units/tank1.obj
//
// Picture names are file names in the folder of the .obj file. Points are
// pixels inside one frame (x right, y down from the frame's top-left).
// "ANCHOR" is the image handle (without it: aircraft at the frame centre,
// everything else at the bottom centre); "PHISIC" (one or two) are ground
// contact points; "FIRE" are gun muzzles (arcFrom/arcTo in degrees, version 7).
#include <cstdint>
#include <string>
#include <vector>

#include "res/byte_writer.h"
#include "world/unit_def_records.h"

// Definition flag bits.
constexpr int32_t kDefSolid = 0x04;       // the player's aircraft collides with it
constexpr int32_t kDefHittable = 0x08;    // projectiles damage it
constexpr int32_t kDefSilhouette = 0x20;  // its opaque pixels are ground
constexpr int32_t kDefTopLayer = 0x40;    // drawn after every other unit

struct TUnitDefFile {
  uint8_t version = 7;  // 6 or 7 (7 stores the firing arc of each point)
  uint8_t kind = 0;     // 0, 1 decorations; 2 building; 3 vehicle/gun; 4 aircraft; 5 ship; 6 soldier
  uint8_t subKind = 0;  // kind 2: 0 building, 1 airfield; kind 3: 0/1 vehicle, 2 anti-aircraft gun
  std::string caption;
  uint8_t side = 3;  // 0 USSR, 1 enemy, 2 allied, 3 neutral
  int32_t frameCount = 1;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int32_t animSpeed = 0;  // frames per second of a looping decoration
  std::string summerPicture;
  std::string winterPicture;
  std::string soundName;  // upper-case sound event, or empty
  uint8_t soundMode = 0;  // 0 always; non-zero only while moving
  int32_t flags = 0;
  std::vector<TAnimItem> sequences;  // at most 255
  int32_t maxHealth = 0;
  int32_t speed = 0;
  float firepower = 0;
  int32_t fireInterval = 0;  // ms
  int32_t minRange = 0;
  int32_t maxRange = 0;
  int32_t spread = 0;  // degrees
  int32_t animDelay = 0;
  std::vector<TUnitPoint> points;
};

// The file bytes. False with `error` set when the record cannot be stored
// (a version other than 6 or 7, more than 255 sequences, a NUL in a text).
inline bool EncodeUnitDef(const TUnitDefFile& def, std::vector<uint8_t>& out, std::string& error) {
  if (def.version != 6 && def.version != 7) {
    error = "unit definition version must be 6 or 7";
    return false;
  }
  if (def.sequences.size() > 255) {
    error = "more than 255 sequences";
    return false;
  }
  auto textOk = [&](const std::string& text) {
    if (text.find('\0') == std::string::npos && text.find('\n') == std::string::npos) return true;
    error = "text holds a line end or NUL: " + text;
    return false;
  };
  if (!textOk(def.caption) || !textOk(def.summerPicture) || !textOk(def.winterPicture) || !textOk(def.soundName))
    return false;
  for (const TAnimItem& s : def.sequences)
    if (!textOk(s.name)) return false;
  for (const TUnitPoint& p : def.points)
    if (!textOk(p.name)) return false;

  TByteWriter w;
  w.Raw("VOF");
  w.Byte(def.version);
  w.Byte(def.kind);
  w.Byte(def.subKind);
  w.TerminatedText(def.caption);
  w.Byte(def.side);
  w.Int(def.frameCount);
  w.Int(def.frameWidth);
  w.Int(def.frameHeight);
  w.Int(def.animSpeed);
  w.TerminatedText(def.summerPicture);
  w.TerminatedText(def.winterPicture);
  w.TerminatedText(def.soundName);
  w.Byte(def.soundMode);
  w.Int(def.flags);
  w.Byte(static_cast<uint8_t>(def.sequences.size()));
  for (const TAnimItem& s : def.sequences) {
    w.TerminatedText(s.name);
    w.Int(s.firstFrame);
    w.Int(s.lastFrame);
  }
  w.Int(def.maxHealth);
  w.Int(def.speed);
  w.Float(def.firepower);
  w.Int(def.fireInterval);
  w.Int(def.minRange);
  w.Int(def.maxRange);
  w.Int(def.spread);
  w.Int(def.animDelay);
  w.Int(static_cast<int32_t>(def.points.size()));
  for (const TUnitPoint& p : def.points) {
    w.TerminatedText(p.name);
    w.Int(p.x);
    w.Int(p.y);
    if (def.version >= 7) {
      w.Int(p.arcFrom);
      w.Int(p.arcTo);
    }
  }
  out = w.Take();
  return true;
}
