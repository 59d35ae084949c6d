// The editor's file operations, title and scrolling, without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "editor/editor.h"
#include "editor_test_support.h"
#include "gfx/input.h"
#include "world/level_ranges.h"
#include "world/level_writer.h"

namespace editor_test {
namespace {

// Each pair is a typed name and the name WithLevelExtension must return. The suffix test ignores
// case and looks only at the final ".lvl". So ".lvl" on its own counts as having the extension,
// while a bare "lvl" with no dot does not. "/l/m.lvl.bak" ends in ".bak", so it still gets ".lvl"
// appended.
TEST(EditorSaveName, AddsTheExtensionUnlessPresentInAnyCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"/l/mission", "/l/mission.lvl"},
      {"/l/MISSION.LVL", "/l/MISSION.LVL"},
      {"/l/a.Lvl", "/l/a.Lvl"},
      {"abc", "abc.lvl"},
      {"lvl", "lvl.lvl"},
      {".lvl", ".lvl"},
      {"/l/m.lv", "/l/m.lv.lvl"},
      {"/l/m.lvl.bak", "/l/m.lvl.bak.lvl"},
  };
  // Streaming the typed name into the failure message shows which row of the table failed.
  for (const auto& [typed, stored] : cases) EXPECT_EQ(WithLevelExtension(typed), stored) << typed;
}

using EditorFiles = DataFixture;

TEST_F(EditorFiles, HangarValuesOfStartUpAndNewReachTheSavedFile) {
  TEditor editor(host_);
  editor.Start();
  // After Start alone no file is current, so the title carries no bracketed file name.
  EXPECT_EQ(editor.Title(), "VX-4: Mission editor");
  EXPECT_FALSE(editor.level().sky.name.empty());
  EXPECT_FALSE(editor.level().back.name.empty());
  EXPECT_FALSE(editor.level().patternName.empty());
  // The start-up pictures that follow the image flags are loaded smoothed
  // (the sky is always loaded plain).
  ASSERT_TRUE(editor.level().back.image && editor.level().patternImage && editor.editorPlane);
  // Bit value 2 of each picture's flags is what this test reads as the smoothed load described
  // above.
  EXPECT_EQ(editor.level().back.image->flags & 2, 2);
  EXPECT_EQ(editor.level().patternImage->flags & 2, 2);
  EXPECT_EQ(editor.editorPlane->flags & 2, 2);

  // A name typed without extension is saved with ".lvl".
  host_.files = {Scratch("start").string()};
  editor.Save();
  // CurrentFile keeps the full stored path, but the title shows only the file name in brackets.
  ASSERT_EQ(editor.CurrentFile(), Scratch("start.lvl").string());
  EXPECT_EQ(editor.Title(), "VX-4: Mission editor - [start.lvl]");
  TLevelPtr start = LoadLevel(Scratch("start.lvl").string());
  ASSERT_TRUE(start);
  // The whole struct is compared, so Start's hangar must equal the default settings in every field
  // except fuelCells, which is 1.
  THangarSettings atStart;
  atStart.fuelCells = 1;
  EXPECT_EQ(start->hangar, atStart);
  EXPECT_EQ(start->sky.name, editor.level().sky.name);

  // New clears the current file, so the next Save has to ask for a name again.
  editor.New();
  EXPECT_EQ(editor.Title(), "VX-4: Mission editor - [new]");
  EXPECT_TRUE(editor.CurrentFile().empty());
  // The upper-case ".LVL" already counts as the extension, so the file is written under this exact
  // name.
  host_.files = {Scratch("new.LVL").string()};
  editor.Save();
  TLevelPtr fresh = LoadLevel(Scratch("new.LVL").string());
  ASSERT_TRUE(fresh);
  const THangarSettings& h = fresh->hangar;
  // New's hangar differs from Start's: it has 400 fuel cells against 1, plus bombs and both
  // ammunition boxes.
  EXPECT_EQ((std::vector<int32_t>{h.woodCrates, h.fuelCells, h.bombs, h.reconDevices, h.boxes23mm, h.boxes762mm}),
            (std::vector<int32_t>{0, 400, 160, 0, 60, 60}));
  // questions counts AskSaveChanges calls, and MarkChanged was never called, so neither New nor
  // Save asked.
  EXPECT_EQ(host_.questions, 0) << "nothing was changed";
}

