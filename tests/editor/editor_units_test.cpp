// The catalogue, placing and selecting units and the Units page's rules,
// without a display, over small definitions written for each test.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "editor/editor.h"
#include "editor_test_support.h"
#include "world_level_fixture.h"

namespace editor_test {
namespace {

// This fixture is built on level_test::LevelFixture with a host double of its own. editorMode is
// set after the base SetUp has run.
class EditorUnits : public level_test::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    editorMode = true;
  }

  // A definition file with both variants (the winter one only when asked).
  void WriteUnit(const std::string& name, uint8_t kind, uint8_t side, bool winter = true, uint8_t subKind = 0) {
    // Each definition is 40×20. The normal strip is half-transparent red and the winter one opaque
    // white. The winter strip is passed as nullptr when it is not asked for.
    TUnitDefFile d = level_test::Def(kind, name + ".png", 40, 20);
    d.caption = name;
    d.side = side;
    d.subKind = subKind;
    const TPixmap summer = level_test::Strip(40, 20, 1, 0x80FF0000u);
    const TPixmap cold = level_test::Strip(40, 20, 1, 0xFFFFFFFFu);
    WriteDef(name + ".obj", d, summer, winter ? &cold : nullptr);
  }

  std::vector<std::string> Captions(const TEditor& editor) const {
    std::vector<std::string> captions;
    for (const TCatalogueSlot& slot : editor.catalogueSlots) captions.push_back(slot.caption);
    return captions;
  }

  // Takes the slot's unit and places it at canvas (x, y).
  TUnitPtr Place(TEditor& editor, int slot, int x, int y) {
    // The unit is captured before the click because the placing click clears placingUnit.
    editor.TakeFromCatalogue(slot);
    TUnitPtr unit = editor.placingUnit;
    editor.MouseMove(x, y);
    editor.MouseDown(kButtonLeft);
    return unit;
  }

  editor_test::THostDouble host_;
};

TEST_F(EditorUnits, CataloguePagesShowSevenFilesEachNormalLeftWinterRight) {
  for (int i = 1; i <= 15; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "p%02d", i);
    WriteUnit(name, kKindAircraft, 1);
  }
  WriteUnit("ours", kKindAircraft, 0);
  WriteUnit("nowinter", kKindVehicle, 1, false);
  // A building with sub-kind 3 counts toward no catalogue category, as the zero building count
  // below shows.
  WriteUnit("odd", kKindBuilding, 1, true, 3);  // no unit class for this sub-kind
  // A definition whose normal picture is missing still takes its place.
  TUnitDefFile broken = level_test::Def(kKindVehicle, "gone.png");
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(EncodeUnitDef(broken, bytes, error));
  // The encoded bytes are written straight to the units folder, since the picture "gone.png" does
  // not exist.
  level_test::WriteBytes(Path("units/broken.obj"), bytes);

  TEditor editor(host_);
  editor.BuildCatalogue();
  // There are 19 files (15 planes, ours, nowinter, odd and broken), each with two consecutive
  // entries, giving 38.
  ASSERT_EQ(editor.catalogueDefs.size(), 2u * 19);
  // broken.obj sorts first: its first entry is null and its second exists without an image.
  EXPECT_EQ(editor.catalogueDefs[0], nullptr) << "broken.obj comes first by name";
  ASSERT_NE(editor.catalogueDefs[1], nullptr);
  EXPECT_FALSE(editor.catalogueDefs[1]->pictures.image);

  // Counts are per category and side: 15 side-1 planes, "ours" as the only side-0 plane, one
  // vehicle and no building.
  EXPECT_EQ(editor.CountCatalogueFiles(kCatPlanes, 1), 15);
  EXPECT_EQ(editor.CountCatalogueFiles(kCatPlanes, 0), 1);
  EXPECT_EQ(editor.CountCatalogueFiles(kCatTechnics, 1), 1);
  EXPECT_EQ(editor.CountCatalogueFiles(kCatBuildings, 1), 0);

  // The first argument is a file offset. Each file takes two slots, normal at even and winter at
  // odd, so slot 13 is p07 winter.
  editor.ShowCataloguePage(0, kCatPlanes, 1);
  std::vector<std::string> first = Captions(editor);
  EXPECT_EQ(first[0], "p01");
  EXPECT_EQ(first[1], "p01 winter");
  EXPECT_EQ(first[13], "p07 winter");
  // Offset 7 starts at p08, and slot 12 holds the seventh file on the page, p14.
  editor.ShowCataloguePage(7, kCatPlanes, 1);
  EXPECT_EQ(Captions(editor)[0], "p08");
  EXPECT_EQ(Captions(editor)[12], "p14");
  // Offset 14 leaves only p15, so slot 2 and the slots after it have empty captions and no
  // definition.
  editor.ShowCataloguePage(14, kCatPlanes, 1);
  std::vector<std::string> last = Captions(editor);
  EXPECT_EQ(last[0], "p15");
  EXPECT_EQ(last[1], "p15 winter");
  EXPECT_EQ(last[2], "");
  EXPECT_FALSE(editor.catalogueSlots[2].def);

  // A missing winter picture leaves the right slot empty.
  editor.ShowCataloguePage(0, kCatTechnics, 1);
  EXPECT_EQ(Captions(editor)[0], "nowinter");
  EXPECT_FALSE(editor.catalogueSlots[1].def);

  // The picture is blended over the panel colour: half-transparent red.
  const TPixmap& picture = *editor.catalogueSlots[0].picture;
  // The corner lies outside the picture and keeps the plain panel colour. The middle pixel is red
  // at alpha 128 over the panel. The red channel is (255·128 + 236·127)/255 ≈ 245 and blue is
  // 216·127/255 ≈ 107, with ±1 for rounding.
  EXPECT_EQ(ReadPixel(picture, 0, 0), kPanelColor);
  const uint32_t middle = ReadPixel(picture, kSlotWidth / 2, kSlotHeight / 2);
  EXPECT_EQ(middle >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((middle >> 16) & 0xFF), (255 * 128 + 236 * 127) / 255, 1);
  EXPECT_NEAR(static_cast<int>(middle & 0xFF), (216 * 127) / 255, 1);
}

