/*
 * Keeps five global lists of short-lived battlefield effects. An Add or Create function fills each
 * list, and that list's Draw function ages, draws and prunes it every frame, so an effect leaves
 * its list only during drawing. Ages come from the real-time clock through Now(), except impact
 * flashes, which are stamped and aged with missionTime. Smoke emitters follow a unit and puff more
 * often the faster it moves. ConnectEffects must run before the aircraft or targets use the hooks,
 * which stay null until then.
 */
#include "world/effects.h"

#include <cmath>

#include "base/log.h"
#include "base/mission_clock.h"
#include "base/process_state.h"
#include "gfx/timing.h"
#include "ui/markup.h"
#include "world/level.h"
#include "world/mission_picture.h"
#include "world/mission_targets.h"
#include "world/unit.h"

TObjectList<TExplosion>& explosions = *new TObjectList<TExplosion>(true);
TObjectList<TFlakBurst>& flakBursts = *new TObjectList<TFlakBurst>(true);
TObjectList<TImpactFlash>& impactFlashes = *new TObjectList<TImpactFlash>(true);
TObjectList<TSmokeEmitter>& smokeEmitters = *new TObjectList<TSmokeEmitter>(true);
TObjectList<TFloatingText>& floatingTexts = *new TObjectList<TFloatingText>(true);
TEffectImages effectImages;

namespace {

constexpr int kFlakBurstMs = 15000;
constexpr int kImpactFlashMs = 200;
constexpr int kFloatingTextMs = 7000;

int32_t Now() { return static_cast<int32_t>(TimeMs()); }

// Screen y of the water. y grows downwards, so a point at or past this value is under water.
int WaterSurface(const TLevel& level) { return kPlayfieldBottom - level.waterLevel; }

// Draws the frame when the strip has it; a missing picture draws nothing.
void DrawFrame(const ImagePtr& image, float x, float y, int frame) {
  if (!image || frame < 0 || frame >= ImageFrames(*image)) return;
  DrawImage(*image, x, y, frame);
}

}  // namespace

void LoadEffectImages() {
  effectImages.explosion = LoadMissionStrip("units/weapon/expl.png", 100, 100, 19, 50, 85);
  effectImages.groundBlast = LoadMissionStrip("units/weapon/Ground.png", 100, 100, 19, 50, 85);
  effectImages.waterBlast = LoadMissionStrip("units/weapon/WaterExpl.png", 100, 100, 19, 50, 85);
  effectImages.fire = LoadMissionStrip("units/weapon/burn.png", 31, 47, kFireFrames, 15, 32);
  effectImages.skyBurst = LoadMissionStrip("units/weapon/5on9.png", 9, 11, 5, -1, -1);
  effectImages.targetBurst = LoadMissionStrip("units/weapon/PlaneHit.png", 13, 15, 7, -1, -1);
  effectImages.shockRing = LoadMissionImage("units/weapon/wave.png", -1, -1);
  effectImages.smoke = LoadMissionImage("units/weapon/smoke.png", -1, -1);
}

void ReleaseEffectImages() { effectImages = TEffectImages{}; }

// Plays 17 frames over 1500 ms of real time. At age 750 ms, DrawExplosions shows frame 17 * 750 /
// 1500 = 8.
void AddExplosion(int x, int y, const ImagePtr& image) {
  auto e = std::make_shared<TExplosion>();
  e->x = x;
  e->y = y;
  e->started = Now();
  e->duration = kExplosionMs;
  e->image = image;
  e->frames = kExplosionFrames;
  e->mode = TExplosion::kPlain;
  explosions.Add(std::move(e));
}

void AddBurningWreck(const TLevel& level, int x, int y) {
  // A wreck at or below the water surface gets no fire.
  if (y >= WaterSurface(level)) return;
  auto e = std::make_shared<TExplosion>();
  e->x = x;
  e->y = y;
  e->started = Now();
  e->duration = kFireMs;
  e->image = effectImages.fire;
  e->frames = kFireFrames;
  e->mode = TExplosion::kBurningWreck;
  explosions.Add(std::move(e));
}

void AddFloatingText(const std::string& text, int x, float y) {
  auto t = std::make_shared<TFloatingText>();
  t->text = text;
  t->x = x;
  t->y = y;
  t->created = Now();
  floatingTexts.Add(std::move(t));
}

