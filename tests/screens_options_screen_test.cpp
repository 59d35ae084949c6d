// The options screen driven frame by frame with injected clicks: live
// changes, Cancel, Default, OK with and without a graphics restart, the key
// list with fixed actions, rebinding and the joystick scheme.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/config.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/backbuffer.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "profile/users_file.h"
#include "res/pak.h"
#include "scratch_folder.h"
#include "screens/options_screen.h"

namespace fs = std::filesystem;

namespace {

// Centres of the screen's controls.
struct TPoint2 {
  int x, y;
};
// Screen points that Click presses. The preset arrows step through the preset files of the current
// control mode.
constexpr TPoint2 kDepth16{123, 158}, kRefreshDown{141, 227}, kRefreshUp{234, 227}, kSmooth{283, 275}, kVsync{283, 319},
    kWindowed{283, 363}, kHighlight{583, 143}, kAimLeft{388, 376}, kAimRight{589, 376}, kKeyOnly{490, 435},
    kKeyMouse{402, 435}, kJoystick{576, 435}, kPresetLeft{388, 513}, kPresetRight{589, 513}, kMusicOff{71, 441},
    kMusicUp{295, 441}, kSoundOff{71, 510}, kSoundDown{115, 510}, kOk{808, 586}, kCancel{808, 641}, kDefault{808, 696};
// The key cell of a list row sits at x 915, 8 pixels below the top that KeyRowY gives for that
// row.
TPoint2 KeyCell(int row) { return {915, KeyRowY(row) + 8}; }
// Asks KeyRowAction for each row in turn and returns the first row that shows the binding index.
// Returns -1 when no row shows it.
int RowOf(int action) {
  for (int row = 0; row < kKeyRowCount; ++row)
    if (KeyRowAction(row) == action) return row;
  return -1;
}
constexpr int kEngine = 0, kUp = 1, kGun23 = 8;  // indexes in the bindings record

// The fixture builds a scratch data folder with six preset files and points the loose data folder
// and the "pak::" prefix at it, so the screen reads its presets from these files. The video
// globals start at 32-bit, 60 Hz, vsync on and fullscreen, and several tests compare against
// exactly these values.
class OptionsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldDir_ = fs::current_path();
    fs::current_path(scratch_.path());  // OK writes config.ini and users.sav here
    fs::create_directories(scratch_ / "data/ui/options/presets");
    // A preset file's first line is its title, followed by lines of a name, a tab and a code. A
    // code ending in "*" is fixed: as the tests below show, its row ignores clicks and its code
    // cannot be taken. The mouse1 to mouse3 files serve the key-and-mouse mode, keyboard1 and
    // keyboard2 serve the key-only mode, and joy1 serves the joystick mode.
    Preset("mouse1.ini", "Mouse one\nengine\t69\ngun23\t1*\n");
    Preset("mouse2.ini", "Mouse two\nengine\t32\ngun23\t88\n");
    Preset("mouse3.ini", "Mouse three\nengine\t81\n");
    Preset("keyboard1.ini", "Keys one\nengine\t69*\nup\t40\n");
    Preset("keyboard2.ini", "Keys two\nengine\t87\n");
    Preset("joy1.ini", "Pad one\nengine\t3\ngun23\t1*\n");
    // The earlier loose folder and resource prefix are kept so that TearDown can restore them.
    savedLoose_ = LooseDataFolder();
    savedPrefix_ = ResourcePrefix;
    UnmountAll();
    RegisterPakStreams();
    SetLooseDataFolder((scratch_ / "data").string());
    ResourcePrefix = "pak::";
    // This becomes the preset title once a rebinding turns the bindings into the player's own set.
    texts[73] = "Own key set";