TEST_F(EditorUnits, PlacingGivesIdsOnlyToPlacedUnits) {
  WriteUnit("plane", kKindAircraft, 1);
  TEditor editor(host_);
  editor.BuildCatalogue();
  editor.ShowCataloguePage(0, kCatPlanes, 1);
  // The scroll bar value 1000 is added to canvas x to give world x.
  editor.SetScrollBar(1000);

  editor.TakeFromCatalogue(0);
  ASSERT_TRUE(editor.placingUnit);
  EXPECT_EQ(editor.pickMode, kPickPlacing);
  // A fresh unit starts at x 1512, that is scroll 1000 plus 512, and at y 60.
  EXPECT_EQ(editor.placingUnit->x, 1512);
  EXPECT_EQ(editor.placingUnit->y, 60);
  editor.MouseMove(100, 200);
  EXPECT_EQ(editor.placingUnit->x, 1100) << "follows the mouse in world x";
  EXPECT_EQ(editor.placingUnit->y, 200);
  // The left click places the unit, ends placing mode and marks the level changed.
  editor.MouseDown(kButtonLeft);
  ASSERT_EQ(editor.level().units.size(), 1u);
  const TUnitPtr first = editor.level().units[0];
  EXPECT_EQ(editor.pickMode, kPickNone);
  EXPECT_FALSE(editor.placingUnit);
  EXPECT_TRUE(editor.Changed());

  // Slot 1 is the winter variant, and a right click cancels it.
  editor.TakeFromCatalogue(1);
  editor.MouseDown(kButtonRight);
  EXPECT_EQ(editor.level().units.size(), 1u) << "a cancelled unit is removed";
  const TUnitPtr next = Place(editor, 0, 300, 300);
  // The cancelled unit used up no id, so ids stay consecutive.
  EXPECT_EQ(next->id, first->id + 1);

  // A fresh aircraft is a dive bomber with no count until the loader sets it.
  EXPECT_TRUE(next->IsAirUnit());
  EXPECT_EQ(next->aiMode, 1);
  EXPECT_EQ(next->count, 0);
  ASSERT_TRUE(SaveLevel(editor.level(), Path("placed.lvl").string()));
  TLevelPtr loaded = LoadLevel(Path("placed.lvl").string());
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->units.size(), 2u);
  // Saving and reloading lets the loader fill in the count, turning 0 into 2.
  EXPECT_EQ(loaded->units[1]->count, 2);
}

