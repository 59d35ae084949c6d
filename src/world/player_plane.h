#pragma once
// The player's twin-engine aircraft: engines and throttle, the automatic
// take-off and landing, speed, pitch, motion with the camera, turning
// around, fuel, landing gear, drawing; and where it meets the ground:
// airfields, landing, contact tests, crashes and the placement on an
// airfield (player_landing.cpp).
#include <cstdint>

#include "gfx/render.h"
#include "world/contact_points.h"
#include "world/unit.h"

struct TAircraftSpec;
struct THangarSettings;
class TAirfield;

// Crash kinds.
enum TCrashKind { kCrashInAir = 0, kCrashGround = 1, kCrashSolidUnit = 2, kCrashWater = 3 };

// Throttle target speeds.
constexpr float kThrustLow = 2, kThrustMedium = 4, kThrustHigh = 5;

class TPlayerPlane : public TUnit {
 public:
  TPlayerPlane();
  ~TPlayerPlane() override;

  void Update() override;
  void Draw() override;
  void UpdateSmoke() override;
  const char* ClassName() const override { return "TPlayerPlane"; }

  // Slot order continues the unit's.
  virtual void Crash(int kind);
  virtual void StartTurn();
  virtual void SelectFrame();
  virtual void TakePhoto();

  // The weapon keys of one step: bombs, crates, guns, the camera and the
  // device switch (player_weapons.cpp).
  void UpdateWeaponKeys();

  ImagePtr image;
  ImagePtr maskImage;
  double planeX = 0;
  double planeY = 0;
  uint8_t bayFull = 0;    // hangar view: the bay holds 4 bombs
  int32_t rackBombs = 0;  // hangar view: bombs on the external racks
  int32_t ammo23 = 0;
  int32_t ammo762 = 0;
  int32_t leftEngine = 200;
  int32_t rightEngine = 200;
  int32_t hull = 1000;
  float fuel = 0;
  uint8_t engineOn = 0;
  int32_t animFrame = 0;
  int32_t crates = 0;
  uint8_t hasCamera = 0;
  int32_t bombs = 0;
  uint8_t fireSoundOn = 0;
  ImagePtr spinImage;
  uint8_t gearDown = 1;
  int32_t gearFrame = 0;
  uint8_t turning = 0;
  int32_t turnFrame = 0;
  float turnScale = 1;
  float heat762 = 0;
  float heat23 = 0;
  uint8_t goingDown = 0;
  float targetThrust = 0;
  double speed = 0;
  float speedAtThrottle = 0;
  uint8_t throttle = 0;
  uint8_t prevThrottle = 0;
  float lift = 0.1f;
  TContactPoints wheels;
  float heading = 0;
  ImagePtr dropColumnImage;
  uint8_t bombReloading = 0;
  uint8_t reloading762 = 0;
  uint8_t reloading23 = 0;
  uint8_t sortieStarted = 0;
  float fuelUse = 0;
  ImagePtr cameraImage;
  uint8_t photoMode = 0;
  float deviceAlpha = 0;
  int32_t lastPhotoTime = 0;
  uint8_t crateMode = 0;
  uint8_t autoSequence = 0;
  float thrustPower = 100;

  // Both wheels, or either, on the ground (after the last settle step).
  bool BothWheelsDown() const { return wheels.pointA.contact && wheels.pointB.contact; }
  bool AnyWheelDown() const { return wheels.pointA.contact || wheels.pointB.contact; }

  void EngineStart();
  void EngineStop();
  // Part of the update that knows the airfields, the ground and the units.
  void UpdateAirfields();
  int GroundContact();
  // The aircraft's world x (planeX less the camera).
  double WorldX() const { return planeX - ScrollX(); }
  // The guns sit in the nose, which a turn-around foreshortens.
  double ReachAlong(double x, double y, double dx, double dy) const override;

 private:
  void UpdateEngineFire();
  void UpdateEngineKeys();
  void UpdateAutoSequence();
  void UpdateSpeed();
  void UpdatePitch();
  void UpdateMotion();
  void UpdateTurnTriggers();
  void UpdateCeiling();
  void UpdateGearKey();
  int SolidUnitTest();
  void SetThrottle(float target, uint8_t setting);
};

// The aircraft of the running mission (null outside missions).
TPlayerPlane* ThePlayerPlane();

// The airfield the aircraft was last placed on, whether the hangar was
// shown since that placement, and whether the aircraft got there by landing
// (rather than at the start or in place of a lost one).
extern TUnit* homeAirfield;
extern bool hangarShown;
extern bool placedByLanding;

// A level with a fixed load opens no hangar at the start or for a new
// aircraft; after a landing it does unless it also forbids that (without a
// hangar after landing such a mission could never end won: it ends from
// the hangar or with the last aircraft lost).
bool SkipsHangar(const THangarSettings& stock);

// Sound channels (sound effect slots, -1 none) of the engine loop and the
// engine fire.
extern int engineChannel;
extern int fireChannel;

// The aircraft's table (the current profile's), or a fixed stand-in with
// sensible values when nobody is logged in.
const TAircraftSpec& PlaneSpec();

// Puts the aircraft on `airfield` (null: the first airfield of the level),
// repaired, with the level's fixed load where it gives one.
void PlaceAtAirfield(TPlayerPlane& plane, TUnit* airfield, bool landed = false);
// Loads the aircraft from the level's stock without reducing it (a level
// with a fixed load, or while no hangar is opened).
void LoadLevelStock(TPlayerPlane& plane, const THangarSettings& stock);

// Registers the handlers of the aircraft's timed actions ("start_engine",
// "SHASSI_ON", "SHASSI_OFF", "PIKE", "RAZVOROT", "PLANE_DEAD"); the mission
// calls it when it creates the aircraft.
void RegisterPlaneActions();
// The same for the weapons: the reloads ("BOMB_CHARGE", "762_CHARGE",
// "23_CHARGE") and the fade-in of the drop column or camera field
// ("PHOTO_ACTIVATE").
void RegisterWeaponActions();