    ResetInput();
    ResetMouseState();
    users.clear();
    user_ = CreateUser();
    user_->name = "Tester";
    users.push_back(user_);
    SetCurrentUser(user_);
    colorDepth = 32;
    refreshRate = 60;
    vsync = 1;
    windowedSetting = false;
    restartGraphics = false;
    // Only the 1024x768 modes count. At 32 bits they offer 60, 75 and 85 Hz, so one click up from
    // 60 gives 75 and a second gives 85. The only 16-bit rate is 60.
    modes_ = {{1024, 768, 32, 60}, {800, 600, 32, 70}, {1024, 768, 32, 75}, {1024, 768, 16, 60}, {1024, 768, 32, 85}};
  }
  void TearDown() override {
    SetCurrentUser(nullptr);
    users.clear();
    ResetInput();
    ResetMouseState();
    SetLooseDataFolder(savedLoose_);
    ResourcePrefix = savedPrefix_;
    restartGraphics = false;
    fs::current_path(oldDir_);
  }
  void Preset(const std::string& name, const std::string& text) {
    std::ofstream(scratch_ / "data/ui/options/presets" / name, std::ios::binary) << text;
  }
  TOptionsScreen Open() {
    TOptionsScreen screen(*user_);
    // listModes and depthOffered answer from modes_ instead of asking the display. depthOffered
    // only accepts a depth that some 1024x768 mode has.
    screen.listModes = [this] { return modes_; };
    screen.depthOffered = [this](int depth) {
      for (const TGraphicsMode& m : modes_)
        if (m.width == 1024 && m.height == 768 && m.depth == depth) return true;
      return false;
    };
    return screen;
  }
  // Press and release over the point; the click is seen in the frame after
  // the release. False when that frame closed the screen.
  bool Click(TOptionsScreen& screen, TPoint2 at) {
    screen.Frame();
    InputMouseMoveEvent(at.x, at.y);
    InputMouseButtonEvent(1, true);
    screen.Frame();
    InputMouseButtonEvent(1, false);
    // True while the screen stays open; OK and Cancel make this frame return false.
    return screen.Frame();
  }

  TScratchFolder scratch_{"options"};
  fs::path oldDir_;
  std::string savedLoose_, savedPrefix_;
  UserPtr user_;
  std::vector<TGraphicsMode> modes_;
};

TEST_F(OptionsScreenTest, CancelRestoresEveryValueItFound) {
  user_->options.preset = 2;  // the user's set: engine on Space
  const TUserOptions options = user_->options;
  const TKeyBindings keys = user_->keys;  // taken before the screen loads the preset into them
  TOptionsScreen screen = Open();
  ASSERT_EQ(screen.presetTitle(), "Mouse two");
  ASSERT_EQ(user_->keys.engine, 32);

  // Every click changes one value live, and every ASSERT shows that the screen stayed open after
  // it.
  for (TPoint2 at : {kDepth16, kRefreshUp, kSmooth, kVsync, kWindowed, kHighlight, kAimLeft, kMusicOff, kMusicUp,
                     kSoundOff, kSoundDown, kKeyOnly, kPresetRight})
    ASSERT_TRUE(Click(screen, at));
  // waitForInput replaces the real wait for a key, so clicking the Up row binds Up to 'Q'.
  screen.waitForInput = [](int) { return 'Q'; };
  ASSERT_TRUE(Click(screen, KeyCell(RowOf(kUp))));
  EXPECT_EQ(colorDepth, 16);
  EXPECT_EQ(refreshRate, 60) << "no faster 16-bit mode";
  EXPECT_EQ(vsync, 0);
  EXPECT_TRUE(windowedSetting);
  EXPECT_EQ(user_->options.controlMode, 1);
  EXPECT_EQ(user_->keys.up, 'Q');
  // kKeyOnly switched to the key-only mode at its preset 1, and kPresetRight then moved to preset
  // 2, "Keys two", whose engine code is 87.
  EXPECT_EQ(user_->keys.engine, 87) << "keyboard preset 2";

  EXPECT_FALSE(Click(screen, kCancel));
  // The whole records are compared byte for byte, so any field changed and not restored fails the
  // test.
  EXPECT_EQ(std::memcmp(&user_->options, &options, sizeof options), 0);
  EXPECT_EQ(std::memcmp(&user_->keys, &keys, sizeof keys), 0);
  EXPECT_EQ(colorDepth, 32);
  EXPECT_EQ(refreshRate, 60);
  EXPECT_EQ(vsync, 1);
  EXPECT_FALSE(windowedSetting);
  EXPECT_FALSE(restartGraphics);
  EXPECT_FALSE(fs::exists("config.ini")) << "Cancel writes nothing";
  EXPECT_FALSE(fs::exists("users.sav"));
}