// Leaving the placing mode by any other control takes the half-placed unit
// out again, as a right click does; nothing is saved with id 0.
TEST_F(EditorUnits, LeavingPlacingModeCancelsTheUnit) {
  WriteUnit("plane", kKindAircraft, 1);
  TEditor editor(host_);
  editor.BuildCatalogue();
  editor.ShowCataloguePage(0, kCatPlanes, 1);
  const TUnitPtr placed = Place(editor, 0, 300, 300);
  // Each entry names one control and calls it while a unit is being placed.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"draw brush", [&] { editor.ChooseBrush(true); }}, {"erase brush", [&] { editor.ChooseBrush(false); }},
      {"near point", [&] { editor.PickNearPoint(); }},   {"behaviour", [&] { editor.SetBehaviour(2); }},
      {"altitude", [&] { editor.PickAltitude(); }},      {"air target", [&] { editor.PickAirTarget(); }},
      {"patrol box", [&] { editor.PickPatrolBox(); }},
  };
  for (const auto& [what, leave] : ways) {
    SCOPED_TRACE(what);
    // A selection is set for each way, so controls that need a selected unit have one.
    editor.selectedUnit = placed;
    editor.TakeFromCatalogue(0);
    // Taking from the catalogue adds the unit to the level at once, which is why leaving must
    // remove it.
    ASSERT_EQ(editor.level().units.size(), 2u);
    leave();
    EXPECT_FALSE(editor.placingUnit);
    EXPECT_NE(editor.pickMode, kPickPlacing);
    ASSERT_EQ(editor.level().units.size(), 1u);
    EXPECT_EQ(editor.level().units[0], placed);
  }
}

TEST_F(EditorUnits, SelectingCyclesThroughUnitsUnderTheMouse) {
  WriteUnit("tank", kKindVehicle, 1);
  TEditor editor(host_);
  editor.BuildCatalogue();
  editor.ShowCataloguePage(0, kCatTechnics, 1);
  // The two tanks are 10 apart, so a click at 505 falls on both.
  const TUnitPtr a = Place(editor, 0, 500, 600);
  const TUnitPtr b = Place(editor, 0, 510, 600);
  editor.MouseMove(505, 600);
  // Repeated clicks at the same spot cycle through a, b and back to a.
  editor.MouseDown(kButtonLeft);
  EXPECT_EQ(editor.selectedUnit, a);
  editor.MouseDown(kButtonLeft);
  EXPECT_EQ(editor.selectedUnit, b);
  editor.MouseDown(kButtonLeft);
  EXPECT_EQ(editor.selectedUnit, a);
  // The serial is compared to show that a click on empty ground changed neither the selection nor
  // its serial.
  const unsigned serial = editor.selectionSerial;
  editor.MouseMove(10, 10);
  editor.MouseDown(kButtonLeft);
  EXPECT_EQ(editor.selectedUnit, a) << "a click on nothing keeps the selection";
  EXPECT_EQ(editor.selectionSerial, serial);

  editor.Flip();
  // Flip sets dir to -1, and Delete removes the unit and clears the selection.
  EXPECT_EQ(a->dir, -1);
  editor.Delete();
  EXPECT_FALSE(editor.selectedUnit);
  EXPECT_EQ(editor.level().units.size(), 1u);
}

