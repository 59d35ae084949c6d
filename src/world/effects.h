#pragma once
// What hits and destroyed units leave on the battlefield: explosions and
// burning wrecks, flak bursts, the bomb shock ring, smoke of damaged units
// and floating texts. Each kind lives in its own mission list; times are
// real-time ms unless a field says otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/point.h"
#include "gfx/render.h"
#include "world/world_lists.h"

struct TLevel;
class TUnit;

// Explosion strips: 19 frames of 100 x 100, of which 17 play.
constexpr int kExplosionFrames = 17;
constexpr int kExplosionMs = 1500;
constexpr int kFireFrames = 38;
constexpr int kFireMs = 20000;

struct TExplosion {
  enum : uint8_t { kPlain = 0, kBurningWreck = 3 };
  int32_t x = 0;  // world
  int32_t y = 0;
  int32_t started = 0;
  int32_t duration = 0;  // ms
  ImagePtr image;
  int32_t frames = 0;
  uint8_t mode = kPlain;
};

struct TFlakBurst {
  uint8_t hitPlane = 0;  // 0 in the sky, 1 on a target
  int32_t x = 0;         // world
  int32_t y = 0;
  int32_t frame = 0;  // sky bursts only
  int32_t started = 0;
  float size = 1;
};

struct TImpactFlash {
  int32_t created = 0;  // missionTime
  int32_t x = 0;        // world
  int32_t y = 0;
};

struct TSmokePuff {
  float x = 0, y = 0;  // world
  float vx = 0, vy = 0;
  int32_t created = 0;
  uint8_t red = 255, green = 255, blue = 255;
};

class TSmokeEmitter {
 public:
  // Ages and draws the puffs, then puffs again from the source when due.
  void UpdateAndDraw();

  int32_t started = 0;
  int32_t lastPuff = 0;
  std::vector<TSmokePuff> puffs;
  TUnit* source = nullptr;  // cleared when the unit goes away
  TPoint lastPos;
  uint8_t red = 255, green = 255, blue = 255;
  float density = 1;
  int32_t puffLife = 0;           // ms
  int32_t duration = 0;           // ms, -1 unlimited
  const TLevel* level = nullptr;  // camera and water of the source's level
  std::shared_ptr<TUnit> anchor;  // the fixed point a zone's smoke rises from
};
using TSmokeEmitterPtr = std::shared_ptr<TSmokeEmitter>;

struct TFloatingText {
  // Drawn (and aged) only while on the screen.
  void Draw(float scrollX);

  std::string text;
  int32_t x = 0;  // world
  float y = 0;
  int32_t created = 0;
};

extern TObjectList<TExplosion>& explosions;
extern TObjectList<TFlakBurst>& flakBursts;
extern TObjectList<TImpactFlash>& impactFlashes;
extern TObjectList<TSmokeEmitter>& smokeEmitters;
extern TObjectList<TFloatingText>& floatingTexts;

// The effect pictures, loaded with the mission's images. A picture the data
// lacks stays null and is not drawn.
struct TEffectImages {
  ImagePtr explosion;    // expl.png
  ImagePtr groundBlast;  // Ground.png
  ImagePtr waterBlast;   // WaterExpl.png
  ImagePtr fire;         // burn.png
  ImagePtr skyBurst;     // 5on9.png
  ImagePtr targetBurst;  // PlaneHit.png
  ImagePtr shockRing;    // wave.png
  ImagePtr smoke;        // smoke.png
};
extern TEffectImages effectImages;
void LoadEffectImages();
void ReleaseEffectImages();

void AddExplosion(int x, int y, const ImagePtr& image);
// A fire on a destroyed unit; nothing under the water surface.
void AddBurningWreck(const TLevel& level, int x, int y);
void AddFloatingText(const std::string& text, int x, float y);
void AddImpactFlash(int x, int y);
// hitPlane 1: a burst on a target; 0: a burst in the sky with a random frame.
void AddFlakBurst(int hitPlane, int x, int y);
// A new emitter following `source`; the caller appends it to smokeEmitters.
TSmokeEmitterPtr CreateSmoke(TUnit& source, float density, int32_t puffLife, int32_t duration, int red, int green,
                             int blue);

// Installs the effects that the player's aircraft and the mission targets
// raise through the hooks below and in mission_targets.h.
void ConnectEffects();

// The smoke of a damaged unit: none above 75 % health, then grey getting
// darker, black, dense and long for a wreck.
void UpdateDamageSmoke(TUnit& unit);

void DrawExplosions(float scrollX);
void DrawFlakBursts(float scrollX);
void DrawImpactFlashes(float scrollX);
void DrawSmoke();
void DrawFloatingTexts(float scrollX);

// --- effects the player's aircraft sets off when it crashes or smokes ---

// Which explosion picture a crash shows.
enum TExplosionImage { kExplosionFire = 0, kExplosionWater = 1 };

// A TExplosion at world x `worldX` and screen y `y`, running `frameCount`
// frames over `durationMs` ms.
inline void (*createExplosion)(float worldX, float y, int durationMs, int frameCount, TExplosionImage image) = nullptr;

// A burning wreck at world x `worldX` and screen y `y`.
inline void (*createBurningWreck)(float worldX, float y) = nullptr;

// Creates or recolours the smoke emitter of a damaged unit (its `smoke`):
// `shade` colours the puffs; `destroyed` switches to the destroyed setting.
inline void (*updateUnitSmoke)(TUnit& unit, float shade, bool destroyed) = nullptr;

// Takes the unit's emitter out of the smoke list (the unit forgets it).
inline void (*removeUnitSmoke)(TUnit& unit) = nullptr;
