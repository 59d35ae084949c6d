// A whole level built from nothing through the editor's windows under a
// private virtual X server, saved, read back by "vx4data dump level" and
// flown headless in the real vx4. Screenshots of every panel page and of the
// level being built are kept for a person to look at.
// GoogleTest before FLTK: the X11 headers define macros that clash with it.
#include <gtest/gtest.h>
#include <sys/wait.h>
// clang-format off
#include <FL/Fl.H>
#include <FL/fl_draw.H>
// clang-format on

#include <cstdio>
#include <memory>

#include "editor/edit_panel.h"
#include "editor/editor_window.h"
#include "editor/level_pages.h"
#include "editor_test_support.h"
#include "mission_script_run.h"
#include "window_capture.h"

namespace editor_test {
namespace {

void SaveShot(Fl_Window& window, const std::string& name) {
  const fs::path dir = fs::path(VX4_BINARY_DIR) / "editor-screens";
  fs::create_directories(dir);
  PixmapPtr shot = Capture(window);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(SavePixmapPng(*shot, (dir / (name + ".png")).string(), 6));
}

std::string RunCommand(const std::string& command, int& status) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string output;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) output += buf;
  const int raw = pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class EditorBuildsALevel : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    if (IsSkipped()) return;
    if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built";
    if (!Display().Running()) GTEST_SKIP() << "Xvfb could not be started";
    editor_ = std::make_unique<TEditor>(host_);
    editor_->Start();
    editor_->BuildCatalogue();
    window_ = std::make_unique<TEditorWindow>(*editor_);
    window_->show();
    window_->panel().show();
    Settle();
  }
  void TearDown() override {
    window_.reset();
    editor_.reset();
    DataFixture::TearDown();
  }

  TEditPanel& Panel() { return window_->panel(); }
  TLevelPages& Pages() { return Panel().pages(); }

  // A press (and release) on the canvas at canvas pixels, as the mouse gives it.
  void CanvasClick(int x, int y, int button = FL_LEFT_MOUSE) {
    TCanvasWidget* canvas = window_->canvas();
    Fl::e_x = canvas->x() + x;
    Fl::e_y = canvas->y() + y;
    canvas->handle(FL_MOVE);
    Fl::e_keysym = FL_Button + button;
    canvas->handle(FL_PUSH);
    canvas->handle(FL_RELEASE);
  }

  void Fire(Fl_Widget* widget) {
    widget->do_callback();
    Settle();
  }

  // Clicks the catalogue picture of the definition file `key` on the side
  // tab and category tab given, turning catalogue pages as needed.
  void TakeUnit(int sideTab, int categoryTab, const std::string& key) {
    Panel().sideTabs()->value(Panel().sideTabs()->child(sideTab));
    Fire(Panel().sideTabs());
    Panel().categoryTabs()->value(Panel().categoryTabs()->child(categoryTab));
    Fire(Panel().categoryTabs());
    for (int page = 0; page < 10; ++page) {
      for (int slot = 0; slot < kCatalogueSlots; slot += 2) {
        const TGObjectPtr& def = editor_->catalogueSlots[static_cast<size_t>(slot)].def;
        if (def && def->key == key) {
          Panel().slotPicture(slot)->handle(FL_PUSH);
          return;
        }
      }
      Panel().pageScrollBar()->value(page + 1);
      Fire(Panel().pageScrollBar());
    }
    FAIL() << key << " not in the catalogue";
  }

  TUnitPtr PlaceUnit(int sideTab, int categoryTab, const std::string& key, int x, int y) {
    TakeUnit(sideTab, categoryTab, key);
    TUnitPtr unit = editor_->placingUnit;
    CanvasClick(x, y);
    return unit;
  }

  // Selects the unit by clicking it on the canvas (the panel turns to it).
  void Select(const TUnitPtr& unit) {
    for (int tries = 0; tries < 4 && editor_->selectedUnit != unit; ++tries)
      CanvasClick(static_cast<int>(unit->x + editor_->level().scrollX), static_cast<int>(unit->y) - 2);
    ASSERT_EQ(editor_->selectedUnit, unit);
  }

  void ChooseLevelPage(int page) {
    Panel().levelTabs()->value(Panel().levelTabs()->child(page));
    Fire(Panel().levelTabs());
  }

  std::unique_ptr<TEditor> editor_;
  std::unique_ptr<TEditorWindow> window_;
};