void AddImpactFlash(int x, int y) {
  auto f = std::make_shared<TImpactFlash>();
  // Mission time, not real time, because DrawImpactFlashes ages flashes by missionTime.
  f->created = static_cast<int32_t>(missionTime);
  f->x = x;
  f->y = y;
  impactFlashes.Add(std::move(f));
}

void AddFlakBurst(int hitPlane, int x, int y) {
  auto b = std::make_shared<TFlakBurst>();
  b->hitPlane = static_cast<uint8_t>(hitPlane);
  b->x = x;
  b->y = y;
  // A sky burst keeps one random frame; a target burst starts at frame 0 and animates.
  if (!hitPlane) b->frame = RandomInt(0, 4);
  b->size = static_cast<float>(RandomRange(0.75, 1.2));
  b->started = Now();
  flakBursts.Add(std::move(b));
}

TSmokeEmitterPtr CreateSmoke(TUnit& source, float density, int32_t puffLife, int32_t duration, int red, int green,
                             int blue) {
  // lastPuff starts at 0, so a puff is due on the first update once TimeMs is past the puff
  // interval. The start jitter also moves the end of a finite duration by up to 10 s either way.
  auto s = std::make_shared<TSmokeEmitter>();
  // Emitters started together do not puff in step.
  s->started = Now() + RandomInt(-10, 10) * 1000;
  s->source = &source;
  s->level = source.level;
  s->lastPos = {static_cast<int32_t>(source.x), static_cast<int32_t>(source.y)};
  s->red = static_cast<uint8_t>(red);
  s->green = static_cast<uint8_t>(green);
  s->blue = static_cast<uint8_t>(blue);
  s->density = density;
  s->puffLife = puffLife;
  s->duration = duration;
  return s;
}

namespace {

// Red smoke over a supply zone, for `durationMs` or (0) the whole mission.
void AddZoneSmoke(int x, int y, int durationMs) {
  // The emitter's source is a raw pointer to this bare TUnit; storing it in anchor keeps the unit
  // alive as long as the emitter.
  auto anchor = std::make_shared<TUnit>();
  anchor->x = x;
  anchor->y = y;
  anchor->level = targetsLevel;
  // durationMs 0 becomes -1, which UpdateAndDraw treats as never ending.
  TSmokeEmitterPtr smoke = CreateSmoke(*anchor, 0.4f, 5000, durationMs > 0 ? durationMs : -1, 255, 94, 94);
  smoke->anchor = std::move(anchor);
  smokeEmitters.Add(std::move(smoke));
}

void AddTargetText(const std::string& text, int x, int y) { AddFloatingText(text, x, static_cast<float>(y)); }

// The smoke of a damaged unit (or of the aircraft's engines) at `shade`.
void SetDamageSmoke(TUnit& unit, float shadeValue, bool destroyed) {
  const int shade = static_cast<int>(shadeValue);
  // Each unit gets one emitter, which later calls only recolour, so emitters do not stack as
  // health drops.
  if (!unit.smoke) {
    unit.smoke = CreateSmoke(unit, 0.4f, 5000, -1, shade, shade, shade);
    smokeEmitters.Add(unit.smoke);
  }
  TSmokeEmitter& s = *unit.smoke;
  s.red = s.green = s.blue = static_cast<uint8_t>(shade);
  if (destroyed) {
    s.puffLife = 20000;
    s.duration = 120000;
    s.density = 1;
  }
}

void RemoveSmoke(TUnit& unit) {
  if (unit.smoke) smokeEmitters.Remove(unit.smoke.get());
  unit.smoke.reset();
}

void AddCrashExplosion(float worldX, float y, int durationMs, int frameCount, TExplosionImage image) {
  AddExplosion(static_cast<int>(worldX), static_cast<int>(y),
               image == kExplosionWater ? effectImages.waterBlast : effectImages.groundBlast);
  // AddExplosion appends, so the last item is the new explosion; the crash then overrides its
  // duration and frame count.
  TExplosion& e = *explosions.Items().back();
  e.duration = durationMs;
  e.frames = frameCount;
}

// The crash of the aircraft happens on the running mission's level.
void AddCrashWreck(float worldX, float y) {
  if (targetsLevel) AddBurningWreck(*targetsLevel, static_cast<int>(worldX), static_cast<int>(y));
}

}  // namespace

