// Quick missions (the opening rule, the list, the campaign state put back
// after a flight and its replays) and the museum list.
#include <gtest/gtest.h>

#include "base/mission_clock.h"
#include "mission/hints.h"
#include "profile/user.h"
#include "res/texts.h"
#include "screens/museum.h"
#include "screens/quick_missions.h"

namespace {

// Builds "Mission 1" to "Mission 50" with an empty line after the third. The test expects 48
// entries from these lines, and the empty line takes no entry number.
std::vector<std::string> QuickLines() {
  std::vector<std::string> lines;
  for (int k = 1; k <= 50; ++k) {
    lines.push_back("Mission " + std::to_string(k));
    if (k == 3) lines.push_back("");  // takes no number
  }
  return lines;
}

// Returns the 1-based positions of the unlocked entries. An open prefix of n entries therefore
// compares equal to Range(1, n).
std::vector<int> Open(const std::vector<TCFItem>& items) {
  std::vector<int> open;
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].locked) open.push_back(static_cast<int>(i) + 1);
  return open;
}

// Inclusive on both ends; it is empty when first is greater than last.
std::vector<int> Range(int first, int last) {
  std::vector<int> r;
  for (int k = first; k <= last; ++k) r.push_back(k);
  return r;
}

}  // namespace

// Each case gives the campaign stage, the unlock flag and the last entry expected open. Stages up
// to 11, including -1 and 0, leave entries 1-10 open. From stage 12 on, entries up to stage - 1
// open, so 12 gives 11, 15 gives 14 and 49 gives 48. The flag opens all 48 even at stage -1.
TEST(QuickMissions, TenAlwaysOpenTheRestByCampaignStage) {
  struct Case {
    int32_t stage;
    bool unlock;
    int lastOpen;
  } cases[] = {{-1, false, 10}, {0, false, 10},  {11, false, 10}, {12, false, 11},
               {15, false, 14}, {49, false, 48}, {-1, true, 48}};
  for (const Case& c : cases) {
    const std::vector<TCFItem> items = MakeQuickMissions(QuickLines(), c.stage, c.unlock);
    ASSERT_EQ(items.size(), 48u);
    EXPECT_EQ(Open(items), Range(1, c.lastOpen)) << "stage " << c.stage << (c.unlock ? " with the marker" : "");
  }
  const std::vector<TCFItem> items = MakeQuickMissions(QuickLines(), 49, false);
  EXPECT_EQ(items[3].title, "Mission 4");  // the empty line took no number
  // Level files are named from the entry number, zero-padded to two digits: entry 4 gives
  // "04.lvl".
  EXPECT_EQ(items[3].levelFile, "04.lvl");
  EXPECT_EQ(items[9].levelFile, "10.lvl");
  EXPECT_EQ(items[47].levelFile, "48.lvl");
}

TEST(QuickMissions, LockedEntriesHideTheirTitle) {
  // texts is global, so both strings are saved and put back afterwards. EXPECT_EQ does not abort,
  // so the restore runs even when the comparison fails.
  const std::string saved106 = texts[106], saved123 = texts[123];
  texts[106] = "Locked";
  texts[123] = "Mission";
  const std::vector<TCFItem> items = MakeQuickMissions({"Bridge", "Depot"}, -1, false);
  std::vector<TCFItem> oneLocked = items;
  oneLocked[1].locked = 1;
  // An open entry is drawn in the light colour as "<texts[123]> n - title". A locked one is drawn
  // in grey, with texts[106] in place of its title.
  EXPECT_EQ(QuickMissionListText(oneLocked),
            "<color=215,228,191>Mission 1 - Bridge \n<color=181,181,181>Mission 2 - Locked \n");
  texts[106] = saved106;
  texts[123] = saved123;
}