TEST_F(EditorUnits, UnitPageRules) {
  WriteUnit("plane", kKindAircraft, 1);
  WriteUnit("tank", kKindVehicle, 1);
  TEditor editor(host_);
  editor.BuildCatalogue();
  editor.ShowCataloguePage(0, kCatPlanes, 1);
  editor.selectedUnit = Place(editor, 0, 400, 200);
  // Each setter returns the text to show after clamping; an aircraft's count is held at 44.
  EXPECT_EQ(editor.SetCountText("300"), "44");
  EXPECT_EQ(editor.selectedUnit->count, 44);
  // Negative input clamps to 0 for both count and altitude.
  EXPECT_EQ(editor.SetCountText("-3"), "0");
  EXPECT_EQ(editor.SetAltitudeText("100"), "100");
  EXPECT_EQ(editor.selectedUnit->flightHeight, 100);
  EXPECT_EQ(editor.SetAltitudeText("-20"), "0");
  // The trailing non-digit is dropped.
  EXPECT_EQ(editor.SetDelayText("12x"), "12");

  // Pick: the click sets the altitude, kept in 200..650.
  editor.PickAltitude();
  editor.MouseMove(10, 600);
  editor.MouseDown(kButtonLeft);
  // A click at canvas y 600 gives 200, the low end of the kept range.
  EXPECT_EQ(editor.selectedUnit->flightHeight, 200);
  EXPECT_EQ(editor.pickMode, kPickNone);

  // The patrol box takes four clicks: from x, to x, from y, to y.
  editor.PickPatrolBox();
  // Only one coordinate of each click is used, giving from (100, 120) and to (300, 330).
  const std::pair<int, int> clicks[] = {{100, 50}, {300, 60}, {200, 120}, {200, 330}};
  for (const auto& [x, y] : clicks) {
    editor.MouseMove(x, y);
    editor.MouseDown(kButtonLeft);
  }
  EXPECT_EQ(editor.selectedUnit->patrolFrom, (TPoint{100, 120}));
  EXPECT_EQ(editor.selectedUnit->patrolTo, (TPoint{300, 330}));
  EXPECT_EQ(editor.pickMode, kPickNone);

  // The attack target: a point where no unit lies.
  editor.PickAirTarget();
  editor.MouseMove(800, 100);
  editor.MouseDown(kButtonLeft);
  // The label shows the target point as "x, y".
  EXPECT_EQ(editor.AirTargetLabel(), "800, 100");

  // A ground unit: Partol asks for the left and then the right limit.
  editor.ShowCataloguePage(0, kCatTechnics, 1);
  const TUnitPtr tank = Place(editor, 0, 500, 600);
  editor.selectedUnit = tank;
  // Behaviour 2 starts with limits 10 either side of the tank at 500, giving 490..510, and waits
  // for two clicks.
  editor.SetBehaviour(2);
  EXPECT_EQ(tank->areaFrom, 490);
  EXPECT_EQ(tank->areaTo, 510);
  EXPECT_EQ(editor.StatusText(), "Set left and right limits for patrol area");
  editor.MouseMove(300, 600);
  editor.MouseDown(kButtonLeft);
  editor.MouseMove(700, 600);
  editor.MouseDown(kButtonLeft);
  EXPECT_EQ(tank->areaFrom, 300);
  EXPECT_EQ(tank->areaTo, 700);
  EXPECT_EQ(editor.pickMode, kPickNone);

  // SetHealth sets both health and healthPercent.
  editor.SetHealth(50);
  EXPECT_EQ(tank->health, 50);
  EXPECT_EQ(tank->healthPercent, 50);
  editor.SetHealth(0);
  EXPECT_EQ(tank->health, 0);
}

TEST_F(EditorUnits, BrushStrokesFollowTheColumnRule) {
  TEditor editor(host_);
  editor.level().landLine.fill(100);
  // Before each case the land line is reset to 100 in every column and the scroll and brush are
  // set again.
  struct Case {
    bool draw;
    int scroll, x, y;
    int column;    // a column to check
    int expected;  // its land line afterwards
  } cases[] = {
      {true, 0, 512, 500, 512, 34},       // raised to the top of the circle
      {true, 0, 512, 500, 512 + 16, 50},  // the circle's edge: 500.5 - 0 - 450
      {true, 0, 512, 600, 512, 100},      // below the ground: never lowered
      {false, 0, 512, 640, 512, 199},     // dug to the bottom of the band
      {false, 0, 512, 500, 512, 100},     // above the ground: never raised
      {true, 0, 5, 500, 0, 34 + 1},       // the left end: columns from 0 only
      {true, 5119, 1020, 500, 6143, 35},  // the right end
  };
  for (const Case& c : cases) {
    editor.level().landLine.fill(100);
    editor.SetScrollBar(c.scroll);
    editor.ChooseBrush(c.draw);
    editor.MouseMove(c.x, c.y);
    editor.MouseDown(kButtonLeft);
    // The brush is held between the down and up; strokePoints fills while held and is emptied by
    // MouseUp.
    editor.MouseMove(c.x, c.y);
    EXPECT_EQ(editor.level().landLine[static_cast<size_t>(c.column)], c.expected)
        << c.draw << " " << c.scroll << " " << c.x << " " << c.y << " col " << c.column;
    EXPECT_FALSE(editor.strokePoints.empty());
    editor.MouseUp(kButtonLeft);
    EXPECT_TRUE(editor.strokePoints.empty());
  }
  // Large wheel steps clamp the radius at kBrushMax and kBrushMin.
  editor.MouseWheel(500);
  EXPECT_EQ(editor.brushRadius, kBrushMax);
  editor.MouseWheel(-500);
  EXPECT_EQ(editor.brushRadius, kBrushMin);
}