TEST_F(EditorFiles, OpenedLevelSavedWithoutEditsKeepsItsBytes) {
  // The game's own level, saved once by the editor, then opened and saved
  // again: the loader's settled values (an aircraft's count) are written on
  // the first save, and from then on the bytes stay the same.
  const fs::path original = DataLevel();
  // DataLevel returns an empty path when the data set's level folder holds no ".lvl" file.
  ASSERT_FALSE(original.empty());
  TEditor editor(host_);
  editor.Start();
  host_.files = {original.string()};
  editor.Open();
  ASSERT_EQ(editor.CurrentFile(), original.string()) << (host_.messages.empty() ? "" : host_.messages[0]);
  EXPECT_FALSE(editor.level().units.empty());
  host_.files = {Scratch("first.lvl").string()};
  // SaveAs asks for a name even though a file is open, and the new name becomes CurrentFile.
  editor.SaveAs();
  ASSERT_EQ(editor.CurrentFile(), Scratch("first.lvl").string());

  // The second editor shares host_, so requests keeps counting across both editors.
  TEditor again(host_);
  again.Start();
  host_.files = {Scratch("first.lvl").string()};
  again.Open();
  host_.files = {Scratch("second.lvl").string()};
  again.SaveAs();
  // The first save already wrote the settled values, so a second round trip reproduces the same
  // bytes.
  EXPECT_EQ(ReadBytes(Scratch("second.lvl")), ReadBytes(Scratch("first.lvl")));
  // Save goes to the file chosen last, without asking again.
  again.Save();
  // There are four dialog requests: Open and SaveAs on each editor. The final Save reused
  // CurrentFile and added none.
  EXPECT_EQ(host_.requests.size(), 4u);
  EXPECT_EQ(ReadBytes(Scratch("second.lvl")), ReadBytes(Scratch("first.lvl")));
}

TEST_F(EditorFiles, OlderLevelShowsItsVersionAndARefusedOneKeepsTheCurrent) {
  TLevelFile v9;
  v9.version = 9;
  v9.title = "old";
  // Writing version 9 gives a file in an older format, which the loader still accepts as the
  // checks below show.
  WriteBytes(Scratch("old.lvl"), EncodeLevel(v9));
  std::vector<uint8_t> newer = EncodeLevel(TLevelFile{});
  // Byte 3 is overwritten with 13, a version the loader refuses.
  newer[3] = 13;  // the version byte after the magic
  WriteBytes(Scratch("newer.lvl"), newer);

  TEditor editor(host_);
  editor.Start();
  host_.files = {Scratch("old.lvl").string()};
  editor.Open();
  // For an older file the title appends " filever:" and the version number after the bracketed
  // name.
  EXPECT_EQ(editor.Title(), "VX-4: Mission editor - [old.lvl] filever:9");
  EXPECT_EQ(editor.level().title, "old");

  // Comparing addresses proves the refused Open kept the very same TLevel object instead of
  // reloading it.
  const TLevel* before = &editor.level();
  host_.files = {Scratch("newer.lvl").string()};
  editor.Open();
  EXPECT_EQ(&editor.level(), before);
  EXPECT_EQ(editor.CurrentFile(), Scratch("old.lvl").string());
  EXPECT_EQ(editor.Title(), "VX-4: Mission editor - [old.lvl] filever:9");
  // Exactly one message is expected, and it must name the refused file and include
  // LastLevelFault's text.
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].find("newer.lvl"), std::string::npos) << host_.messages[0];
  EXPECT_NE(host_.messages[0].find(LastLevelFault()), std::string::npos) << host_.messages[0];
  // This check matters because searching for an empty fault string would trivially succeed above.
  EXPECT_FALSE(LastLevelFault().empty());
}

