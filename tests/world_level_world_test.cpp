// The level world: the collision line with silhouettes and falling units,
// drawing layers, the segments at the scroll limits, water and the mini map.
#include <SDL.h>

#include <algorithm>
#include <functional>

#include "gfx/collision.h"
#include "gfx/harness.h"
#include "world/unit_classes.h"
#include "world_level_fixture.h"

namespace level_test {
namespace {

// Grabs a 1×1 pixmap at (x, y) and reads its only pixel, so each check reads back exactly what the
// back buffer holds there.
uint32_t ScreenPixel(int x, int y) { return ReadPixel(*GrabPixmap(x, y, 1, 1), 0, 0); }
// Drops the alpha byte so checks compare colour only; for example, 0xFF112233 becomes 0x112233.
uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

// An in-memory definition with its own picture.
TGObjectPtr MemoryDef(uint8_t kind, int32_t flags, const TPixmap& strip, int w, int h, uint8_t side = 1) {
  auto def = std::make_shared<TGObject>();
  def->kind = kind;
  def->flags = flags;
  def->side = side;
  def->frameWidth = w;
  def->frameHeight = h;
  def->maxHealth = 100;
  def->sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 1, 1}};
  // The strip is cut into strip.width / w frames, so a 20-wide strip with w 10 gives frame 0 and
  // frame 1, and DAMAGED above points at frame 1. The handle at (w/2, h) puts a unit's x, y at the
  // bottom centre of its picture. A 10×8 frame at x 1000, y 580 therefore covers columns 995..1004
  // and rows 572..579.
  def->pictures.image = LoadAnimImage(strip, w, h, 0, strip.width / w, 0);
  SetImageHandle(*def->pictures.image, static_cast<float>(w / 2), static_cast<float>(h));
  return def;
}

// Creates the unit through CreateUnitForDef, makes it alive at full health, links it to the level
// and appends it to level.units. The returned reference stays usable while the level keeps the
// shared pointer.
TUnit& Place(TLevel& level, const TGObjectPtr& def, double x, double y) {
  TUnitPtr unit = CreateUnitForDef(def);
  unit->x = x;
  unit->y = y;
  unit->health = 100;
  unit->alive = 1;
  unit->level = &level;
  level.units.push_back(unit);
  return *unit;
}

class LevelWorldTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // Black is the "nothing drawn" colour the pixel checks compare against.
    SDL_FillRect(BackBufferSurface(), nullptr, 0xFF000000u);
    level_ = CreateLevel();
  }
  TLevelPtr level_;
};

TEST_F(LevelWorldTest, LandLineGivesGroundAndGapsAndHeightAtClamps) {
  // The expectations show the ground row is 450 plus the line byte: 100 gives 550 and 198 gives
  // 648. Values 199 and 255 read as a gap at 800. HeightAt clamps x below 0 to column 0 (5 gives
  // 455) and x past the end to column 6143 (7 gives 457).
  level_->landLine.fill(100);
  level_->landLine[10] = 198;
  level_->landLine[11] = 199;
  level_->landLine[12] = 255;
  level_->landLine[0] = 5;
  level_->landLine[6143] = 7;
  RebuildGroundY(*level_, nullptr);
  EXPECT_EQ(level_->groundY[9], 550);
  EXPECT_EQ(level_->groundY[10], 648);
  EXPECT_EQ(level_->groundY[11], 800);
  EXPECT_EQ(level_->groundY[12], 800);
  EXPECT_EQ(HeightAt(*level_, -5), 455);
  EXPECT_EQ(HeightAt(*level_, 7000), 457);
}

