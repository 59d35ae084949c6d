// The developer console: each command in its contexts and refused outside
// them, typing into the input line, and the band drawn only when enabled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "mission/console.h"
#include "profile/user.h"
#include "res/pak.h"
#include "scratch_folder.h"
#include "ui/font.h"
#include "world/level.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh user and a loose-data folder holding only level/test.lvl, and the
// console's runLevel and showPostInfo hooks record their arguments instead of acting; TearDown
// puts back the kept user and folder and clears the global switches, so no test's landline or
// console state reaches the next.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keptUser_ = currentUser;
    currentUser = CreateUser();
    keptLoose_ = LooseDataFolder();
    UnmountAll();
    fs::create_directories(scratch_ / "level");
    // Only this file's existence matters: "loadlevel test" must find it, while "loadlevel none"
    // finds nothing.
    std::ofstream(scratch_ / "level" / "test.lvl") << "level";
    SetLooseDataFolder(scratch_.path().string());
    console_.runLevel = [this](const std::string& file) { started_.push_back(file); };
    console_.showPostInfo = [this](int page) { pages_.push_back(page); };
    showCollisionLine = false;
    ResetInput();
  }
  void TearDown() override {
    currentUser = keptUser_;
    SetLooseDataFolder(keptLoose_);
    showCollisionLine = false;
    consoleEnabled = false;
    ResetInput();
  }
  // Runs a line in a context; the answers it printed, oldest first.
  std::vector<std::string> Run(const std::string& context, const std::string& line) {
    console_.context = context;
    const size_t before = console_.history.size();
    console_.Execute(line);
    return {console_.history.rbegin() + static_cast<long>(before), console_.history.rend()};
  }

  TScratchFolder scratch_{"console"};
  TConsole console_;
  std::vector<std::string> started_;
  std::vector<int> pages_;
  UserPtr keptUser_;
  std::string keptLoose_;
};

using Answers = std::vector<std::string>;

}  // namespace

TEST_F(ConsoleTest, AddLifeInTheMissionAndTheCampaignOnly) {
  currentUser->planesInMission = 1;
  currentUser->plane.SVX4 = 254;
  // Case and surrounding spaces are ignored, and a successful command prints nothing.
  EXPECT_EQ(Run("game", "  ADDLIFE 2  "), Answers{});
  EXPECT_EQ(currentUser->planesInMission, 3);
  EXPECT_EQ(Run("campaign", "addlife 3"), Answers{});
  // 254 + 3 = 257 wraps to 1 in a byte.
  EXPECT_EQ(currentUser->plane.SVX4, 1);              // byte arithmetic
  EXPECT_EQ(Run("game", "addlife -1 9"), Answers{});  // a sign, and further words ignored
  EXPECT_EQ(currentUser->planesInMission, 2);
  // The empty context is refused like the main menu.
  for (const char* other : {"main_menu", ""}) {
    EXPECT_EQ(Run(other, "addlife 5"), Answers{"*This command using in game and campaign only*"});
  }
  EXPECT_EQ(currentUser->planesInMission, 2);
  EXPECT_EQ(currentUser->plane.SVX4, 1);
}

TEST_F(ConsoleTest, LandLineOnlyOneSwitchesItOnAndOnlyInTheMission) {
  Run("game", "landline 1");
  EXPECT_TRUE(showCollisionLine);
  // Any value other than 1, here 2, switches the line off.
  Run("game", "landline 2");
  EXPECT_FALSE(showCollisionLine);
  Run("game", "landline 1");
  // The refused command leaves the line as it was.
  EXPECT_EQ(Run("campaign", "landline 0"), Answers{"*This command using in game only*"});
  EXPECT_TRUE(showCollisionLine);
}

