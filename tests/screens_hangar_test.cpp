// The hangar's load arithmetic and the rules of its exits.
#include <gtest/gtest.h>

#include "profile/aircraft_spec.h"
#include "screens/hangar_load.h"

namespace {

// Each press goes through load_ against this fixture's plane, stock and spec. The expectations
// below only hold with these load units: a full bay counts 12, a rack bomb 3, each fuel cell and
// each box 1, against a limit of 30. A bay press takes 4 bombs from the stock and a rack press
// takes 1.
class HangarLoadTest : public ::testing::Test {
 protected:
  HangarLoadTest() {
    spec_.WLD = 30;
    spec_.WB = 6;
    spec_.WG23 = 3;
    spec_.WG762 = 3;
    stock_.bombs = 20;
    stock_.fuelCells = 40;
    stock_.boxes23mm = 10;
    stock_.boxes762mm = 10;
    stock_.reconDevices = 2;
    stock_.woodCrates = 2;
  }
  // Presses `control` `times` times; returns the last sound.
  std::string Press(THangarControl control, int times = 1) {
    std::string sound;
    // Only the last press's sound is returned, so a refusal in the middle of a run shows only when
    // it is also the final press.
    for (int i = 0; i < times; ++i) sound = load_.Press(control);
    return sound;
  }