TEST_F(LevelWorldTest, SilhouettesRaiseTheLineWhereTheirPixelsAreOpaque) {
  level_->landLine.fill(150);  // ground at 600
  // Frame 0: column i opaque from row i down, column 5 empty, column 6 only
  // half transparent (alpha 0x80 does not count). Frame 1: empty (a ruin).
  TPixmap strip(20, 8);
  for (int i = 0; i < 10; ++i)
    for (int j = i % 8; j < 8; ++j) WritePixel(strip, i, j, i == 5 ? 0 : (i == 6 ? 0x80FFFFFFu : 0xFF112233u));
  TGObjectPtr bridge = MemoryDef(kKindBuilding, kDefSilhouette, strip, 10, 8);
  TGObjectPtr plain = MemoryDef(kKindBuilding, 0, strip, 10, 8);
  TUnit& span = Place(*level_, bridge, 1000, 580);
  Place(*level_, plain, 3000, 580);
  Place(*level_, bridge, 2, 580);  // columns left of 0 are ignored
  RebuildGroundY(*level_, nullptr);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // Frame column i lands at x 995 + i, with its top row at 580 - 8 = 572. The first opaque row
    // is i % 8, so column 9 gives 572 + 1 = 573. Columns 5 and 6 keep the ground at 600 because
    // neither counts as opaque.
    const int expected = (i == 5 || i == 6) ? 600 : 580 - 8 + i % 8;
    EXPECT_EQ(level_->groundY[static_cast<size_t>(995 + i)], expected);
  }
  EXPECT_EQ(level_->groundY[2995], 600);   // no silhouette flag
  EXPECT_EQ(level_->groundY[0], 572 + 3);  // column 3 of the frame at x 2 - 5 + 3

  // The span is destroyed: one-unit rebuild from its current (empty) frame;
  // ground units strictly within its half width start to fall.
  TGObjectPtr tank = MemoryDef(kKindVehicle, 0, Strip(4, 4, 1, 0xFFFFFFFFu), 4, 4);
  TGObjectPtr soldier = MemoryDef(kKindSoldier, 0, Strip(4, 4, 1, 0xFFFFFFFFu), 4, 4);
  TGObjectPtr decoration = MemoryDef(kKindDecoration, 0, Strip(4, 4, 1, 0xFFFFFFFFu), 4, 4);
  // The span covers 1000 ± 5. Units at 1003 and 996 are strictly inside that half width. The one
  // at 1005 sits exactly on the edge and is expected to stay put.
  TUnit& onTop = Place(*level_, tank, 1003, 570);
  onTop.aiMode = 2;
  onTop.vy = 3;
  TUnit& walker = Place(*level_, soldier, 996, 570);
  TUnit& atEdge = Place(*level_, tank, 1005, 570);
  // A decoration inside the span is expected not to fall, even though it is within the half width.
  TUnit& flower = Place(*level_, decoration, 1001, 570);
  span.frame = 1;
  // Passing the span rebuilds only from that unit's current frame, here the empty frame 1, so its
  // columns drop back to the land line at 600.
  RebuildGroundY(*level_, &span);
  for (int x = 995; x <= 1005; ++x) EXPECT_EQ(level_->groundY[static_cast<size_t>(x)], 600) << x;
  EXPECT_EQ(onTop.falling, 1);
  // The falling vehicle is also expected to have its AI mode and vertical speed reset to 0.
  EXPECT_EQ(onTop.aiMode, 0);
  EXPECT_EQ(onTop.vy, 0);
  EXPECT_EQ(walker.falling, 1);
  EXPECT_EQ(atEdge.falling, 0);
  EXPECT_EQ(flower.falling, 0);
}

TEST_F(LevelWorldTest, SortUnitsBuildsDrawingLayersKeepingOrderWithin) {
  TPixmap one = Strip(2, 2, 1, 0xFFFFFFFFu);
  const struct {
    uint8_t kind;
    int32_t flags;
  } placed[] = {{4, 0}, {1, 0}, {3, kDefTopLayer}, {2, 0}, {0, 0}, {6, 0}, {0, kDefTopLayer}, {2, 0}, {0, 0}, {5, 0}};
  for (size_t i = 0; i < std::size(placed); ++i)
    Place(*level_, MemoryDef(placed[i].kind, placed[i].flags, one, 2, 2), static_cast<double>(i), 0);
  SortUnits(*level_);
  std::vector<int> order;
  for (const TUnitPtr& u : level_->units) order.push_back(static_cast<int>(u->x));
  // Each unit's x is its placement index. The expected order puts kind 0 first (4, 8), then kind 2
  // (3, 7), kind 1 (1), kind 4 (0), and kinds 6 and 5 together in placement order (5, 9). Last
  // come the top-layer flagged units (2, 6), whatever their kind. Within every group the placement
  // order is kept.
  EXPECT_EQ(order, (std::vector<int>{4, 8, 3, 7, 1, 0, 5, 9, 2, 6}));
}

