/*
 * Loads unit definitions from binary files and keeps them in a process-wide cache. LoadUnitDef
 * looks a definition up by lower-cased file name and season; otherwise it reads the file and hands
 * the bytes to ParseUnitDef. ParseUnitDef decodes the fields in a fixed order, rejects bad headers
 * or sizes, clamps out-of-strip animation sequences and lets PlaceHandle fix the image handle and
 * contact points. The season's picture strip is then loaded from the definition's folder and given
 * that handle, and only then is the definition cached. Failures are logged and kept as the last
 * fault; FrameOf and AnimFrame turn sequence names into frame numbers.
 */
#include "world/unit_def.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "gfx/stream.h"
#include "gfx/system.h"
#include "res/byte_reader.h"
#include "res/image_files.h"
#include "res/pak.h"

namespace {

// Message of the most recent failure; a later success leaves it unchanged.
std::string lastFault;

std::vector<TGObjectPtr>& Cache() {
  static std::vector<TGObjectPtr> cache;
  return cache;
}

// Index just after the last backslash, slash or colon: "units/tank.vof" gives 6.
size_t NameStart(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? 0 : cut + 1;
}

// Halves rounded down, also for negative sums.
int32_t FloorHalf(int64_t sum) { return static_cast<int32_t>(sum >= 0 ? sum / 2 : -((-sum + 1) / 2)); }

// Image handle and contact points from the ANCHOR and PHISIC points; then
// every point becomes relative to the handle.
void PlaceHandle(TGObject& def) {
  const TUnitPoint* anchor = def.points.Find("ANCHOR");
  const TUnitPoint* p1 = def.points.Find("PHISIC", 1);
  const TUnitPoint* p2 = def.points.Find("PHISIC", 2);
  int32_t ax = 0, ay = 0;
  if (anchor) {
    ax = anchor->x;
    ay = anchor->y;
  } else if (p1 && p2) {
    // Floor of the midpoint: x values 3 and -6 sum to -3 and give -2.
    ax = FloorHalf(int64_t{p1->x} + p2->x);
    ay = FloorHalf(int64_t{p1->y} + p2->y);
  } else if (p1) {
    ax = p1->x;
    ay = p1->y;
  } else if (def.kind == kKindAircraft) {
    ax = def.frameWidth / 2;
    ay = def.frameHeight / 2;
  } else {
    ax = def.frameWidth / 2;
    ay = def.frameHeight;
  }
  // Wrapping keeps absurd coordinates from overflowing; real ones are small.
  auto rel = [](int32_t v, int32_t h) {
    return static_cast<int32_t>(static_cast<uint32_t>(v) - static_cast<uint32_t>(h));
  };
  // The first PHISIC point enables contact. A second one gives the second contact point; otherwise
  // the definition is flagged as having a single one.
  if (p1) {
    def.hasContact = 1;
    def.contact1X = rel(p1->x, ax);
    def.contact1Y = rel(p1->y, ay);
    if (p2) {
      def.contact2X = rel(p2->x, ax);
      def.contact2Y = rel(p2->y, ay);
    } else {
      def.singleContact = 1;
    }
  }
  def.handleX = ax;
  def.handleY = ay;
  // Every point, ANCHOR included, is rebased, so the anchor itself ends at (0, 0).
  for (TUnitPoint& p : def.points.items()) {
    p.x = rel(p.x, ax);
    p.y = rel(p.y, ay);
  }
}

}  // namespace

// Returns the n-th point with this name, counting from 1: Find("PHISIC", 2) skips the first match.
const TUnitPoint* TUnitPoints::Find(const std::string& name, int n) const {
  if (n < 1) return nullptr;
  for (const TUnitPoint& p : items_)
    if (p.name == name && --n == 0) return &p;
  return nullptr;
}

// Only ASCII capitals are lowered: "Data/TANK.VOF" gives "tank.vof".
std::string DefKeyOf(const std::string& path) {
  std::string key = path.substr(NameStart(path));
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return key;
}