TEST_F(OptionsScreenTest, DefaultResetsTheOptionsButNotTheMarkerOrTheVideoMode) {
  TOptionsScreen screen = Open();
  for (TPoint2 at : {kRefreshUp, kVsync, kSmooth, kHighlight, kMusicOff, kSoundOff, kSoundDown, kAimRight, kKeyOnly})
    ASSERT_TRUE(Click(screen, at));
  // These are changed outside the screen to show that Default also resets fields no click reached.
  user_->options.hardcore = 1;
  user_->options.arcade = 0;
  user_->options.musicVolume = 7;
  ASSERT_EQ(refreshRate, 75);
  // Default leaves the aim marker as it was, so its value is taken before the click.
  const uint8_t marker = user_->options.aimMarker;

  ASSERT_TRUE(Click(screen, kDefault));
  const TUserOptions& o = user_->options;
  EXPECT_EQ(refreshRate, 60) << "back to the value the screen was opened with";
  EXPECT_EQ(colorDepth, 32);
  EXPECT_EQ(vsync, 1);
  EXPECT_EQ(o.smoothImages, 1);
  EXPECT_EQ(o.arcade, 1);
  EXPECT_EQ(o.highlightUnits, 1);
  EXPECT_EQ(o.musicVolume, 50);
  EXPECT_EQ(o.soundVolume, 100);
  EXPECT_EQ(o.hardcore, 0);
  EXPECT_EQ(o.controlMode, 0);
  EXPECT_EQ(o.preset, 1);
  EXPECT_EQ(o.soundOff, 0);
  EXPECT_EQ(o.musicOff, 0);
  EXPECT_EQ(o.aimMarker, marker);
  EXPECT_EQ(screen.presetTitle(), "Mouse one");
  EXPECT_EQ(user_->keys.gun23, 1);
  // Preset 1 lists gun23 as "1*", so Default brings back both the code and the fixed flag.
  EXPECT_TRUE(screen.fixed()[kFixedGun23]);
}

TEST_F(OptionsScreenTest, OkRestartsTheGraphicsOnlyForDepthRateOrWindow) {
  struct Case {
    const char* name;
    std::vector<TPoint2> clicks;
    bool restart;
    uint8_t depth, rate;
    int vsync;
  };
  // Up twice goes 60, 75, 85. Up then down returns to 60, the rate the screen opened with, so no
  // restart is needed. Vertical sync alone is written but does not restart the graphics.
  const std::vector<Case> cases = {
      {"vertical sync alone", {kVsync}, false, 32, 60, 0},
      {"refresh rate", {kRefreshUp, kRefreshUp}, true, 32, 85, 1},
      {"rate changed and back", {kRefreshUp, kRefreshDown}, false, 32, 60, 1},
      {"colour depth", {kDepth16}, true, 16, 60, 1},
      {"window", {kWindowed}, true, 32, 60, 1},
  };
  for (const Case& c : cases) {
    // Each case starts from the same globals, and the saved files are deleted first so that the
    // checks below prove this OK wrote them.
    colorDepth = 32, refreshRate = 60, vsync = 1, windowedSetting = false, restartGraphics = false;
    fs::remove("config.ini");
    fs::remove("users.sav");
    TOptionsScreen screen = Open();
    for (TPoint2 at : c.clicks) ASSERT_TRUE(Click(screen, at)) << c.name;
    EXPECT_FALSE(Click(screen, kOk)) << c.name;
    EXPECT_EQ(restartGraphics, c.restart) << c.name;
    // What was written reads back.
    colorDepth = 0, refreshRate = 0, vsync = 7;
    ASSERT_TRUE(fs::exists("config.ini")) << c.name;
    ASSERT_TRUE(ReadConfig("config.ini"));
    EXPECT_EQ(colorDepth, c.depth) << c.name;
    EXPECT_EQ(refreshRate, c.rate) << c.name;
    EXPECT_EQ(vsync, c.vsync) << c.name;
    EXPECT_TRUE(fs::exists("users.sav")) << c.name;
  }
}

TEST_F(OptionsScreenTest, UnofferedDepthCannotBeChosen) {
  // With a single 32-bit mode, depthOffered(16) is false and the 16-bit click changes nothing.
  modes_ = {{1024, 768, 32, 60}};
  TOptionsScreen screen = Open();
  ASSERT_TRUE(Click(screen, kDepth16));
  EXPECT_EQ(colorDepth, 32);
}