TEST_F(LevelWorldTest, TheTwoSegmentsUnderTheCameraAreDrawnAndCollide) {
  level_->waterLevel = 0;
  TPixmap back(kLevelWidth, 100);
  for (int x = 0; x < kLevelWidth; ++x)
    for (int y = 0; y < 100; ++y) WritePixel(back, x, y, 0xFF000000u | static_cast<uint32_t>(x / 1024 + 1) * 0x202020u);
  level_->back.image = LoadAnimImage(back, 1024, 100, 0, 6, 0);
  SetImageHandle(*level_->back.image, 0, 100);
  level_->front.image = LoadAnimImage(Strip(1024, 200, 6, 0xFF00FF00u), 1024, 200, 0, 6, 0);
  SetImageHandle(*level_->front.image, 0, 200);

  const struct {
    float scrollX;
    int segment, leftFrame, rightFrame;
  } cases[] = {{0, 0, 0, 0}, {-1024, 1, 1, 1}, {-1500, 1, 1, 2}, {-5119, 4, 4, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scrollX);
    level_->scrollX = c.scrollX;
    UpdateLevelFrame(*level_);
    EXPECT_EQ(level_->segment, c.segment);
    DrawLevel(*level_, 0);
    EXPECT_EQ(Rgb(ScreenPixel(0, 600)), static_cast<uint32_t>(c.leftFrame + 1) * 0x202020u);
    EXPECT_EQ(Rgb(ScreenPixel(1023, 600)), static_cast<uint32_t>(c.rightFrame + 1) * 0x202020u);
    // The terrain of both segments is in the ground layer, nowhere else.
    EXPECT_FALSE(CollideRect(0, 600, 2, 2, 1, 0, nullptr).empty());
    EXPECT_FALSE(CollideRect(1021, 600, 2, 2, 1, 0, nullptr).empty());
    EXPECT_TRUE(CollideRect(0, 300, 1024, 100, 1, 0, nullptr).empty());
  }
  // prevSegment is expected to hold the segment of the update before the last one: the last two
  // cases gave 1 and then 4.
  EXPECT_EQ(level_->prevSegment, 1);
}

TEST_F(LevelWorldTest, WaterGradientAndOverlayOnlyWithWater) {
  level_->waterLevel = 20;
  DrawLevel(*level_, 0);
  // With waterLevel 20, layer 0 starts the water at row 630 with a white surface line, then
  // darkens downward. Row 629 above it stays untouched.
  EXPECT_EQ(Rgb(ScreenPixel(500, 630)), 0xFFFFFFu);
  EXPECT_EQ(Rgb(ScreenPixel(500, 640)), (110u << 16) | (135u << 8) | 159u);
  EXPECT_EQ(Rgb(ScreenPixel(500, 650)), (54u << 16) | (66u << 8) | 90u);
  EXPECT_EQ(Rgb(ScreenPixel(500, 629)), 0u);

  SDL_FillRect(BackBufferSurface(), nullptr, 0xFFFFFFFFu);
  // Layer 1 draws the overlay: on a white screen, the red channel at row 640 is expected near 182.
  // Row 629 is left alone.
  DrawLevel(*level_, 1);
  const uint32_t dark = ScreenPixel(500, 640);
  EXPECT_NEAR(static_cast<int>((dark >> 16) & 0xFF), 182, 2);
  EXPECT_EQ(Rgb(ScreenPixel(500, 629)), 0xFFFFFFu);

  level_->waterLevel = 0;
  SDL_FillRect(BackBufferSurface(), nullptr, 0xFFFFFFFFu);
  DrawLevel(*level_, 0);
  // With waterLevel 0, neither layer draws anything, so the white fill survives.
  DrawLevel(*level_, 1);
  EXPECT_EQ(Rgb(ScreenPixel(500, 640)), 0xFFFFFFu);
  EXPECT_EQ(Rgb(ScreenPixel(500, 650)), 0xFFFFFFu);
}

TEST_F(LevelWorldTest, DecorationsPlacedLaterAreStillDrawnBehindBuildings) {
  level_->waterLevel = 0;
  TGObjectPtr house = MemoryDef(kKindBuilding, 0, Strip(40, 40, 1, 0xFFFF0000u), 40, 40);
  TGObjectPtr bush = MemoryDef(kKindDecoration, 0, Strip(40, 40, 1, 0xFF0000FFu), 40, 40);
  Place(*level_, house, 500, 500);
  Place(*level_, bush, 510, 500);
  SortUnits(*level_);
  DrawLevel(*level_, 0);
  // The house covers x 480..519 and the bush x 490..529. At x 505 both overlap and the house wins.
  // At x 525 only the bush is there.
  EXPECT_EQ(Rgb(ScreenPixel(505, 480)), 0xFF0000u);  // the house covers the bush
  EXPECT_EQ(Rgb(ScreenPixel(525, 480)), 0x0000FFu);
}