TEST_F(EditorBuildsALevel, BuildSaveDumpAndFly) {
  const fs::path run = Scratch("run");
  fs::create_directories(run / "resources" / "level");
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", run / "data.pak");
  std::ofstream(run / "console.ini");  // the tester's F key
  const fs::path levelFile = run / "resources" / "level" / "00editor.lvl";

  window_->MenuAction(kMenuNew);
  // The player's airfield, a flak gun, three tanks in group A, an enemy
  // fighter with a patrol box.
  const TUnitPtr airfield = PlaceUnit(1, kCatBuildings, "rairfield.obj", 300, 560);
  const TUnitPtr flak = PlaceUnit(0, kCatTechnics, "gflak.obj", 700, 600);
  std::vector<TUnitPtr> tanks;
  for (int x : {820, 880, 940}) {
    tanks.push_back(PlaceUnit(0, kCatTechnics, "gtank.obj", x, 600));
    Select(tanks.back());
    EXPECT_EQ(Panel().SideTab(), 4);
    EXPECT_EQ(Panel().LevelPage(), kPageUnits);
    Pages().group->value(1);
    Fire(Pages().group);
  }
  const TUnitPtr fighter = PlaceUnit(0, kCatPlanes, "gfighter.obj", 600, 200);
  Select(fighter);
  EXPECT_TRUE(Pages().aiProperties->visible());
  Pages().aiType->value(2);
  Fire(Pages().aiType);
  EXPECT_TRUE(Pages().fighterProps->visible());
  EXPECT_FALSE(Pages().transport->visible());
  Fire(Pages().patrolPick);
  for (const auto& [x, y] : {std::pair{400, 0}, std::pair{900, 0}, std::pair{0, 150}, std::pair{0, 320}})
    CanvasClick(x, y);
  EXPECT_STREQ(Pages().patrol[1]->value(), "900");
  SaveShot(Panel(), "editor_panel_units");
  window_->panel().hide();
  SaveShot(*window_, "editor_building_a_level");
  window_->panel().show();

  // Sky, back, pattern, water and the hangar.
  ChooseLevelPage(kPageSky);
  Pages().sky.scroll->value(2);
  Fire(Pages().sky.scroll);
  const std::string skyName = Pages().sky.name;
  Fire(Pages().sky.apply);
  SaveShot(Panel(), "editor_panel_sky");
  ChooseLevelPage(kPageBack);
  Pages().back.scroll->value(1);
  Fire(Pages().back.scroll);
  const std::string backName = Pages().back.name;
  Fire(Pages().back.apply);
  SaveShot(Panel(), "editor_panel_back");
  ChooseLevelPage(kPageLandLine);
  Pages().pattern.scroll->value(1);
  Fire(Pages().pattern.scroll);
  const std::string patternName = Pages().pattern.name;
  Fire(Pages().applyPattern);
  Pages().water->value(35);
  Fire(Pages().water);
  SaveShot(Panel(), "editor_panel_land_line");
  ChooseLevelPage(kPageHangar);
  const int stock[] = {4, 200, 20, 1, 30, 40};
  for (size_t row = 0; row < 6; ++row) {
    Pages().hangarSteppers[row]->value(stock[row]);
    Fire(Pages().hangarSteppers[row]);
  }
  SaveShot(Panel(), "editor_panel_hangar");

  // A Destroy target on group A.
  ChooseLevelPage(kPageTargets);
  Pages().title->value("Editor test");
  Fire(Pages().title);
  Pages().kind->value(1);
  Fire(Pages().kind);
  EXPECT_STREQ(Pages().kind->text(), "Destroy");
  EXPECT_STREQ(Pages().kindLabel->label(), "Destroy");
  Pages().targetGroup->value(1);
  Fire(Pages().targetGroup);
  Pages().targetCount->value("3");
  Fire(Pages().targetCount);
  EXPECT_STREQ(Pages().percentLabel->label(), "100%");
  EXPECT_TRUE(Pages().condition->visible());
  EXPECT_FALSE(Pages().nearRow->visible());
  SaveShot(Panel(), "editor_panel_targets");

  host_.files = {(run / "resources" / "level" / "00editor").string()};
  window_->MenuAction(kMenuSaveAs);
  ASSERT_TRUE(fs::exists(levelFile)) << (host_.messages.empty() ? "" : host_.messages[0]);
  EXPECT_FALSE(editor_->Changed());

  int status = 0;
  const std::string dump = RunCommand(
      "'" VX4_BINARY_DIR "/vx4data' dump --in '" + run.string() + "' level '" + levelFile.string() + "'", status);
  ASSERT_EQ(status, 0) << dump;
  EXPECT_NE(dump.find("\"title\":\"Editor test\""), std::string::npos);
  EXPECT_NE(dump.find("\"sky\":{\"name\":\"" + skyName + "\",\"image\":true}"), std::string::npos) << skyName;
  EXPECT_NE(dump.find("\"back\":{\"name\":\"" + backName + "\",\"image\":true}"), std::string::npos) << backName;
  EXPECT_NE(dump.find("\"patternName\":\"" + patternName + "\""), std::string::npos) << patternName;
  EXPECT_NE(dump.find("\"waterLevel\":35"), std::string::npos);
  EXPECT_NE(dump.find("\"hangar\":{\"noHangarOnStart\":0,\"noHangarOnLand\":0,\"woodCrates\":4,\"reconDevices\":1,"
                      "\"fuelCells\":200,\"bombs\":20,\"boxes23mm\":30,\"boxes762mm\":40}"),
            std::string::npos)
      << dump.substr(dump.find("\"hangar\""), 200);
  EXPECT_NE(dump.find("{\"kind\":1,\"description\":\"\",\"startTime\":0,\"endTime\":0,\"group\":1,\"orGroup\":0,"
                      "\"count\":3"),
            std::string::npos);
  EXPECT_EQ(Occurrences(dump, "\"class\":\"TAirfield\""), 1u);
  EXPECT_EQ(Occurrences(dump, "\"class\":\"TFlakGun\""), 1u);
  EXPECT_EQ(Occurrences(dump, "{\"key\":\"gtank.obj\",\"winter\":0}"), 3u);
  EXPECT_EQ(Occurrences(dump, "\"group\":1,\"aiMode\""), 3u);
  EXPECT_NE(dump.find("\"aiMode\":2"), std::string::npos);
  EXPECT_NE(dump.find("\"patrolFrom\":{\"x\":400,\"y\":150},\"patrolTo\":{\"x\":900,\"y\":320}"), std::string::npos);

  // Fly it: log in, the first level from the flight list (ours sorts first); one key
  // ends the loading screen's wait once everything is loaded, so the hangar
  // opens at frame 301: full fuel, take off. A few seconds of flight, a
  // screenshot, then leave.
  std::string script = mission_run::LoginAndChoose(1) + "300 tap 32\n";
  script += "302 click 834 502\n306 click 786 607\n308 mouse 528 349\n";
  script += "320 key 39 down\n500 key 39 up\n510 tap 123\n520 tap 27\n525 tap 13\n550 tap 27\n";
  std::ofstream(run / "script.txt") << script;
  const std::string output =
      RunCommand("cd '" + run.string() + "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 120 '" +
                     std::string(VX4_BINARY_DIR) + "/vx4' -w 2>&1",
                 status);
  EXPECT_EQ(status, 0) << output;
  const std::vector<uint8_t> logBytes = ReadBytes(run / "vx4.log");
  const std::string log(logBytes.begin(), logBytes.end());
  EXPECT_EQ(log.find("did not load"), std::string::npos) << log;
  EXPECT_NE(log.find("Screenshot saved to: scrn1"), std::string::npos) << log;
  PixmapPtr shot = LoadPixmap((run / "scrn1.png").string());
  ASSERT_TRUE(shot) << log;
  fs::copy_file(run / "scrn1.png", fs::path(VX4_BINARY_DIR) / "editor-screens" / "editor_level_flown.png",
                fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace editor_test