void ConnectEffects() {
  targetEffects.zoneSmoke = AddZoneSmoke;
  targetEffects.floatingText = AddTargetText;
  createExplosion = AddCrashExplosion;
  createBurningWreck = AddCrashWreck;
  updateUnitSmoke = SetDamageSmoke;
  removeUnitSmoke = RemoveSmoke;
}

void UpdateDamageSmoke(TUnit& unit) {
  if (!unit.alive || !unit.def || unit.def->maxHealth <= 0) return;
  if (unit.health < 0) unit.health = 0;
  // Health is clamped at 0 first, so p and the shade never go negative. Example: maxHealth 200 and
  // health 100 give p 50 and grey 170; health 0 gives black and the destroyed setting; at 75 % or
  // more the smoke is left as it was.
  const int p = unit.health * 100 / unit.def->maxHealth;
  if (p < 75) SetDamageSmoke(unit, 3.4f * static_cast<float>(p), unit.health < 1);
}

void TSmokeEmitter::UpdateAndDraw() {
  const int32_t now = Now();
  const float scrollX = level ? level->scrollX : 0.0f;
  std::erase_if(puffs, [&](const TSmokePuff& p) { return now - p.created > puffLife; });
  for (TSmokePuff& p : puffs) {
    // Expired puffs were erased above, so f runs from 1 for a new puff to 0 at the end of its
    // life. Over that span the puff slows its rise, grows from scale 0.5 to 2.5 and fades from
    // alpha 0.3 to 0.
    const float f = static_cast<float>(puffLife - (now - p.created)) / static_cast<float>(puffLife);
    p.vy = 0.2f * f;
    SetAlpha(0.3f * f);
    SetScale(2.5f - 2 * f, 2.5f - 2 * f);
    p.x += p.vx;
    p.y -= p.vy;
    SetColor(p.red, p.green, p.blue);
    if (effectImages.smoke) DrawImage(*effectImages.smoke, p.x + scrollX, p.y);
  }
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetScale(1, 1);
  if (source) {
    const double dy = source->y - lastPos.y, dx = source->x - lastPos.x;
    // q shrinks as the source moves, which tightens the puff interval of 150 * q ms. A still
    // source at density 0.4 gives q 2.5 and a puff every 375 ms; moving 3 px per call gives q = 1
    // / (10 * 0.4) = 0.25, about every 38 ms.
    const double q = 1.0 / ((dy * dy + dx * dx + 1) * density);
    const bool running = now - started < duration || duration < 0;
    const double surface = level ? WaterSurface(*level) : kPlayfieldBottom;
    if (running && now - lastPuff > 150 * q && source->y < surface) {
      TSmokePuff p;
      p.x = static_cast<float>(source->x);
      p.y = static_cast<float>(source->y);
      p.vx = 0.05f + static_cast<float>(RandomRange(-0.03, 0.03));
      p.created = now;
      p.red = red;
      p.green = green;
      p.blue = blue;
      puffs.push_back(p);
      lastPuff = now;
    }
    lastPos = {static_cast<int32_t>(source->x), static_cast<int32_t>(source->y)};
  }
  // After the source stops puffing and its last puff expires, the emitter leaves the list.
  if (puffs.empty()) smokeEmitters.Remove(this);
}

void TFloatingText::Draw(float scrollX) {
  const float sx = static_cast<float>(x) + scrollX;
  // Off-screen texts return before the age check, so they neither rise nor leave the list until
  // they are back on screen.
  if (sx <= 0 || sx >= 1024) return;
  const int32_t elapsed = Now() - created;
  if (elapsed > kFloatingTextMs) {
    floatingTexts.Remove(this);
    return;
  }
  SetAlpha(1 - static_cast<float>(elapsed) / kFloatingTextMs);
  y -= 0.1f;
  SetColor(0, 0, 0);
  DrawMarkup(text, static_cast<int>(sx) + 1, static_cast<int>(y) + 1, 0, kAlignCenter, 0);
  SetColor(255, 255, 255);
  DrawMarkup(text, static_cast<int>(sx), static_cast<int>(y), 0, kAlignCenter, 0);
  SetAlpha(1);
}