TEST_F(LevelWorldTest, AirfieldArrowsOnlyWhenTheLevelAsksForThem) {
  UseFakeClock(true, 100000);  // a whole second: full alpha
  TPixmap arrow(10, 10);
  std::fill(arrow.pixels.begin(), arrow.pixels.end(), 0xFF00FF00u);
  // arrowsImage is shared drawing state. It is reset at the end, together with the fake clock, so
  // later tests start without them.
  arrowsImage = LoadImage(arrow, 0);
  TGObjectPtr field = MemoryDef(kKindBuilding, 0, Strip(4, 4, 1, 0xFF000000u), 4, 4, 0);
  // The field is on side 0 with subKind 1. The checks expect arrows to appear beside it only while
  // airfieldArrows is set.
  field->subKind = 1;
  Place(*level_, field, 500, 500);
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    level_->airfieldArrows = shown;
    SDL_FillRect(BackBufferSurface(), nullptr, 0xFF000000u);
    DrawLevel(*level_, 0);
    EXPECT_EQ(Rgb(ScreenPixel(236, 430)), shown ? 0x00FF00u : 0u);  // left of the field
    EXPECT_EQ(Rgb(ScreenPixel(762, 430)), shown ? 0x00FF00u : 0u);  // mirrored on the right
  }
  arrowsImage.reset();
  UseFakeClock(false);
}

TEST_F(LevelWorldTest, GroupsCountAndTheMiniMapShowsLiveUnitsBySide) {
  TPixmap one = Strip(2, 2, 1, 0xFFFFFFFFu);
  TUnit& enemy = Place(*level_, MemoryDef(kKindVehicle, 0, one, 2, 2, 1), 1726, 250);
  TUnit& own = Place(*level_, MemoryDef(kKindVehicle, 0, one, 2, 2, 0), 3452, 250);
  TUnit& neutral = Place(*level_, MemoryDef(kKindVehicle, 0, one, 2, 2, 3), 5178, 250);
  TUnit& wreck = Place(*level_, MemoryDef(kKindVehicle, 0, one, 2, 2, 1), 863, 250);
  enemy.group = own.group = wreck.group = 5;
  wreck.health = 0;
  wreck.alive = 0;
  neutral.group = 6;
  EXPECT_EQ(CountGroup(*level_, 5, false), 3);
  // Passing true counts only live members, so the destroyed unit in group 5 drops the count from 3
  // to 2.
  EXPECT_EQ(CountGroup(*level_, 5, true), 2);
  EXPECT_EQ(CountGroup(*level_, 1, false), 0);

  DrawMiniMap(*level_);
  EXPECT_EQ(Rgb(ScreenPixel(765, 11)), 0x0000FFu);  // 1726 / 17.26 + 664 = 764
  // 3452 / 17.26 + 664 = 864. The own unit on side 0 shows red, and the enemy on side 1 shows
  // blue.
  EXPECT_EQ(Rgb(ScreenPixel(865, 11)), 0xFF0000u);
  EXPECT_EQ(Rgb(ScreenPixel(965, 11)), 0u);  // neutral
  EXPECT_EQ(Rgb(ScreenPixel(715, 11)), 0u);  // destroyed
  // After drawing the mini map, the view is expected to be back at full width.
  EXPECT_EQ(RenderState().viewW, 1024);
}

TEST_F(LevelWorldTest, FrameUpdateRunsEveryUnitAndAWreckDropsItsLoad) {
  level_->landLine.fill(150);
  TPixmap strip(20, 8);
  // Index i / 10 × 20 + i % 10 fills rows 0..7 of columns 0..9, making frame 0 solid and frame 1
  // empty.
  for (int i = 0; i < 10 * 8; ++i) strip.pixels[static_cast<size_t>(i / 10 * 20 + i % 10)] = 0xFF000000u;
  TUnit& bridge = Place(*level_, MemoryDef(kKindBuilding, kDefSilhouette, strip, 10, 8), 1000, 580);
  TUnit& tank = Place(*level_, MemoryDef(kKindVehicle, 0, Strip(4, 4, 1, 0xFFFFFFFFu), 4, 4), 1002, 572);
  RebuildGroundY(*level_, nullptr);
  EXPECT_EQ(level_->groundY[1000], 572);
  bridge.health = 0;
  UpdateLevelFrame(*level_);
  EXPECT_EQ(bridge.alive, 0);
  EXPECT_EQ(bridge.frame, 1);
  EXPECT_EQ(bridge.destroyedHandled, 1);
  EXPECT_EQ(level_->groundY[1000], 600);
  EXPECT_EQ(tank.falling, 1);
  // With scrollX 0, screenX equals world x. This shows the tank's own update ran in the same
  // frame.
  EXPECT_EQ(tank.screenX, 1002);
}