// Damaged copies of the game's level open without a crash and show what the
// loader kept: positions in the billions held at the world's edge, a height
// list cut short either read on or refused with a message.
TEST_F(EditorFiles, DamagedLevelsOpenWithWhatTheLoaderKept) {
  // kFar is the largest int32 value, and -kFar - 1 is the smallest.
  constexpr double kFar = 2147483647.0;
  TLevelPtr level = LoadLevel(DataLevel().string());
  ASSERT_TRUE(level);
  const size_t units = level->units.size();
  bool odd = false;
  for (const TUnitPtr& unit : level->units) {
    // odd alternates between units, so both extremes reach each axis: x high with y low, then x
    // low with y high.
    odd = !odd;
    unit->x = odd ? kFar : -kFar - 1;
    unit->y = odd ? -kFar - 1 : kFar;
  }
  // EncodeLevelBytes writes the in-memory values unchanged, so the out-of-range positions reach
  // the file.
  WriteBytes(Scratch("far.lvl"), EncodeLevelBytes(*level));
  // The height list's count (6144, before the first heights) cut to 10.
  std::vector<uint8_t> cut = EncodeLevelBytes(*level);
  // The height count followed by the first three heights is searched for as native int32 values.
  // Matching four values rather than the count alone finds the count's own position.
  const int32_t pattern[] = {kLevelWidth, level->groundY[0], level->groundY[1], level->groundY[2]};
  const int32_t ten = 10;
  for (size_t at = 0; at + sizeof pattern <= cut.size(); ++at)
    if (std::memcmp(cut.data() + at, pattern, sizeof pattern) == 0) {
      // Only the count's 4 bytes are replaced; the heights after it stay in the file.
      std::memcpy(cut.data() + at, &ten, 4);
      break;
    }
  WriteBytes(Scratch("cut.lvl"), cut);

  TEditor editor(host_);
  editor.Start();
  host_.files = {Scratch("far.lvl").string()};
  editor.Open();
  ASSERT_EQ(editor.CurrentFile(), Scratch("far.lvl").string());
  ASSERT_EQ(editor.level().units.size(), units);
  for (const TUnitPtr& unit : editor.level().units) {
    // The loader held each coordinate at kWorldCoordinateLimit in magnitude, keeping its sign.
    EXPECT_EQ(std::abs(unit->x), kWorldCoordinateLimit);
    EXPECT_EQ(std::abs(unit->y), kWorldCoordinateLimit);
  }
  // Scrolling to the left end, the middle and the last stop, then drawing, must not crash with the
  // held units.
  for (int scroll : {0, 2500, 5119}) {
    editor.SetScrollBar(scroll);
    editor.EventTail();
    editor.RedrawCanvas();
  }

  host_.files = {Scratch("cut.lvl").string()};
  editor.Open();
  // Either outcome passes. If the cut file loaded, the height list must still hold kLevelWidth
  // entries; if not, a message must name the file.
  if (editor.CurrentFile() == Scratch("cut.lvl").string()) {
    EXPECT_EQ(editor.level().groundY.size(), static_cast<size_t>(kLevelWidth));
  } else {
    ASSERT_FALSE(host_.messages.empty());
    EXPECT_NE(host_.messages.back().find("cut.lvl"), std::string::npos) << host_.messages.back();
  }
  // Drawing runs after either outcome, over whichever level is current.
  editor.RedrawCanvas();
}