TEST_F(OptionsScreenTest, RebindingMakesAnOwnSetAndKeepsItOnReopening) {
  TOptionsScreen screen = Open();
  ASSERT_EQ(screen.presetTitle(), "Mouse one");
  int asked = 0;
  screen.waitForInput = [&](int mode) {
    ++asked;
    EXPECT_EQ(mode, 0);
    return 'K';
  };
  // The fixed action (drawn in red) ignores the click.
  ASSERT_TRUE(Click(screen, KeyCell(RowOf(kGun23))));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(user_->keys.gun23, 1);

  // The click is spelled out step by step so that lastFramePresented can be checked on the frame
  // that ran the wait.
  screen.Frame();
  InputMouseMoveEvent(KeyCell(RowOf(kEngine)).x, KeyCell(RowOf(kEngine)).y);
  InputMouseButtonEvent(1, true);
  screen.Frame();
  InputMouseButtonEvent(1, false);
  ASSERT_TRUE(screen.Frame());
  EXPECT_FALSE(screen.lastFramePresented()) << "the frame with the wait is not shown";
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(user_->keys.engine, 'K');
  // Preset 0 marks the player's own set. Reopening the screen finds no preset file 0, so the title
  // is empty and the saved bindings, including the fixed gun23, stay as they are.
  EXPECT_EQ(user_->options.preset, 0);
  EXPECT_EQ(screen.presetTitle(), "Own key set");
  EXPECT_FALSE(Click(screen, kOk));

  TOptionsScreen again = Open();
  EXPECT_EQ(again.presetTitle(), "") << "no preset file 0";
  EXPECT_EQ(user_->keys.engine, 'K');
  EXPECT_EQ(user_->keys.gun23, 1);
}

TEST_F(OptionsScreenTest, AKeyBoundTwiceMovesOrIsRefused) {
  TOptionsScreen screen = Open();
  // X belongs to nothing in preset 1 but Z is the 7.62 mm gun's: taking it
  // for the engine hands the engine's old key to the gun.
  screen.waitForInput = [](int) { return 90; };
  ASSERT_TRUE(Click(screen, KeyCell(RowOf(kEngine))));
  EXPECT_EQ(user_->keys.engine, 90);
  // The engine's old code 69 from mouse1.ini passes to gun762, the binding that held the code now
  // given to the engine.
  EXPECT_EQ(user_->keys.gun762, 69);
  // The left mouse button is fixed on the 23 mm guns: it cannot be taken.
  screen.waitForInput = [](int) { return 1; };
  ASSERT_TRUE(Click(screen, KeyCell(RowOf(kEngine))));
  EXPECT_EQ(user_->keys.engine, 90);
  EXPECT_EQ(user_->keys.gun23, 1);
  // A wait that ends without input (window closed) changes nothing.
  screen.waitForInput = [](int) { return 0; };
  ASSERT_TRUE(Click(screen, KeyCell(RowOf(kEngine))));
  EXPECT_EQ(user_->keys.engine, 90);
}

TEST_F(OptionsScreenTest, PresetArrowsWrapPerControlMode) {
  struct Case {
    TPoint2 mode;
    uint8_t start;
    TPoint2 arrow;
    uint8_t expected;
  };
  // Left of preset 1 wraps to the last file of the mode: 2 for key-only and 3 for key-and-mouse.
  // Right of the last wraps to 1. The joystick mode has one file, so right of 2 goes to 1, and
  // left of the own set 0 goes to the last.
  const Case cases[] = {{kKeyOnly, 1, kPresetLeft, 2},   {kKeyMouse, 1, kPresetLeft, 3},
                        {kKeyMouse, 3, kPresetRight, 1}, {kKeyOnly, 2, kPresetRight, 1},
                        {kJoystick, 2, kPresetRight, 1}, {kKeyMouse, 0, kPresetLeft, 3}};
  for (const Case& c : cases) {
    TOptionsScreen screen = Open();
    ASSERT_TRUE(Click(screen, c.mode));
    EXPECT_EQ(user_->options.preset, 1) << "a mode starts at its first preset";
    user_->options.preset = c.start;
    ASSERT_TRUE(Click(screen, c.arrow));
    EXPECT_EQ(user_->options.preset, c.expected) << int(c.start);
  }
}

