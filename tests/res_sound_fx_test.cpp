// Sound effects by name: configuration variants and fallbacks, the distance
// and sound-off rules, keep-alive requests, the 24 slots, and the built
// configuration files of the data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/log.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/harness.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res_audio_fixtures.h"

using namespace audio_fixtures;

namespace {

// Sample value of the constant test sounds; expected outputs are fractions of it.
constexpr int16_t kLevel = 16000;

// The mix is stereo and interleaved, two samples per frame, so element 0 is the left and element 1
// the right of the first frame.
std::vector<int16_t> Mix(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  MixAudio(out.data(), frames);
  return out;
}

class SoundFxTest : public ::testing::Test {
 protected:
  // Starts with no audio device, empty slots, fake time and no user options; the global fallback
  // is saved and cleared so a missing file stays missing, and archives and the loose folder are
  // emptied so only the test archive supplies sounds, while the log goes to the scratch folder for
  // Log() to read.
  void SetUp() override {
    StopAudio();
    ResetMixer();
    TSoundFx::Reset();
    UseFakeClock(true);
    SetCurrentUserOptions(nullptr);
    savedFallback_ = fallbackSound;
    fallbackSound.reset();
    RegisterPakStreams();
    UnmountAll();
    savedLoose_ = LooseDataFolder();
    SetLooseDataFolder("");
    OpenLog((folder_.path() / "vx4.log").string());
  }
  // Undoes SetUp and puts back the saved fallback and loose folder, which are globals that outlive
  // the test.
  void TearDown() override {
    CloseLog();
    TSoundFx::Reset();
    ResetMixer();
    UnmountAll();
    SetLooseDataFolder(savedLoose_);
    fallbackSound = savedFallback_;
    SetCurrentUserOptions(nullptr);
    UseFakeClock(false);
  }

  // Mounts an archive holding the given files under sounds\.
  void MountSounds(const std::vector<std::pair<std::string, Bytes>>& files) {
    std::vector<TPakSource> sources;
    for (const auto& [name, bytes] : files) sources.push_back({name, bytes, false});
    std::string error;
    ASSERT_TRUE(WritePak("test.pak", sources, true, PakKey(), error)) << error;
    ASSERT_TRUE(MountPak("test.pak", PakKey()));
  }

  // A looping constant sound named NAME, configured from memory.
  void ConfigureLoop(const std::string& name) {
    // Configuration fields as the tests use them: name, path with # for the variant number, first
    // and last variant, flags; one variant with flags 1 makes the sound loop.
    MountSounds({{"sounds\\" + name + ".wav", ConstantWav(kLevel, 1000)}});
    TSoundFx::LoadConfigText(name + "|sounds\\" + name + ".wav|1|1|1\n", true);
  }

  std::string Log() { return ReadText(folder_.path() / "vx4.log"); }