namespace walk {

// A unit whose update records its name and then runs a scripted change of
// the level's list.
class TScripted : public TUnit {
 public:
  TScripted(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void Update() override {
    // The visit is logged before the scripted change, so a unit that removes itself still appears
    // in the log.
    log_.push_back(name_);
    if (onUpdate) {
      // The callback is moved to a local before it runs, so it executes from storage that the
      // change of list does not touch.
      auto once = std::move(onUpdate);
      once(*level);
    }
  }
  std::function<void(TLevel&)> onUpdate;

 private:
  std::string name_;
  // The log must outlive the unit. In the walk test, `all` is declared after `log`, so the units
  // go first.
  std::vector<std::string>& log_;
};

void Remove(TLevel& level, const std::string& name, std::vector<std::shared_ptr<TScripted>>& all) {
  // Names map to slots in `all` (A gives 0, E gives 4). The assertion fails the test if the unit
  // is no longer in the list.
  const int k = name[0] - 'A';
  auto at = std::find(level.units.begin(), level.units.end(), all[static_cast<size_t>(k)]);
  ASSERT_NE(at, level.units.end());
  level.units.erase(at);
}

struct WalkCase {
  const char* what;
  const char* actor;                 // whose update changes the list
  std::vector<std::string> removes;  // units it removes, in this order
  bool appends;                      // it appends a new unit "X"
  // The expected log for one UpdateLevelFrame call.
  std::vector<std::string> updated;  // every update of the step, in order
};

// The cases pin down the walk. Removing the visited unit or earlier ones neither skips nor repeats
// anyone. A later unit removed before its turn is not updated. An appended unit is updated in the
// same frame, after the rest.
TEST(LevelUnitWalk, EveryUnitLeftInTheListUpdatesExactlyOnceWhateverAnUpdateRemovesOrAppends) {
  const std::vector<WalkCase> cases = {
      {"nothing changes", "C", {}, false, {"A", "B", "C", "D", "E"}},
      {"the visited unit", "C", {"C"}, false, {"A", "B", "C", "D", "E"}},
      {"an earlier unit", "C", {"A"}, false, {"A", "B", "C", "D", "E"}},
      {"two earlier units", "C", {"A", "B"}, false, {"A", "B", "C", "D", "E"}},
      {"the visited and an earlier unit", "C", {"C", "B"}, false, {"A", "B", "C", "D", "E"}},
      {"a later unit", "C", {"D"}, false, {"A", "B", "C", "E"}},
      {"the visited and a later unit", "C", {"C", "D"}, false, {"A", "B", "C", "E"}},
      {"the first unit removes itself", "A", {"A"}, false, {"A", "B", "C", "D", "E"}},
      {"the last unit removes itself and an earlier one", "E", {"E", "A"}, false, {"A", "B", "C", "D", "E"}},
      {"an append", "C", {}, true, {"A", "B", "C", "D", "E", "X"}},
      {"the visited and an earlier unit, with an append", "C", {"C", "A"}, true, {"A", "B", "C", "D", "E", "X"}},
      {"everything, with an append", "C", {"A", "B", "C", "D", "E"}, true, {"A", "B", "C", "X"}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    TLevel level;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<TScripted>> all;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      all.push_back(std::make_shared<TScripted>(name, log));
      all.back()->level = &level;
      level.units.push_back(all.back());
    }
    // The callback captures the case and `all` by reference. This holds because it runs inside
    // UpdateLevelFrame, within the same loop pass.
    all[static_cast<size_t>(c.actor[0] - 'A')]->onUpdate = [&](TLevel& l) {
      for (const std::string& name : c.removes) Remove(l, name, all);
      if (c.appends) {
        auto added = std::make_shared<TScripted>("X", log);
        added->level = &l;
        l.units.push_back(added);
      }
    };
    UpdateLevelFrame(level);
    EXPECT_EQ(log, c.updated);
  }
}

}  // namespace walk

}  // namespace
}  // namespace level_test