// In the joystick scheme a button code is named "Button n" and kCodeJoyAxisFirst plus the axis
// index is named as an axis, so 102 is "Axis Y". Key names are only used in scheme 0.
TEST_F(OptionsScreenTest, JoystickSchemeBindsPadInputsAndNamesThem) {
  TOptionsScreen screen = Open();
  ASSERT_TRUE(Click(screen, kJoystick));
  EXPECT_EQ(user_->options.controlMode, 2);
  EXPECT_EQ(screen.presetTitle(), "Pad one");
  EXPECT_EQ(user_->keys.engine, 3);
  int modeAsked = -1;
  screen.waitForInput = [&](int mode) {
    modeAsked = mode;
    return kCodeJoyAxisFirst + 1;
  };
  ASSERT_TRUE(Click(screen, KeyCell(RowOf(kUp))));
  EXPECT_EQ(modeAsked, 2);
  EXPECT_EQ(user_->keys.up, 102);
  std::array<std::string, kKeyNameCount> names{};
  names[1] = "Left button";
  EXPECT_EQ(BindingName(1, 2, names), "Button 1");
  EXPECT_EQ(BindingName(102, 2, names), "Axis Y");
  EXPECT_EQ(BindingName(65, 2, names), "-") << "keys are not read in the joystick scheme";
  EXPECT_EQ(BindingName(1, 0, names), "Left button");
}

TEST(OptionsRulesTest, RefreshStepsFollowTheDisplaysOrder) {
  const std::vector<TGraphicsMode> modes = {
      {1024, 768, 32, 60}, {800, 600, 32, 70}, {1024, 768, 16, 72}, {1024, 768, 32, 75}, {1024, 768, 32, 85}};
  struct Case {
    bool up;
    int rate, expected;
  };
  // Only 1024x768 modes of the requested depth count. A rate that is not in the list, such as 80,
  // steps down to the next lower one, 75. Up from 0 gives the lowest rate, and the top rate stays
  // where it is. The 16-bit 72 Hz mode is skipped at 32 bits, so up from 72 gives 75.
  const Case cases[] = {{false, 85, 75}, {false, 75, 60}, {false, 60, 60}, {false, 80, 75}, {false, 70, 60},
                        {true, 60, 75},  {true, 72, 75},  {true, 85, 85},  {true, 0, 60}};
  for (const Case& c : cases) {
    const int got = c.up ? RefreshRateUp(modes, 32, c.rate) : RefreshRateDown(modes, 32, c.rate);
    EXPECT_EQ(got, c.expected) << (c.up ? "up from " : "down from ") << c.rate;
  }
  EXPECT_EQ(RefreshRateUp(modes, 16, 60), 72);
  EXPECT_EQ(RefreshRateDown(modes, 16, 72), 72) << "a single mode has no previous one";
}

TEST(OptionsRulesTest, SliderVolumes) {
  // The knob's x maps to a volume: x 135 is 0, x 205 is 50, and points beyond either end clamp to
  // 0 or 100.
  EXPECT_EQ(SliderVolume(205), 50);
  EXPECT_EQ(SliderVolume(135), 0);
  EXPECT_EQ(SliderVolume(275), 99);
  EXPECT_EQ(SliderVolume(10), 0);
  EXPECT_EQ(SliderVolume(900), 100);
}

TEST(OptionsRulesTest, HelpAreasLaterMatchesWin) {
  struct Case {
    int x, y, text;
  };
  // Where help areas overlap, the one checked later wins. (10, 10) lies in no area and gives 0.
  const Case cases[] = {{700, 300, 19}, {100, 130, 11}, {100, 200, 12}, {100, 420, 14}, {100, 480, 15},
                        {100, 270, 13}, {100, 310, 70}, {400, 140, 18}, {400, 300, 72}, {400, 350, 77},
                        {400, 380, 77}, {400, 430, 72}, {10, 10, 0}};
  for (const Case& c : cases) {
    ResetInput();
    InputMouseMoveEvent(c.x, c.y);
    // The moved pointer only reaches the mouse state that OptionsHelpNumber reads after this
    // update.
    UpdateMouseState();
    EXPECT_EQ(OptionsHelpNumber(), c.text) << c.x << "," << c.y;
  }
  ResetInput();
  ResetMouseState();
}