void DrawExplosions(float scrollX) {
  const int32_t now = Now();
  explosions.ForEach([&](TExplosion& e) {
    if (e.started + e.duration < now) {
      explosions.Remove(&e);
      return;
    }
    const float sx = static_cast<float>(e.x) + scrollX, sy = static_cast<float>(e.y);
    const float age = static_cast<float>(now - e.started);
    if (e.mode == TExplosion::kBurningWreck) {
      // f is the fraction of the fire's life. The fire grows from nothing over the first 10 % (2 s
      // of a 20 s fire), and after 70 % it shrinks and fades, where (1 - 0.7) * 3.3 is about 1. In
      // between, the scale reset after the previous draw applies.
      const float f = age / static_cast<float>(e.duration);
      if (f <= 0.1f) SetScale(10 * f, 10 * f);
      if (f > 0.7f) {
        SetScale((1 - f) * 3.3f, (1 - f) * 3.3f);
        SetAlpha((1 - f) * 3.3f);
      }
      // Fire frames advance every 66.7 ms, so the 38 frames loop in about 2.5 s.
      DrawFrame(e.image, sx, sy, static_cast<int>(std::fmod(age / 66.7f, static_cast<float>(e.frames))));
    } else {
      DrawFrame(e.image, sx, sy, static_cast<int>(static_cast<float>(e.frames) * age / static_cast<float>(e.duration)));
    }
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
  });
}

void DrawFlakBursts(float scrollX) {
  const int32_t now = Now();
  flakBursts.ForEach([&](TFlakBurst& b) {
    const int32_t elapsed = now - b.started;
    if (elapsed >= kFlakBurstMs) {
      flakBursts.Remove(&b);
      return;
    }
    // g rises steeply: 150 ms in, (0.01)^0.1 is about 0.63, so a burst grows and fades mostly at
    // the start and then lingers faintly.
    const float g = std::pow(static_cast<float>(elapsed) / kFlakBurstMs, 0.1f);
    SetAlpha(1 - g);
    const float sx = static_cast<float>(b.x) + scrollX, sy = static_cast<float>(b.y);
    if (!b.hitPlane) {
      SetScale(b.size * g * 3, b.size * g * 3);
      DrawFrame(effectImages.skyBurst, sx, sy, b.frame);
    } else if (elapsed < 201) {
      SetScale(1, 1);
      DrawFrame(effectImages.targetBurst, sx, sy, static_cast<int>(static_cast<float>(elapsed) * 0.03f));
    } else {
      SetScale(b.size * g * 3, b.size * g * 3);
      DrawFrame(effectImages.targetBurst, sx, sy, 6);
    }
  });
  SetScale(1, 1);
  SetAlpha(1);
}

void DrawImpactFlashes(float scrollX) {
  const int32_t now = static_cast<int32_t>(missionTime);
  impactFlashes.ForEach([&](TImpactFlash& flash) {
    if (flash.created + kImpactFlashMs < now) {
      impactFlashes.Remove(&flash);
      return;
    }
    const float f = static_cast<float>(now - flash.created) / kImpactFlashMs;
    // Over the first half the ring grows from 0.2 to 1 while its alpha rises to 1; over the second
    // half it grows to 2 and fades to 0.
    const float scale = f < 0.5f ? 0.2f + 1.6f * f : 1 + 2 * (f - 0.5f);
    SetScale(scale, scale);
    SetAlpha(f < 0.5f ? 2 * f : 1 - 2 * (f - 0.5f));
    DrawFrame(effectImages.shockRing, static_cast<float>(flash.x) + scrollX, static_cast<float>(flash.y), 0);
  });
  SetScale(1, 1);
  SetAlpha(1);
}

void DrawSmoke() {
  // Smoke ages and puffs only inside this draw call.
  smokeEmitters.ForEach([](TSmokeEmitter& s) { s.UpdateAndDraw(); });
}

void DrawFloatingTexts(float scrollX) {
  floatingTexts.ForEach([&](TFloatingText& t) { t.Draw(scrollX); });
}