TEST_F(EditorUnits, TargetsPageRowsAndPercentage) {
  // Only kind 4 shows the near-point row and hides the group combo; only kind 2 shows the or-group
  // row.
  const std::vector<std::pair<int, std::vector<bool>>> rows = {
      // kind: condition, or-group row, near-point row, group combo
      {0, {false, false, false, true}}, {1, {true, false, false, true}}, {2, {true, true, false, true}},
      {3, {true, false, false, true}},  {4, {true, false, true, false}}, {5, {false, false, false, true}},
      {6, {false, false, false, true}},
  };
  for (const auto& [kind, expected] : rows) {
    const TTargetRows r = TargetRowsFor(kind);
    EXPECT_EQ((std::vector<bool>{r.condition, r.orGroup, r.nearPoint, r.groupCombo}), expected) << kind;
    EXPECT_EQ(r.conditionLabel, kind == 4 ? "crates from angar" : "unit(s) from group") << kind;
  }

  WriteUnit("tank", kKindVehicle, 1);
  TEditor editor(host_);
  editor.BuildCatalogue();
  editor.ShowCataloguePage(0, kCatTechnics, 1);
  // Three tanks are placed, and each is put in group 1.
  for (int x : {100, 200, 300}) {
    editor.selectedUnit = Place(editor, 0, x, 600);
    editor.SetGroup(1);
  }
  editor.currentTarget = 1;
  editor.SetTargetKind(1);
  editor.SetTargetGroup(1);
  // The sign is dropped, giving a count of 2. 2 of the group's 3 units shows as "66%", truncated
  // from 66.7.
  editor.SetTargetCountText("-2");
  EXPECT_EQ(editor.level().targets[1].count, 2);
  EXPECT_EQ(editor.TargetPercentLabel(), "66%");
  editor.SetTargetGroup(2);
  EXPECT_EQ(editor.TargetPercentLabel(), "0%") << "an empty group";
  // Kind 4 measures against hangar value 0, set to 8 here: 2 of 8 is 25%.
  editor.SetTargetKind(4);
  editor.SetHangarValue(0, 8);
  EXPECT_EQ(editor.TargetPercentLabel(), "25%");
  // The radius also drops its sign, becoming 75.
  editor.SetTargetRadiusText("-75");
  EXPECT_EQ(editor.level().targets[1].radius, 75);

  // The supply drop marker follows the target's point and radius.
  editor.PickNearPoint();
  editor.MouseMove(640, 420);
  editor.MouseDown(kButtonLeft);
  editor.EventTail();
  ASSERT_TRUE(editor.level().dropPoint);
  EXPECT_EQ(*editor.level().dropPoint, (TPoint{640, 420}));
  EXPECT_FLOAT_EQ(editor.level().dropPointScale, 75.0f * 2 / 101);

  // The hangar group's title depends on whether the level starts without the hangar.
  editor.SetNoHangarOnStart(true);
  EXPECT_EQ(editor.HangarGroupTitle(), "Plane configuration and load");
  editor.SetNoHangarOnStart(false);
  EXPECT_EQ(editor.HangarGroupTitle(), "Hangar capacity");
  editor.SetHangarValue(1, 0);
  // Setting 0 on hangar value 1 is held at 1.
  EXPECT_EQ(editor.HangarValue(1), 1) << "the fuel stepper's range starts at 1";
}

}  // namespace
}  // namespace editor_test