  ScratchFolder folder_;
  SoundPtr savedFallback_;
  std::string savedLoose_;
};

TEST_F(SoundFxTest, VariantsLoadFromTheArchivesAndPlayAtRandomInAnyCase) {
  MountSounds({{"sounds\\shot1.wav", ConstantWav(1000, 100)},
               {"sounds\\shot2.wav", ConstantWav(2000, 100)},
               {"sounds\\shot3.wav", ConstantWav(3000, 100)}});
  { std::ofstream("game.cfg") << "SHOT|sounds\\shot#.wav|1|3|0\r\nclick|sounds/shot2.wav|0|0|1\r\n"; }
  ResourcePrefix = "progress::pak::";
  TSoundFx::LoadConfig("game.cfg", true);
  ASSERT_EQ(TSoundFx::Entries().size(), 2u);
  EXPECT_EQ(TSoundFx::Entries()[0].name, "SHOT");
  EXPECT_EQ(TSoundFx::Entries()[0].sounds.size(), 3u);
  EXPECT_EQ(TSoundFx::Entries()[1].name, "CLICK");
  EXPECT_TRUE(TSoundFx::Entries()[1].sounds[0]->loop);

  std::set<int> heard;
  // Names match in any case; each play's first mixed sample tells which variant was picked, and
  // the slot is stopped so the next play is heard alone; 40 tries make all three variants
  // expected.
  for (int i = 0; i < 40; ++i) {
    int slot = TSoundFx::Play(i % 2 ? "shot" : "Shot", 100, 512);
    ASSERT_GE(slot, 0);
    heard.insert(Mix(1)[0]);
    TSoundFx::StopChannel(slot);
  }
  EXPECT_EQ(heard, (std::set<int>{1000, 2000, 3000}));
}

TEST_F(SoundFxTest, MissingFilesFallBackOrAreLoggedAndMalformedLinesSkipped) {
  MountSounds({{"sounds\\hit2.wav", ConstantWav(500, 10)}});
  // Kept: HIT and GONE. Skipped: too few fields, a non-numeric bound, a first variant above the
  // last, and 300 variants.
  const std::string config =
      "HIT|sounds\\hit#.wav|1|2|0\n"  // hit1 missing
      "GONE|sounds\\gone.wav|1|1|0\n"
      "too|few|1\n"
      "NAN|sounds\\a.wav|one|2|0\n"
      "BACKWARDS|sounds\\a.wav|3|1|0\n"
      "HUGE|sounds\\a.wav|0|300|0\n"
      "\n";
  TSoundFx::LoadConfigText(config, true);
  ASSERT_EQ(TSoundFx::Entries().size(), 2u);
  // A missing variant leaves a null entry beside the ones that loaded.
  EXPECT_FALSE(TSoundFx::Entries()[0].sounds[0]);
  EXPECT_TRUE(TSoundFx::Entries()[0].sounds[1]);
  // An entry whose file is missing still takes a slot, 0 here, while an unknown name gets -1.
  EXPECT_EQ(TSoundFx::Play("GONE", 100, 512), 0);
  EXPECT_EQ(TSoundFx::Play("NOTHING", 100, 512), -1);
  // Twenty random picks all but ensure the missing first variant is tried and logged under index
  // 0.
  for (int i = 0; i < 20; ++i) TSoundFx::Play("HIT", 100, 512);
  const std::string log = Log();
  EXPECT_NE(log.find("not found sound: GONE\r\n"), std::string::npos);
  EXPECT_NE(log.find("not found sound: HIT[0]"), std::string::npos);
  EXPECT_NE(log.find("can't find sound: NOTHING"), std::string::npos);
  EXPECT_NE(log.find("too|few|1"), std::string::npos);
  EXPECT_NE(log.find("HUGE|"), std::string::npos);

  // With a fallback sound every missing file plays that instead.
  fallbackSound = std::make_shared<TSound>();
  fallbackSound->samples.assign(200, 42);
  TSoundFx::LoadConfigText(config, true);
  EXPECT_EQ(TSoundFx::Entries()[1].sounds[0], fallbackSound);
  int slot = TSoundFx::Play("gone", 100, 512);
  EXPECT_GT(slot, 0);
  EXPECT_EQ(Mix(1)[0], 42);
}

TEST_F(SoundFxTest, DistanceSetsVolumeAndPanAndFarSourcesAreSilent) {
  ConfigureLoop("ENGINE");
  struct Case {
    float pan;
    int volume;
    int left, right;  // -1: not played
  } cases[] = {
      {512, 100, kLevel, kLevel},
      {1024, 100, kLevel / 4, kLevel / 2},  // half volume, panned 0.5 right
      {0, 100, kLevel / 2, kLevel / 4},
      {512, 50, kLevel / 2, kLevel / 2},
      {1600, 100, -1, -1},
      {-512, 100, -1, -1},
      {1535, 100, 0, 16},
  };
  for (const Case& c : cases) {
    TSoundFx::StopAll();
    int slot = TSoundFx::Play("ENGINE", c.volume, c.pan);
    std::vector<int16_t> out = Mix(1);
    // A source out of range takes no slot and adds nothing to the mix.
    if (c.left < 0) {
      EXPECT_EQ(slot, -1) << c.pan;
      EXPECT_EQ(out[0], 0) << c.pan;
      continue;
    }
    EXPECT_GE(slot, 0) << c.pan;
    EXPECT_NEAR(out[0], c.left, 1) << c.pan;
    EXPECT_NEAR(out[1], c.right, 1) << c.pan;
  }
}

TEST_F(SoundFxTest, SoundOffPlaysNothing) {
  ConfigureLoop("CLICK");
  TUserOptions options;
  options.soundOff = 1;
  SetCurrentUserOptions(&options);
  // The options are read through the pointer at each play, so clearing soundOff afterwards takes
  // effect without setting them again.
  EXPECT_EQ(TSoundFx::Play("CLICK", 100, 512), -1);
  EXPECT_EQ(Mix(1)[0], 0);
  options.soundOff = 0;
  EXPECT_GE(TSoundFx::Play("CLICK", 100, 512), 0);
}

TEST_F(SoundFxTest, RepeatedRequestsKeepOneChannelUntilEnoughStops) {
  ConfigureLoop("ENGINE_LOOP");
  // The last argument marks a keep-alive request: repeats under the same name in any case return
  // the same slot and, with an Update each step, keep the same channel instead of restarting it.
  const int slot = TSoundFx::Play("ENGINE_LOOP", 100, 512, 1, -1, 0, true);
  ASSERT_GE(slot, 0);
  const TChannelHandle channel = TSoundFx::Slot(slot).channel;
  for (int step = 0; step < 5; ++step) {
    EXPECT_EQ(TSoundFx::Play("engine_loop", 100, 512, 1, -1, 0, true), slot);
    EXPECT_EQ(TSoundFx::Play("ENGINE_LOOP", 100, 512, 1, -1, 0, true), slot);
    TSoundFx::Update();
  }
  EXPECT_EQ(TSoundFx::Slot(slot).channel, channel);

  // The loudest request of a step sets volume and pan at the next update.
  TSoundFx::Play("ENGINE_LOOP", 100, 1024, 1, -1, 0, true);
  TSoundFx::Play("ENGINE_LOOP", 100, 768, 1, -1, 0, true);
  TSoundFx::Update();
  std::vector<int16_t> out = Mix(1);
  EXPECT_NEAR(out[0], kLevel * 0.75 * 0.75, 2);
  EXPECT_NEAR(out[1], kLevel * 0.75, 2);

  // Two requests and one stop: it plays on.
  TSoundFx::Play("ENGINE_LOOP", 100, 512, 1, -1, 0, true);
  TSoundFx::Play("ENGINE_LOOP", 100, 512, 1, -1, 0, true);
  TSoundFx::Stop("ENGINE_LOOP");
  TSoundFx::Update();
  EXPECT_TRUE(ChannelPlaying(channel));

  // Two requests and two stops: it ends.
  TSoundFx::Play("ENGINE_LOOP", 100, 512, 1, -1, 0, true);
  TSoundFx::Play("ENGINE_LOOP", 100, 512, 1, -1, 0, true);
  TSoundFx::Stop("ENGINE_LOOP");
  TSoundFx::Stop("ENGINE_LOOP");
  TSoundFx::Update();
  EXPECT_FALSE(ChannelPlaying(channel));
  EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(SoundFxTest, ALoopStoppedAndStartedAgainCanBeStoppedAgain) {
  ConfigureLoop("TANK_MOVE");
  auto stopInOneStep = [] {
    TSoundFx::Play("TANK_MOVE", 100, 512, 1, -1, 0, true);
    TSoundFx::Stop("TANK_MOVE");
    TSoundFx::Update();
  };
  const int first = TSoundFx::Play("TANK_MOVE", 100, 512, 1, -1, 0, true);
  stopInOneStep();
  ASSERT_FALSE(ChannelPlaying(TSoundFx::Slot(first).channel));

  // The restart takes another slot; the old one keeps the name.
  const int second = TSoundFx::Play("TANK_MOVE", 100, 512, 1, -1, 0, true);
  ASSERT_NE(second, first);
  ASSERT_TRUE(ChannelPlaying(TSoundFx::Slot(second).channel));
  stopInOneStep();
  EXPECT_FALSE(ChannelPlaying(TSoundFx::Slot(second).channel));
  EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(SoundFxTest, PausedChannelsAreNotFreeAndResumeAfterOtherSounds) {
  ConfigureLoop("LOOP");
  std::set<int> slots;
  // Twenty loops leave 4 of the 24 slots free.
  for (int i = 0; i < 20; ++i) slots.insert(TSoundFx::Play("LOOP", 100, 512));
  ASSERT_EQ(slots.size(), 20u);
  TSoundFx::PauseAll();
  // A click of a message box while everything is paused: four slots are free.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(slots.count(TSoundFx::Play("LOOP", 100, 512)), 0u);
  EXPECT_EQ(TSoundFx::Play("LOOP", 100, 512), -1);
  TSoundFx::ResumeAll();
  for (int slot : slots) EXPECT_TRUE(ChannelPlaying(TSoundFx::Slot(slot).channel)) << slot;
}

TEST_F(SoundFxTest, SlotsRunOutAndReservedSlotsAreNeverTaken) {
  ConfigureLoop("LOOP");
  std::set<int> slots;
  // The sixth argument reserves the slot; the first 12 plays reserve theirs, and after 24 every
  // slot is taken.
  for (int i = 0; i < 24; ++i) slots.insert(TSoundFx::Play("LOOP", 100, 512, 1, -1, i < 12 ? 1 : 0));
  EXPECT_EQ(slots.size(), 24u);
  EXPECT_EQ(TSoundFx::Play("LOOP", 100, 512), -1);

  // A stopped ordinary slot is free again; a stopped reserved one is not.
  const int reserved = TSoundFx::Play("LOOP", 100, 512, 1, 3, 1);
  EXPECT_EQ(reserved, 3);
  TSoundFx::StopChannel(3);
  // Stopping reserved slot 3 frees nothing for an unnamed play, while stopping ordinary slot 20
  // makes it the one handed out.
  EXPECT_EQ(TSoundFx::Play("LOOP", 100, 512), -1);
  TSoundFx::StopChannel(20);
  EXPECT_EQ(TSoundFx::Play("LOOP", 100, 512), 20);
  // Slot numbers outside 0 to 23 are ignored by StopChannel and refused by Play.
  TSoundFx::StopChannel(-1);
  TSoundFx::StopChannel(99);
  EXPECT_EQ(TSoundFx::Play("LOOP", 100, 512, 1, 24), -1);
}

TEST_F(SoundFxTest, PauseResumeStopAllAndANewConfigurationFreesTheLowSlots) {
  ConfigureLoop("LOOP");
  const int low = TSoundFx::Play("LOOP", 100, 512, 1, 2);
  const int high = TSoundFx::Play("LOOP", 100, 512, 1, 20);
  TSoundFx::PauseAll();
  EXPECT_EQ(TSoundFx::Slot(low).paused, 1);
  EXPECT_EQ(Mix(1)[0], 0);
  TSoundFx::ResumeAll();
  EXPECT_EQ(TSoundFx::Slot(low).paused, 0);
  // Both loops play at full level, so the mix is their sum, 32000.
  EXPECT_EQ(Mix(1)[0], 2 * kLevel);

  // Loading with false frees low slot 2 but leaves slot 20 playing, and keeps the entries already
  // loaded.
  TSoundFx::LoadConfigText("", false);
  EXPECT_FALSE(TSoundFx::Slot(low).used);
  EXPECT_TRUE(ChannelPlaying(TSoundFx::Slot(high).channel));
  EXPECT_EQ(TSoundFx::Entries().size(), 1u);  // added to, not cleared

  TSoundFx::StopAll();
  // StopAll clears the channel but leaves the slot marked as used.
  EXPECT_EQ(TSoundFx::Slot(high).channel, 0);
  EXPECT_TRUE(TSoundFx::Slot(high).used);
  EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(SoundFxTest, WithoutDeviceAShortSoundEndsByTheClock) {
  MountSounds({{"sounds\\click.wav", ConstantWav(kLevel, 4410)}});  // 0.1 s
  TSoundFx::LoadConfigText("CLICK|sounds\\click.wav|1|1|0", true);
  // No device was opened in SetUp, so the end of this 4410-frame sound is found by the clock at an
  // Update after its length has passed.
  TSoundFx::Update();
  const int slot = TSoundFx::Play("CLICK", 100, 512);
  AdvanceClock(150);
  TSoundFx::Update();
  EXPECT_FALSE(ChannelPlaying(TSoundFx::Slot(slot).channel));
}

// The configurations the data build writes: every event the program plays
// must be defined and load real files, never the fallback.
TEST(SoundData, BuiltConfigurationsDefineEveryEvent) {
  const std::string pak = std::string(VX4_RUN_DIR) + "/data.pak";
  // Needs the built data set; without it the test is skipped, not failed.
  if (!std::filesystem::exists(pak)) GTEST_SKIP() << "data set not built";
  RegisterPakStreams();
  UnmountAll();
  const std::string savedLoose = LooseDataFolder();
  SetLooseDataFolder("");
  ASSERT_TRUE(MountPak(pak, PakKey()));
  ResourcePrefix = "progress::pak::";
  struct Case {
    const char* file;
    std::vector<std::string> events;
  } cases[] = {
      {"data\\snd_mainmenu.cfg", {"BUTTON_CLICK", "CHANGE_SCREEN", "SELECT", "ERROR", "LOGO_SOUND"}},
      {"data\\game.cfg",
       {"BUTTON_CLICK", "LOW_FUEL_WARNING", "ENGINE_START",     "ENGINE_LOOP",   "ENGINE_END",      "ENGINE_IN_FIRE",
        "PLANE_PIKE",   "BOMBS_FLY",        "GUN_23_FIRE",      "GUN_762_FIRE",  "RECON_START",     "RECON_SHOOT",
        "BULLET_HIT",   "BULLET_MISS",      "BOMB_GROUND_HIT",  "BOMB_TANK_HIT", "SOLDER_HIT",      "FLAK_HIT_PLANE",
        "FLAK_HIT_SKY", "DAMAGED",          "AIR_SELF_DEFENCE", "TANK_ATTACK",   "FLAK_ATTACK",     "WBL_ATTACK",
        "SOLDER_FIRE",  "NO_MORE_ADD",      "FUEL_ADD",         "FUEL_REM",      "FULL_FUEL",       "LOAD_23",
        "REMOVE_23",    "LOAD_762",         "REMOVE_762",       "LOAD_BOMBS",    "CANT_FLY_WARNING"}},
      {"data/upgrade.cfg",
       {"BUTTON_CLICK", "ERROR_LOAD", "BULLET_MISS", "GUN_23_FIRE", "GUN_762_FIRE", "RECON_START", "RECON_SHOOT",
        "BULLET_HIT", "BOMB_TANK_HIT", "FULL_FUEL", "REMOVE_23", "LOAD_BOMBS"}},
  };
  // Loaded only to tell a real file from the fallback in the checks below.
  fallbackSound = LoadSound(ResourcePrefix + "sounds\\no_sound.wav", false);
  EXPECT_TRUE(fallbackSound);
  for (const Case& c : cases) {
    // Archive names are found with either slash, as the upgrade configuration's path shows.
    ASSERT_TRUE(PakFileExists(c.file)) << c.file;
    TSoundFx::LoadConfig(ResourcePrefix + c.file, true);
    for (const std::string& event : c.events) {
      const TSoundEntry* found = nullptr;
      for (const TSoundEntry& entry : TSoundFx::Entries())
        if (entry.name == event) found = &entry;
      ASSERT_TRUE(found) << event << " in " << c.file;
      for (const SoundPtr& sound : found->sounds) {
        ASSERT_TRUE(sound) << event;
        EXPECT_NE(sound, fallbackSound) << event << " is missing its file";
        EXPECT_GT(sound->Frames(), 0) << event;
      }
      if (event == "ENGINE_LOOP" || event == "ENGINE_IN_FIRE") {
        // Flag bit 1 is the loop bit, which these two events need.
        EXPECT_EQ(found->flags & 1, 1) << event;
      }
    }
  }
  // This test has no fixture, so it restores the globals it changed itself.
  TSoundFx::Reset();
  fallbackSound.reset();
  UnmountAll();
  SetLooseDataFolder(savedLoose);
}

}  // namespace