  TAircraftSpec spec_;
  THangarSettings stock_;
  TPlayerPlane plane_;
  // load_ is declared last, so plane_, stock_ and spec_ are already constructed when it is built
  // from them; declaring it above them would hand it unconstructed members.
  THangarLoad load_{plane_, stock_, spec_};
};

TEST_F(HangarLoadTest, BayFitsBesideEighteenFuelCellsButNotNineteen) {
  // 18 cells plus the 12-unit bay make exactly 30, so the bay press succeeds and the stock falls
  // from 20 to 16.
  Press(THangarControl::kFuelPlus, 18);
  EXPECT_EQ(Press(THangarControl::kBombsPlus), "LOAD_BOMBS");
  EXPECT_EQ(plane_.bayFull, 1);
  EXPECT_EQ(load_.Load(), 30);
  EXPECT_EQ(stock_.bombs, 16);

  // Removing the bay returns its 4 bombs to the stock; one more cell then makes 19.
  Press(THangarControl::kBombsMinus);
  Press(THangarControl::kFuelPlus);
  ASSERT_EQ(plane_.fuel, 19);
  // 19 + 12 > 30: the press hangs a rack bomb instead.
  Press(THangarControl::kBombsPlus);
  EXPECT_EQ(plane_.bayFull, 0);
  EXPECT_EQ(plane_.rackBombs, 1);
}

TEST_F(HangarLoadTest, BombsFillTheBayThenTheRacksUpToTheirPlaces) {
  EXPECT_EQ(Press(THangarControl::kBombsPlus), "LOAD_BOMBS");
  EXPECT_EQ(plane_.bayFull, 1);
  EXPECT_EQ(plane_.rackBombs, 0);
  Press(THangarControl::kBombsPlus, 2);
  EXPECT_EQ(plane_.rackBombs, 2);
  EXPECT_EQ(Press(THangarControl::kBombsPlus), kRefusedSound);
  EXPECT_EQ(plane_.rackBombs, 2);
  EXPECT_EQ(stock_.bombs, 14);
  // Minus takes the rack bombs first, then the whole bay.
  Press(THangarControl::kBombsMinus, 2);
  EXPECT_EQ(plane_.bayFull, 1);
  Press(THangarControl::kBombsMinus);
  EXPECT_EQ(plane_.bayFull, 0);
  EXPECT_EQ(stock_.bombs, 20);
  EXPECT_EQ(Press(THangarControl::kBombsMinus), kRefusedSound);
}

TEST_F(HangarLoadTest, CameraAndCrateShareTheBay) {
  Press(THangarControl::kBombsPlus);
  // A crate needs the bay; the camera takes it and returns its bombs.
  EXPECT_EQ(Press(THangarControl::kCratePlus), kRefusedSound);
  EXPECT_EQ(Press(THangarControl::kCameraPlus), "BUTTON_CLICK");
  EXPECT_EQ(plane_.bayFull, 0);
  EXPECT_EQ(stock_.bombs, 20);
  EXPECT_EQ(stock_.reconDevices, 1);
  EXPECT_EQ(Press(THangarControl::kCameraPlus), kRefusedSound);
  EXPECT_EQ(Press(THangarControl::kCratePlus), kRefusedSound);
  // With the camera aboard the bombs go to the racks only.
  Press(THangarControl::kBombsPlus);
  EXPECT_EQ(plane_.bayFull, 0);
  EXPECT_EQ(plane_.rackBombs, 1);

  Press(THangarControl::kCameraMinus);
  EXPECT_EQ(Press(THangarControl::kCratePlus), "BUTTON_CLICK");
  EXPECT_EQ(plane_.crates, 1);
  EXPECT_EQ(Press(THangarControl::kCratePlus), kRefusedSound);
  EXPECT_EQ(Press(THangarControl::kCameraPlus), kRefusedSound);
  EXPECT_EQ(load_.Load(), 12 + 3);
}

TEST_F(HangarLoadTest, BoxesStopAtTheirPlacesTheStockAndTheCapacity) {
  spec_.WB = 10;
  // The fourth box23 is refused by its places, not by the stock, which still holds 7.
  EXPECT_EQ(Press(THangarControl::kBox23Plus, 3), "LOAD_23");
  EXPECT_EQ(Press(THangarControl::kBox23Plus), kRefusedSound);
  EXPECT_EQ(stock_.boxes23mm, 7);
  // With one box762 in stock, the second press is refused by the stock.
  stock_.boxes762mm = 1;
  EXPECT_EQ(Press(THangarControl::kBox762Plus), "LOAD_762");
  EXPECT_EQ(Press(THangarControl::kBox762Plus), kRefusedSound);
  EXPECT_EQ(Press(THangarControl::kBox762Minus), "REMOVE_762");
  EXPECT_EQ(Press(THangarControl::kBox762Minus), kRefusedSound);
  Press(THangarControl::kFuelPlus, 20);
  EXPECT_EQ(plane_.fuel, 20);
  EXPECT_EQ(Press(THangarControl::kFuelPlus), kRefusedSound);  // never more than 20 cells
  // Twenty cells and three boxes make 23; two rack bombs then bring the load to 29.
  Press(THangarControl::kBombsPlus);                           // 23 + 12 > 30: a rack bomb
  Press(THangarControl::kBombsPlus);
  ASSERT_EQ(load_.Load(), 29);
  EXPECT_EQ(Press(THangarControl::kBox762Plus), "LOAD_762");
  EXPECT_EQ(Press(THangarControl::kBox762Minus), "REMOVE_762");
  EXPECT_EQ(Press(THangarControl::kBombsPlus), kRefusedSound);  // 29 + 3 > 30
}

TEST_F(HangarLoadTest, EnteringTurnsTheLoadIntoTheHangarView) {
  struct Case {
    int bombs, ammo23, ammo762;
    uint8_t camera;
    int bayFull, stockBombs, boxes23, boxes762;
  } cases[] = {
      {7, 40, 45, 0, 1, 23, 3, 2},   // 3 bombs back; 3.17 and 2.0 boxes
      {3, 7, 14, 0, 0, 23, 0, 0},    // too few for the bay; 0.47 rounds to 0
      {4, 0, 0, 1, 0, 24, 0, 0},     // the camera holds the bay
      {0, -30, 15, 0, 0, 20, 0, 1},  // negative becomes 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bombs);
    // The stock is reset for each case because Enter adds the returned bombs to it.
    stock_.bombs = 20;
    plane_.bombs = c.bombs;
    plane_.ammo23 = c.ammo23;
    plane_.ammo762 = c.ammo762;
    plane_.hasCamera = c.camera;
    plane_.rackBombs = 2;
    plane_.fuel = 7.8f;
    // Enter turns flown values back into hangar units. In the first case 7 bombs fill the 4-bomb
    // bay and 3 go back to stock (20 + 3 = 23), and the racks are emptied. Fuel of 7.8 becomes 7
    // cells, so it is cut down, not rounded.
    load_.Enter();
    EXPECT_EQ(plane_.bayFull, c.bayFull);
    EXPECT_EQ(plane_.rackBombs, 0);
    EXPECT_EQ(plane_.bombs, 0);
    EXPECT_EQ(stock_.bombs, c.stockBombs);
    EXPECT_EQ(plane_.ammo23, c.boxes23);
    EXPECT_EQ(plane_.ammo762, c.boxes762);
    EXPECT_EQ(plane_.fuel, 7);
  }
}

TEST_F(HangarLoadTest, FullFuelFillsAsFarAsStockAndCapacityGo) {
  plane_.fuel = 10;
  stock_.fuelCells = 5;
  // The stock runs out first: 10 + 5 = 15 cells, which is under the 20-cell cap.
  EXPECT_EQ(Press(THangarControl::kFullFuel), "FULL_FUEL");
  EXPECT_EQ(plane_.fuel, 15);
  EXPECT_EQ(stock_.fuelCells, 0);

  stock_.fuelCells = 40;
  // This time the 20-cell cap stops it: 5 cells move and 40 - 5 = 35 stay in stock.
  Press(THangarControl::kFullFuel);
  EXPECT_EQ(plane_.fuel, 20);
  EXPECT_EQ(stock_.fuelCells, 35);

  // With 24 units of other load only 6 cells fit.
  plane_.fuel = 0;
  plane_.bayFull = 1;
  plane_.rackBombs = 4;
  // The bay's 12 plus four rack bombs at 3 each make 24, so 30 - 24 = 6 cells fit and no capacity
  // is left.
  Press(THangarControl::kFullFuel);
  EXPECT_EQ(plane_.fuel, 6);
  EXPECT_EQ(load_.FreeCapacity(), 0);
}

TEST_F(HangarLoadTest, TakeOffNeedsFuelAndLoadsTheRounds) {
  Press(THangarControl::kBombsPlus, 2);
  Press(THangarControl::kBox23Plus, 2);
  Press(THangarControl::kBox762Plus, 3);
  // Take-off is refused with bombs and boxes aboard but no fuel, and nothing is converted into
  // flight values then.
  EXPECT_FALSE(load_.TakeOff(true));
  EXPECT_EQ(plane_.bombs, 0);
  Press(THangarControl::kFuelPlus);
  EXPECT_TRUE(load_.TakeOff(true));
  // Two presses gave the bay's 4 bombs plus one rack bomb. Each box23 becomes 15 rounds (2 → 30)
  // and each box762 becomes 30 (3 → 90).
  EXPECT_EQ(plane_.bombs, 5);
  EXPECT_EQ(plane_.ammo23, 30);
  EXPECT_EQ(plane_.ammo762, 90);
  EXPECT_EQ(plane_.autoSequence, 1);
}

// A kTargetDestroy target whose state is left at zero blocks finishing and leaves giving up as the
// exit. The kTargetWithoutLoss and kTargetNone targets do not block it.
TEST(HangarExitsTest, FinishNeedsEveryDecidableTargetDecided) {
  std::array<TTarget, 3> targets{};
  targets[0].kind = kTargetDestroy;
  targets[1].kind = kTargetWithoutLoss;  // decided only at the end
  targets[2].kind = kTargetNone;
  TPlayerPlane plane;
  THangarSettings stock;
  stock.fuelCells = 5;
  stock.bombs = 4;
  EXPECT_FALSE(CanFinishMission(targets));
  EXPECT_TRUE(HangarExits(targets, plane, stock).giveUp);
  // Once the first target's state is 2, finish is offered and giveUp is withdrawn.
  targets[0].state = 2;
  EXPECT_TRUE(CanFinishMission(targets));
  const THangarExits exits = HangarExits(targets, plane, stock);
  EXPECT_TRUE(exits.finish);
  EXPECT_FALSE(exits.end);
  EXPECT_FALSE(exits.giveUp);
}

TEST(HangarExitsTest, EndNeedsTheAircraftDownWithNothingLeftToFlyOn) {
  std::array<TTarget, 3> targets{};
  targets[0].kind = kTargetDestroy;
  TPlayerPlane plane;
  THangarSettings stock;
  stock.fuelCells = 3;
  stock.bombs = 1;
  // Both wheel contact points must touch for end; lifting pointB alone withdraws it below.
  plane.wheels.pointA.contact = plane.wheels.pointB.contact = true;
  // Bombs in the stock still count as a weapon, so something is left to fly with.
  EXPECT_FALSE(NothingLeftToFly(plane, stock));
  stock.bombs = 0;
  plane.rackBombs = 1;  // a bomb aboard is a weapon left
  EXPECT_FALSE(NothingLeftToFly(plane, stock));
  plane.rackBombs = 0;
  EXPECT_TRUE(NothingLeftToFly(plane, stock));
  EXPECT_TRUE(HangarExits(targets, plane, stock).end);
  // With end available, giveUp is false even though the destroy target is still undecided.
  EXPECT_FALSE(HangarExits(targets, plane, stock).giveUp);
  plane.wheels.pointB.contact = false;
  EXPECT_FALSE(HangarExits(targets, plane, stock).end);

  // No fuel anywhere ends it too, whatever the weapons.
  plane.wheels.pointB.contact = true;
  stock.bombs = 10;
  stock.fuelCells = 0;
  plane.fuel = 0;
  // Stock fuel and plane fuel both at zero end the mission even though 10 bombs remain in stock.
  EXPECT_TRUE(HangarExits(targets, plane, stock).end);
}

}  // namespace