TEST_F(EditorFiles, UnsavedChangesAreNeverLostWithoutTheQuestion) {
  TEditor editor(host_);
  editor.Start();
  editor.level().waterLevel = 90;
  // MarkChanged makes the title end in " *".
  editor.MarkChanged();
  EXPECT_EQ(editor.Title(), "VX-4: Mission editor *");

  // Cancel keeps everything and asks for no file.
  host_.answer = TSaveAnswer::kCancel;
  // With kCancel, New, Open and MayQuit each ask once, which gives three questions. None of them
  // opens a file dialog, and the change stays.
  editor.New();
  editor.Open();
  EXPECT_FALSE(editor.MayQuit());
  EXPECT_EQ(host_.questions, 3);
  EXPECT_TRUE(host_.requests.empty());
  EXPECT_EQ(editor.level().waterLevel, 90);

  // Save, then a cancelled save dialog: still nothing lost.
  host_.answer = TSaveAnswer::kSave;
  editor.New();
  EXPECT_EQ(editor.level().waterLevel, 90);
  host_.files = {Scratch("kept").string()};
  // Now the dialog answers "kept": the level is saved as kept.lvl and New then resets waterLevel.
  editor.New();
  EXPECT_EQ(editor.level().waterLevel, kDefaultWaterLevel);
  TLevelPtr kept = LoadLevel(Scratch("kept.lvl").string());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->waterLevel, 90);
  // The fresh level from New starts unchanged.
  EXPECT_FALSE(editor.Changed());

  // Discard drops the change.
  editor.level().waterLevel = 5;
  editor.MarkChanged();
  // kDiscard lets MayQuit return true without saving.
  host_.answer = TSaveAnswer::kDiscard;
  EXPECT_TRUE(editor.MayQuit());
}

TEST_F(EditorFiles, ArrowKeysScrollToTheExactStops) {
  TEditor editor(host_);
  editor.Start();
  // Each EventTail advances the scroll one step. The 5000 limit stops the loop if scrollSpeed
  // never returns to 0.
  editor.KeyDown(vk::kRight);
  int events = 0;
  while (editor.scrollSpeed != 0 && events < 5000) {
    editor.EventTail();
    ++events;
  }
  // scrollX is the negative of the scroll bar's value.
  EXPECT_EQ(editor.level().scrollX, -5119.0f);
  EXPECT_EQ(editor.ScrollBarValue(), 5119);
  // 1023 steps of 5 reach 5115. The 1024th event stops at 5119 and sets scrollSpeed to 0.
  EXPECT_EQ(events, 1024) << "5119 = 1023 steps of 5 and the stop";

  editor.KeyDown(vk::kLeft);
  editor.EventTail();
  // One Left event moves 5 back, from 5119 to 5114.
  EXPECT_EQ(editor.level().scrollX, -5114.0f);
  editor.KeyUp(vk::kLeft);
  editor.EventTail();
  // After KeyUp the next event no longer moves the view.
  EXPECT_EQ(editor.level().scrollX, -5114.0f);

  editor.SetScrollBar(3);
  editor.KeyDown(vk::kLeft);
  editor.EventTail();
  // A step of 5 from 3 would go below 0, so it stops at 0 and scrollSpeed is cleared.
  EXPECT_EQ(editor.level().scrollX, 0.0f);
  EXPECT_EQ(editor.scrollSpeed, 0);
}

TEST_F(EditorFiles, ViewTogglesFlipTheDrawingFlags) {
  TEditor editor(host_);
  editor.Start();
  EXPECT_TRUE(editor.HighlightUnits());
  EXPECT_TRUE(editor.CollisionLineShown());
  EXPECT_TRUE(editor.HealthBarsShown());
  editor.ToggleHighlightUnits();
  editor.ToggleCollisionLine();
  editor.ToggleHealthBars();
  EXPECT_FALSE(editor.HighlightUnits());
  // These two are read through the globals showCollisionLine and debugInfo, which the toggles
  // change.
  EXPECT_FALSE(showCollisionLine);
  EXPECT_FALSE(debugInfo);
  EXPECT_FALSE(editor.Changed()) << "view settings are not part of the level";
}

}  // namespace
}  // namespace editor_test