bool ParseUnitDef(const uint8_t* data, size_t size, bool winter, TGObject& def, std::string& fault,
                  std::string* repaired) {
  TByteReader in(data, size);
  // The size test guards the four bytes read next, the magic and the version.
  if (size < 4 || data[0] != 'V' || data[1] != 'O' || data[2] != 'F') {
    fault = "not a unit definition (no VOF magic)";
    return false;
  }
  in.Skip(3);
  def.version = in.Byte();
  if (def.version < 6) {
    fault = "unsupported version " + std::to_string(def.version);
    return false;
  }
  def.kind = in.Byte();
  def.subKind = in.Byte();
  // After a failed read the loops below stop early, but the failure itself is only checked once
  // all fields have been read.
  def.caption = in.TerminatedText();
  def.side = in.Byte();
  def.frameCount = in.Int();
  def.frameWidth = in.Int();
  def.frameHeight = in.Int();
  def.animSpeed = in.Int();
  def.summerPicture = in.TerminatedText();
  def.winterPicture = in.TerminatedText();
  def.winter = winter ? 1 : 0;
  def.pictures.name = winter ? def.winterPicture : def.summerPicture;
  def.soundName = in.TerminatedText();
  def.soundMode = in.Byte();
  def.flags = in.Int();
  // A single byte, so there are at most 255 sequences.
  const int sequenceCount = in.Byte();
  for (int i = 0; i < sequenceCount && !in.failed(); ++i) {
    TAnimItem item;
    item.name = in.TerminatedText();
    item.firstFrame = in.Int();
    item.lastFrame = in.Int();
    def.sequences.push_back(std::move(item));
  }
  def.maxHealth = in.Int();
  def.speed = in.Int();
  def.firepower = in.Float();
  def.fireInterval = in.Int();
  def.minRange = in.Int();
  def.maxRange = in.Int();
  def.spread = in.Int();
  def.animDelay = in.Int();
  const size_t pointSize = def.version >= 7 ? 17 : 9;  // shortest name plus the numbers
  const int32_t pointCount = in.Count(pointSize, "point count");
  for (int32_t i = 0; i < pointCount && !in.failed(); ++i) {
    TUnitPoint p;
    p.name = in.TerminatedText();
    p.x = in.Int();
    p.y = in.Int();
    // Version 7 points also carry an arc range.
    if (def.version >= 7) {
      p.arcFrom = in.Int();
      p.arcTo = in.Int();
    }
    def.points.Add(p);
  }
  if (in.failed()) {
    fault = in.fault();
    return false;
  }
  // Checked before clamping, whose upper bound frameCount - 1 needs a positive count.
  if (def.frameWidth <= 0 || def.frameHeight <= 0 || def.frameCount <= 0) {
    fault = "frame size or count not positive";
    return false;
  }
  // Frame numbers become image frames and feed int conversions later. A
  // sequence reaching outside the strip is a modder's slip, not a reason to
  // lose the unit: its frames are clamped into the strip and noted.
  for (TAnimItem& s : def.sequences) {
    // With 10 frames, a sequence 8..14 becomes 8..9, and the change is appended to `repaired`,
    // entries separated by "; ".
    const int32_t first = std::clamp(s.firstFrame, 0, def.frameCount - 1);
    const int32_t last = std::clamp(s.lastFrame, 0, def.frameCount - 1);
    if (first == s.firstFrame && last == s.lastFrame) continue;
    if (repaired) {
      if (!repaired->empty()) *repaired += "; ";
      *repaired += "sequence " + s.name + " frames " + std::to_string(s.firstFrame) + ".." +
                   std::to_string(s.lastFrame) + " outside the strip of " + std::to_string(def.frameCount) +
                   " frames, clamped to " + std::to_string(first) + ".." + std::to_string(last);
    }
    s.firstFrame = first;
    s.lastFrame = last;
  }
  // The handle is placed only on a validated definition.
  PlaceHandle(def);
  return true;
}

TGObjectPtr LoadUnitDef(const std::string& path, bool winter) {
  const std::string key = DefKeyOf(path);
  // Matches on key and season, so a summer and a winter load of the same file are separate
  // entries.
  for (const TGObjectPtr& cached : Cache())
    if (cached->key == key && (cached->winter != 0) == winter) return cached;

  auto fail = [&](const std::string& fault) {
    lastFault = "Unit definition " + path + ": " + fault;
    WriteLog(lastFault);
    return TGObjectPtr{};
  };
  if (!CanOpenFile(path)) return fail("file not found");
  std::vector<uint8_t> bytes;
  if (!ReadWholeStream(path, bytes)) return fail("cannot be read");
  auto def = std::make_shared<TGObject>();
  std::string fault;
  std::string repaired;
  if (!ParseUnitDef(bytes.data(), bytes.size(), winter, *def, fault, &repaired)) return fail(fault);
  if (!repaired.empty()) WriteLog("Unit definition " + path + ": " + repaired);
  def->key = key;
  // The picture lies in the definition's folder, under the name chosen for the season.
  const std::string picture = path.substr(0, NameStart(path)) + def->pictures.name;
  if (!CanOpenFile(picture)) return fail("picture strip " + def->pictures.name + " not found");
  def->pictures.image = LoadAnimImage(picture, def->frameWidth, def->frameHeight, 0, def->frameCount, -1);
  if (!def->pictures.image) return fail("picture strip " + def->pictures.name + " cannot be loaded");
  SetImageHandle(*def->pictures.image, static_cast<float>(def->handleX), static_cast<float>(def->handleY));
  // Cached only after every step has succeeded, so a failed load is tried again on the next call.
  Cache().push_back(def);
  return def;
}

const std::string& LastUnitDefFault() { return lastFault; }

const std::vector<TGObjectPtr>& UnitDefCache() { return Cache(); }
void ClearUnitDefCache() { Cache().clear(); }

// Searches from the end, so the last sequence of that name wins, while AnimFrame takes the first;
// gives 0 when none matches.
int FrameOf(const TGObject& def, const std::string& name) {
  for (auto it = def.sequences.rbegin(); it != def.sequences.rend(); ++it)
    if (it->name == name) return it->firstFrame;
  return 0;
}

int AnimFrame(const TGObject& def, const std::string& name, float t) {
  t = t >= 0 ? std::min(t, 1.0f) : 0.0f;  // NaN counts as 0
  for (const TAnimItem& s : def.sequences)
    if (s.name == name)
      return static_cast<int>(s.firstFrame + static_cast<double>(int64_t{s.lastFrame} - s.firstFrame) * t);
  return 0;
}