TEST_F(ConsoleTest, LoadLevelFromTheMainMenu) {
  console_.visible = true;
  EXPECT_EQ(Run("main_menu", "loadlevel test"), Answers{});
  EXPECT_FALSE(console_.visible);
  // Both spellings reach runLevel as "test.lvl": the name is lowered and the extension added when
  // missing.
  Run("main_menu", "LoadLevel TEST.LVL");
  EXPECT_EQ(started_, (std::vector<std::string>{"test.lvl", "test.lvl"}));

  console_.visible = true;
  // A missing file prints an answer and keeps the console open.
  EXPECT_EQ(Run("main_menu", "loadlevel none"), Answers{"*File not found*"});
  EXPECT_TRUE(console_.visible);
  EXPECT_EQ(Run("game", "loadlevel test"), Answers{"*This command using in main menu only*"});
  EXPECT_EQ(started_.size(), 2u);
}

TEST_F(ConsoleTest, PostInfoHelpAndUnknownCommands) {
  Run("main_menu", "postinfo 3");
  EXPECT_EQ(Run("campaign", "postinfo 4"), Answers{"*This command using in main_menu only*"});
  EXPECT_EQ(pages_, std::vector<int>{3});
  EXPECT_EQ(Run("", "Help"),
            (Answers{"help - show command list", "landline 1(0) - on/off drawing line of land collision level."}));
  // Without a space, "addlife2" is not the addlife command.
  for (const char* line : {"fly", "", "addlife2"})
    EXPECT_EQ(Run("game", line), Answers{"Invalid command, type 'help' to get full list of commands."}) << line;
}

// Digits are read up to the first non-digit after an optional sign; no leading digit, including
// the empty string, gives 0.
TEST(ConsoleNumbers, LeadingDigitsWithAnOptionalSign) {
  const std::pair<const char*, int32_t> cases[] = {{"12", 12}, {"-3x", -3}, {"+4", 4}, {"x4", 0}, {"", 0}, {"0", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(LeadingInteger(text), value) << text;
}

// Typing goes into the input line one character per frame; Enter runs it.
// With the console disabled nothing is drawn and nothing typed is taken.
TEST_F(ConsoleTest, TypingAndDrawingNeedTheConsoleEnabled) {
  console_.visible = true;
  consoleEnabled = false;
  SetColor(255, 255, 255);
  DrawRect(0, 0, 1024, 768);
  // With the console disabled, nothing typed is consumed and the white screen stays untouched.
  for (char c : std::string("help\r")) InputTextEvent(c);
  console_.Update("game");
  EXPECT_EQ(console_.context, "game");
  EXPECT_EQ(GetChar(), 'h');  // left in the queue
  EXPECT_EQ(ReadPixel(*GrabPixmap(500, 100, 1, 1), 0, 0) & 0xFFFFFF, 0xFFFFFFu);

  ResetInput();
  consoleEnabled = true;
  // The backspace removes the q, leaving "help"; seven characters at one per frame need the seven
  // Updates below.
  for (char c : std::string("helq\bp\r")) InputTextEvent(c);
  for (int frame = 0; frame < 7; ++frame) console_.Update("game");
  EXPECT_EQ(console_.input, "");
  // The echoed line plus the two help lines.
  ASSERT_EQ(console_.history.size(), 3u);
  EXPECT_EQ(console_.history[2], "help");  // the line itself, then the answers
  // Over a white screen, the band darkens what lies under it and the input
  // band is darker still.
  SetColor(255, 255, 255);
  DrawRect(0, 0, 1024, 768);
  console_.Update("game");
  PixmapPtr band = GrabPixmap(500, 100, 1, 1);
  PixmapPtr input = GrabPixmap(500, 190, 1, 1);
  PixmapPtr below = GrabPixmap(500, 300, 1, 1);
  // Bits 16 to 23 of the pixel hold its red channel.
  const uint32_t bandRed = (ReadPixel(*band, 0, 0) >> 16) & 0xFF, inputRed = (ReadPixel(*input, 0, 0) >> 16) & 0xFF;
  EXPECT_LT(bandRed, 200u);
  EXPECT_LT(inputRed, bandRed);
  EXPECT_EQ(ReadPixel(*below, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
}
