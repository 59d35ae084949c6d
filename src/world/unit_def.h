#pragma once
// Unit definitions: what a kind of unit looks like (picture strip,
// sequences, named points) and its combat values, loaded from ".obj" files
// and shared by every unit of that kind.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/layer.h"
#include "world/unit_def_records.h"

// Kinds of definition.
enum : uint8_t {
  kKindDecoration = 0,
  kKindLooseObject = 1,
  kKindBuilding = 2,
  kKindVehicle = 3,
  kKindAircraft = 4,
  kKindShip = 5,
  kKindSoldier = 6,
};

class TUnitPoints {
 public:
  void Add(const TUnitPoint& point) { items_.push_back(point); }
  // The n-th point called `name`, counting from 1; null when there is none.
  const TUnitPoint* Find(const std::string& name, int n = 1) const;
  const std::vector<TUnitPoint>& items() const { return items_; }
  std::vector<TUnitPoint>& items() { return items_; }

 private:
  std::vector<TUnitPoint> items_;
};

struct TGObject {
  TLayer pictures;  // the strip, handle placed; name = picture file name
  uint8_t winter = 0;
  uint8_t version = 0;
  std::string caption;
  uint8_t kind = 0;
  uint8_t subKind = 0;
  uint8_t side = 0;
  int32_t frameCount = 0;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int32_t animSpeed = 0;
  std::string summerPicture;
  std::string winterPicture;
  std::string soundName;
  uint8_t soundMode = 0;
  int32_t flags = 0;
  std::vector<TAnimItem> sequences;
  int32_t maxHealth = 0;
  int32_t speed = 0;
  float firepower = 0;
  int32_t fireInterval = 0;
  int32_t minRange = 0;
  int32_t maxRange = 0;
  int32_t spread = 0;
  int32_t animDelay = 0;
  TUnitPoints points;   // relative to the handle once loaded
  std::string key;      // lower-case file name, extension kept
  int32_t handleX = 0;  // in the frame
  int32_t handleY = 0;
  uint8_t hasContact = 0;
  uint8_t singleContact = 0;
  int32_t contact1X = 0;
  int32_t contact1Y = 0;
  int32_t contact2X = 0;
  int32_t contact2Y = 0;
};
using TGObjectPtr = std::shared_ptr<TGObject>;

// The cached definition of `path` (a resource path such as the resource
// prefix + "units\tank.obj", or a plain file path) in the normal or winter
// variant; null (with a log line) when the file is missing or bad or its
// picture strip cannot be loaded.
TGObjectPtr LoadUnitDef(const std::string& path, bool winter);
// Why the last LoadUnitDef gave null (the text of its log line).
const std::string& LastUnitDefFault();
// Parses definition bytes without loading the picture: fields, sequences,
// points, handle and contact points. False with `fault` set on bad data.
// Sequences reaching outside the picture strip are clamped into it and
// described in `repaired` (when given).
bool ParseUnitDef(const uint8_t* data, size_t size, bool winter, TGObject& def, std::string& fault,
                  std::string* repaired = nullptr);

// Every cached definition, oldest first; the mission run empties it.
const std::vector<TGObjectPtr>& UnitDefCache();
void ClearUnitDefCache();

// firstFrame of the last sequence called `name`, or 0.
int FrameOf(const TGObject& def, const std::string& name);
// The frame at phase t (clamped to 0..1) of the first sequence called
// `name`, or 0.
int AnimFrame(const TGObject& def, const std::string& name, float t);

// The lower-case file name of a path (folders and protocols dropped).
std::string DefKeyOf(const std::string& path);