// The flight changes the pilot only while it lasts; a replay flies again.
// A quick mission flies with its entry number as the stage: entries 1-8
// teach in the hangar and in flight as their campaign stages do.
TEST(QuickMissions, TheFirstEntriesShowTheirStagesHints) {
  UserPtr pilot = CreateUser();
  pilot->mission = 20;
  SetCurrentUser(pilot);
  // The flights run with missionTime nonzero; it is set back to 0 at the end, together with the
  // current user.
  missionTime = 1;
  const struct {
    int entry, flight, hangar;
  } cases[] = {{1, 92, 91}, {2, 114, 113}, {4, 117, 116}, {7, 121, 119}, {9, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    int flight = -1, hangar = -1;
    FlyQuickMission(*pilot, c.entry, TDifficultyChoice{1, 0}, [&] {
      flight = HintText("", CurrentHintState());
      hangar = HintText("hangar", CurrentHintState());
      // A result of 1 ends the flight without a replay.
      pilot->missionResult = 1;
    });
    EXPECT_EQ(flight, c.flight);
    EXPECT_EQ(hangar, c.hangar);
  }
  missionTime = 0;
  SetCurrentUser(nullptr);
}

TEST(QuickMissions, FlightPutsTheCampaignBackAndFliesReplaysAgain) {
  TUser pilot;
  pilot.SetDefaults();
  pilot.mission = 15;
  pilot.plane.SVX4 = 3;
  pilot.plane.upgradeBits = 0x55;
  pilot.plane.wpBalance = 700;
  pilot.options.arcade = 1;
  pilot.options.hardcore = 0;
  pilot.arcade = 1;
  pilot.hardcore = 0;
  // A copy of the plane is kept so that its fields can be compared once the campaign state is put
  // back.
  const TAircraftSpec campaignPlane = pilot.plane;
  int flights = 0;
  FlyQuickMission(pilot, 12, TDifficultyChoice{0, 1}, [&] {
    ++flights;
    EXPECT_EQ(pilot.mission, 12);
    EXPECT_EQ(pilot.hardcore, 1);
    EXPECT_EQ(pilot.arcade, 0);
    EXPECT_EQ(pilot.plane.upgradeBits, 0);  // a fresh table, no upgrades
    EXPECT_EQ(pilot.planesInMission, pilot.plane.MVX4);
    pilot.plane.SVX4 = 0;  // aircraft lost in the flight
    // The first flight reports 4, which flies the mission again; the second reports 1 and ends it,
    // hence flights == 2.
    pilot.missionResult = flights == 1 ? 4 : 1;
  });
  EXPECT_EQ(flights, 2);
  // Stage, mode flags and plane fields come back even though the callback zeroed SVX4.
  EXPECT_EQ(pilot.mission, 15);
  EXPECT_EQ(pilot.arcade, 1);
  EXPECT_EQ(pilot.hardcore, 0);
  EXPECT_EQ(pilot.plane.SVX4, campaignPlane.SVX4);
  EXPECT_EQ(pilot.plane.upgradeBits, campaignPlane.upgradeBits);
  EXPECT_EQ(pilot.plane.wpBalance, campaignPlane.wpBalance);
}

TEST(MuseumList, UnitLinesHeadingsAndEmptyLines) {
  // "[n]" gives the unit id, read from its leading digits, so "[3x]" gives 3. Headings and empty
  // lines get -1. A title is the text before "[" with a leading " - " removed. The list text drops
  // the bracket and what follows it, and ends each line with " \n".
  const TMuseumList list = MakeMuseumList({"Tanks", " - Medium tank [7]", "", "Heavy tank [12] extra", "Gun [3x]"});
  EXPECT_EQ(list.unitIds, (std::vector<int32_t>{-1, 7, -1, 12, 3}));
  EXPECT_EQ(list.unitTitles[0], "Tanks");
  EXPECT_EQ(list.unitTitles[1], "Medium tank ");
  EXPECT_EQ(list.unitTitles[3], "eavy tank ");  // no "- ": the text without its first character
  EXPECT_EQ(list.listText, "Tanks \n - Medium tank  \n \nHeavy tank  \nGun  \n");
  // The number is zero-padded to two digits.
  EXPECT_EQ(MuseumNumber(7), "07");
  EXPECT_EQ(MuseumNumber(12), "12");
  // Of 60 lines, only 50 are kept.
  EXPECT_EQ(MakeMuseumList(std::vector<std::string>(60, "x [1]")).unitIds.size(), 50u);

  const TMuseumList bare = MakeMuseumList({"[5]", "["});  // nothing before the number
  // A bare "[" with no digits yields id 0 and an empty title.
  EXPECT_EQ(bare.unitIds, (std::vector<int32_t>{5, 0}));
  EXPECT_EQ(bare.unitTitles, (std::vector<std::string>{"", ""}));
}