// The joystick wait takes only pad input: a button, or an axis pushed to
// its end after it was seen near the centre. A plain joystick, so that its
// buttons and axes count as they come, with no pad mapping in between.
TEST(JoystickBindingTest, ButtonsAndAxesFromTheCentre) {
  ASSERT_EQ(JoystickCount(), 0);
  // A virtual joystick with 6 axes, 16 buttons and one hat. It is the only one attached, so it
  // gets index 0 on the next line's check.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 16, 1);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_EQ(JoystickCount(), 1);  // the input layer opens the pad
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(pad, nullptr);

  // rested records, per axis, whether the wait has seen that axis near the centre. Axis 2 is
  // already at its end when first polled, so it counts for nothing yet.
  std::array<bool, kJoyAxisCount> rested{};
  SDL_JoystickSetVirtualAxis(pad, 2, SDL_JOYSTICK_AXIS_MAX);  // held at the end before the wait
  EXPECT_EQ(PollJoystickBinding(rested), 0);
  SDL_JoystickSetVirtualButton(pad, 4, SDL_PRESSED);
  // Button index 4 is reported as 5, since button codes count from 1.
  EXPECT_EQ(PollJoystickBinding(rested), 5);
  SDL_JoystickSetVirtualButton(pad, 4, SDL_RELEASED);
  SDL_JoystickSetVirtualAxis(pad, 1, SDL_JOYSTICK_AXIS_MIN);
  // Axis 1 has not been seen away from the centre before, so pushing it to its end counts at once
  // as kCodeJoyAxisFirst + 1.
  EXPECT_EQ(PollJoystickBinding(rested), 102);
  SDL_JoystickSetVirtualAxis(pad, 1, 0);
  SDL_JoystickSetVirtualAxis(pad, 2, 0);
  // With both axes centred they are marked as rested, and the poll finds nothing.
  EXPECT_EQ(PollJoystickBinding(rested), 0);
  SDL_JoystickSetVirtualAxis(pad, 2, SDL_JOYSTICK_AXIS_MAX);
  EXPECT_EQ(PollJoystickBinding(rested), 103) << "back from the centre it counts";
  SDL_JoystickDetachVirtual(index);
}

}  // namespace

// "key-joy.png" is a picture of our own: a data set without it opens the
// options all the same and the joystick mode is chosen without its picture.
TEST_F(OptionsScreenTest, ADataSetWithoutTheJoystickPictureStillOpens) {
  // Every options picture except key-joy.png is written as a 2x2 grey image.
  const char* pictures[] = {"options.png", "16.png",        "24.png",       "32.png",   "slider.png", "plus.png",
                            "minus.png",   "key-mouse.png", "key-only.png", "off.png",  "ok.png",     "arrowR.png",
                            "arrowL.png",  "cancel.png",    "default.png",  "check.png"};
  TPixmap pixel(2, 2);
  pixel.pixels.assign(pixel.pixels.size(), 0xFF808080u);
  for (const char* name : pictures)
    ASSERT_TRUE(SavePixmapPng(pixel, (scratch_ / "data/ui/options" / name).string(), 1)) << name;
  const TOptionsImages images = LoadOptionsImages();
  EXPECT_TRUE(images.keyMouse);
  // The missing joystick picture leaves keyJoystick empty while the other pictures load.
  EXPECT_FALSE(images.keyJoystick);
  TOptionsScreen screen(*user_, &images);
  screen.listModes = [this] { return modes_; };
  Click(screen, kJoystick);
  EXPECT_EQ(user_->options.controlMode, 2);
}

// A profile's volume above 100 puts the knob at the slider's right end, not
// beyond it.
TEST_F(OptionsScreenTest, KnobsOfVolumesAbove100StayOnTheirSliders) {
  // The knob is drawn in a single colour so that its pixels can be told apart from the cleared
  // black buffer.
  TPixmap knob(4, 4);
  knob.pixels.assign(knob.pixels.size(), 0xFF20C0E0u);
  TOptionsImages images;
  images.slider = LoadImage(knob, 0);
  user_->options.musicVolume = 255;
  user_->options.soundVolume = 200;
  SDL_FillRect(BackBufferSurface(), nullptr, 0xFF000000u);
  TOptionsScreen screen(*user_, &images);
  screen.listModes = [this] { return modes_; };
  screen.Frame();
  auto pixel = [](int x, int y) { return ReadPixel(*GrabPixmap(x, y, 1, 1), 0, 0); };
  // The slider starts at x 134 and is 142 pixels wide, so a volume of 100 or more puts the knob at
  // its right end. The unclamped place for 255 would be 134 + 362 + 1, and the check below shows
  // nothing is drawn there.
  EXPECT_EQ(pixel(134 + 142 + 1, 442), 0xFF20C0E0u);  // music, at the end of its slider
  EXPECT_EQ(pixel(134 + 142 + 1, 512), 0xFF20C0E0u);  // sound
  EXPECT_NE(pixel(134 + 255 * 142 / 100 + 1, 442), 0xFF20C0E0u);
}
