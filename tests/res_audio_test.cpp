// The mixer (volume, pan, rate, loop, pause, stop), the silent clock when no
// device is open, decoding WAV and Ogg Vorbis, and the streamed music channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/log.h"
#include "gfx/harness.h"
#include "res/audio.h"
#include "res_audio_fixtures.h"

using namespace audio_fixtures;

namespace {

SoundPtr Constant(int16_t value, int frames, bool loop = false) {
  auto sound = std::make_shared<TSound>();
  sound->samples.assign(static_cast<size_t>(frames) * 2, value);
  sound->loop = loop;
  return sound;
}

// Left = right = 10 * frame index.
SoundPtr Ramp(int frames, bool loop = false) {
  auto sound = std::make_shared<TSound>();
  for (int i = 0; i < frames; ++i) sound->samples.insert(sound->samples.end(), 2, static_cast<int16_t>(10 * i));
  sound->loop = loop;
  return sound;
}

TChannelHandle Start(const SoundPtr& sound, float volume = 1, float pan = 0, float rate = 1) {
  TChannelHandle ch = CueSound(sound);
  ChannelSetVolume(ch, volume);
  ChannelSetPan(ch, pan);
  ChannelSetRate(ch, rate);
  ChannelResume(ch);
  return ch;
}

std::vector<int16_t> Mix(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  MixAudio(out.data(), frames);
  return out;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StopAudio();  // the tests are the only ones driving the mixer
    ResetMixer();
    UseFakeClock(true);
  }
  void TearDown() override {
    ResetMixer();
    UseFakeClock(false);
  }
};

TEST_F(MixerTest, VolumeAndPanScaleEachSide) {
  struct Case {
    float volume, pan;
    int left, right;
  } cases[] = {
      {1, 0, 16000, 16000}, {0.5f, 0, 8000, 8000},    {1, 0.5f, 8000, 16000},
      {1, -1, 16000, 0},    {0.5f, 0.5f, 4000, 8000}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ResetMixer();
    Start(Constant(16000, 100), c.volume, c.pan);
    std::vector<int16_t> out = Mix(4);
    EXPECT_EQ(out[2], c.left) << c.volume << " " << c.pan;
    EXPECT_EQ(out[3], c.right) << c.volume << " " << c.pan;
  }
}

TEST_F(MixerTest, ChannelsAddUpAndClip) {
  Start(Constant(20000, 100));
  Start(Constant(20000, 100));
  Start(Constant(-1000, 100), 1, -1);  // left only
  std::vector<int16_t> out = Mix(1);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], 32767);
  ResetMixer();
  Start(Constant(-30000, 100));
  Start(Constant(-30000, 100));
  EXPECT_EQ(Mix(1)[0], -32768);
}

TEST_F(MixerTest, RateSetsHowLongASoundLasts) {
  struct Case {
    float rate;
    int framesToEnd;
  } cases[] = {{1, 1000},
               {2, 500},
               {0.5f, 2000},
               {4, 250},
               // No rate holds a channel for ever: the slowest is 1/16.
               {0, 16000},
               {-3, 16000},
               {0.01f, 16000}};
  for (const Case& c : cases) {
    ResetMixer();
    TChannelHandle ch = Start(Constant(100, 1000), 1, 0, c.rate);
    Mix(c.framesToEnd - 1);
    EXPECT_TRUE(ChannelPlaying(ch)) << c.rate;
    Mix(1);
    EXPECT_FALSE(ChannelPlaying(ch)) << c.rate;
    EXPECT_EQ(Mix(1)[0], 0) << c.rate;
  }
}

TEST_F(MixerTest, SlowRateInterpolatesBetweenFrames) {
  Start(Ramp(100), 1, 0, 0.5f);
  std::vector<int16_t> out = Mix(5);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 5);
  EXPECT_EQ(out[4], 10);
  EXPECT_EQ(out[8], 20);
}

TEST_F(MixerTest, LoopWrapsToTheStartAndNeverEnds) {
  TChannelHandle looped = Start(Ramp(100, true));
  TChannelHandle once = Start(Ramp(100, false), 1, 1);  // right only
  std::vector<int16_t> out = Mix(250);
  EXPECT_EQ(out[2 * 99], 990);
  EXPECT_EQ(out[2 * 100], 0);  // looped wrapped, the other one ended
  EXPECT_EQ(out[2 * 100 + 1], 0);
  EXPECT_EQ(out[2 * 249], 490);
  EXPECT_TRUE(ChannelPlaying(looped));
  EXPECT_FALSE(ChannelPlaying(once));
}

TEST_F(MixerTest, PauseHoldsThePositionStopEndsAndStaleHandlesAreIgnored) {
  TChannelHandle ch = Start(Ramp(100));
  Mix(10);
  ChannelPause(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  EXPECT_EQ(Mix(50)[0], 0);
  ChannelResume(ch);
  EXPECT_EQ(Mix(1)[0], 100);  // frame 10, where it paused
  ChannelStop(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  EXPECT_EQ(Mix(1)[0], 0);

  // The freed channel is reused; the old handle must not reach the new sound.
  TChannelHandle next = Start(Constant(500, 100));
  ChannelSetVolume(ch, 0);
  ChannelStop(ch);
  EXPECT_TRUE(ChannelPlaying(next));
  EXPECT_EQ(Mix(1)[0], 500);
  EXPECT_FALSE(ChannelPlaying(0));
}

TEST_F(MixerTest, CuedSoundWaitsUntilResumed) {
  TChannelHandle ch = CueSound(Constant(700, 10));
  EXPECT_NE(ch, 0);
  EXPECT_FALSE(ChannelPlaying(ch));
  EXPECT_EQ(Mix(20)[0], 0);
  ChannelResume(ch);
  EXPECT_EQ(Mix(1)[0], 700);
  EXPECT_EQ(CueSound(nullptr), 0);
}

TEST_F(MixerTest, AllChannelsBusyRefusesAnotherSound) {
  for (int i = 0; i < kMixChannels; ++i) EXPECT_NE(Start(Constant(1, 10, true)), 0);
  EXPECT_EQ(CueSound(Constant(1, 10)), 0);
}

TEST_F(MixerTest, WithoutDeviceTheClockAdvancesChannels) {
  ASSERT_FALSE(AudioDeviceOpen());
  PumpSilentAudio();                                // starts the silent clock
  TChannelHandle once = Start(Constant(1, 44100));  // one second
  TChannelHandle looped = Start(Constant(1, 441, true));
  AdvanceClock(990);
  PumpSilentAudio();
  EXPECT_TRUE(ChannelPlaying(once));
  AdvanceClock(20);
  PumpSilentAudio();
  EXPECT_FALSE(ChannelPlaying(once));
  AdvanceClock(3600 * 1000);
  PumpSilentAudio();
  EXPECT_TRUE(ChannelPlaying(looped));
}

TEST(DecodeSound, WavOfAnyRateAndLayoutBecomesStereoAt44k) {
  std::vector<int16_t> mono(2205, 8000);  // 0.1 s at 22.05 kHz
  SoundPtr sound = DecodeSound(MakeWav(mono, 22050, 1).data(), MakeWav(mono, 22050, 1).size(), true);
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sound->loop);
  EXPECT_NEAR(sound->Frames(), 4410, 4);
  EXPECT_NEAR(sound->samples[2000], 8000, 80);  // the resampler's filter ripples a little
  EXPECT_EQ(sound->samples[2001], sound->samples[2000]);

  std::vector<int16_t> stereo = {1000, -2000, 3000, -4000};
  Bytes wav = MakeWav(stereo, 44100, 2);
  sound = DecodeSound(wav.data(), wav.size(), false);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples, stereo);
}

TEST(DecodeSound, OggVorbisDecodesToTheSameLength) {
  Bytes ogg = MakeOggTone(0.5, 22050, 440, 0.5);
  SoundPtr sound = DecodeSound(ogg.data(), ogg.size(), false);
  ASSERT_TRUE(sound);
  EXPECT_NEAR(sound->Frames(), 22050, 64);
  int peak = 0;
  for (int16_t s : sound->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak, 16384, 2000);
}

TEST(DecodeSound, DamagedOrForeignBytesGiveNull) {
  Bytes wav = MakeWav(std::vector<int16_t>(100, 5), 44100, 1);
  Bytes ogg = MakeOggTone(0.2, 44100, 440, 0.5);
  Bytes badRate = wav;
  badRate[24] = badRate[25] = badRate[26] = badRate[27] = 0;  // 0 Hz
  Bytes cutOgg(ogg.begin(), ogg.begin() + 200);
  Bytes png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  Bytes headerOnly(wav.begin(), wav.begin() + 12);
  for (const Bytes* bytes : {&badRate, &cutOgg, &png, &headerOnly})
    EXPECT_FALSE(DecodeSound(bytes->data(), bytes->size(), false));
  EXPECT_FALSE(DecodeSound(nullptr, 0, false));
}

TEST_F(MixerTest, MusicStreamsAFileToItsEnd) {
  ScratchFolder folder;
  WriteFile(folder.path() / "tone.ogg", MakeOggTone(1.0, 22050, 330, 0.5));
  EXPECT_FALSE(MusicLoadFile("missing.ogg"));
  EXPECT_EQ(MusicStatus(), 0);
  ASSERT_TRUE(MusicLoadFile("tone.ogg"));
  EXPECT_EQ(MusicStatus(), 0);  // loaded, not started
  MusicSetVolume(100);
  ASSERT_TRUE(MusicPlay());
  EXPECT_EQ(MusicStatus(), 1);

  int64_t frames = 0;
  int peak = 0;
  while (MusicStatus() == 1 && frames < 3 * 44100) {
    MusicFeed();
    std::vector<int16_t> out = Mix(1024);
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    frames += 1024;
  }
  EXPECT_EQ(MusicStatus(), 0);
  EXPECT_NEAR(frames, 44100, 1100);  // resampled from 22.05 kHz
  EXPECT_NEAR(peak, 16384, 2000);

  // Paused music is silent and keeps its place; a second play starts over.
  ASSERT_TRUE(MusicPlay());
  MusicFeed();
  Mix(4410);
  MusicPause(true);
  EXPECT_EQ(MusicStatus(), 2);
  for (int16_t s : Mix(512)) EXPECT_EQ(s, 0);
  MusicPause(false);
  MusicSetVolume(50);
  peak = 0;
  for (int16_t s : Mix(4410)) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak, 8192, 1200);
  MusicStop();
  EXPECT_EQ(MusicStatus(), 0);
}

// The mixer only copies what the feeder decoded: it never reads the disk
// itself, and a feeder that falls behind leaves a gap, not the end.
TEST_F(MixerTest, MusicIsDecodedAheadOutsideTheMixer) {
  ScratchFolder folder;
  WriteFile(folder.path() / "tone.ogg", MakeOggTone(3.0, 44100, 330, 0.5));
  ASSERT_TRUE(MusicLoadFile("tone.ogg"));
  MusicSetVolume(100);
  ASSERT_TRUE(MusicPlay());
  auto peakOf = [](const std::vector<int16_t>& out, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = 2 * from; i < 2 * to; ++i) peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    return peak;
  };
  EXPECT_EQ(peakOf(Mix(4096), 0, 4096), 0);
  EXPECT_EQ(MusicStatus(), 1);
  // One feed holds over a second of the three: then a gap until the next.
  MusicFeed();
  const std::vector<int16_t> out = Mix(80000);
  EXPECT_NEAR(peakOf(out, 0, 4096), 16384, 2000);
  EXPECT_EQ(peakOf(out, 76000, 80000), 0);
  EXPECT_EQ(MusicStatus(), 1);
  int64_t frames = 0;
  while (MusicStatus() == 1 && frames < 4 * 44100) {
    MusicFeed();
    Mix(1024);
    frames += 1024;
  }
  EXPECT_EQ(MusicStatus(), 0);
}

// Open descriptors of this process that lead to `file`.
int OpenCount(const std::filesystem::path& file) {
  int count = 0;
  const auto target = std::filesystem::weakly_canonical(file);
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(fd.path(), error) == target) ++count;
  }
  return count;
}

TEST_F(MixerTest, StoppingTheAudioClosesTheMusicFile) {
  ScratchFolder folder;
  WriteFile(folder.path() / "tone.ogg", MakeOggTone(1.0, 44100, 330, 0.5));
  ASSERT_TRUE(MusicLoadFile("tone.ogg"));
  ASSERT_TRUE(MusicPlay());
  EXPECT_EQ(OpenCount(folder.path() / "tone.ogg"), 1);
  StopAudio();
  EXPECT_EQ(OpenCount(folder.path() / "tone.ogg"), 0);
  EXPECT_EQ(MusicStatus(), 0);
}

TEST_F(MixerTest, SilentMusicEndsByTheClock) {
  ScratchFolder folder;
  WriteFile(folder.path() / "tone.ogg", MakeOggTone(1.0, 44100, 330, 0.5));
  ASSERT_TRUE(MusicLoadFile("tone.ogg"));
  ASSERT_TRUE(MusicPlay());
  PumpSilentAudio();
  AdvanceClock(900);
  PumpSilentAudio();
  EXPECT_EQ(MusicStatus(), 1);
  AdvanceClock(200);
  PumpSilentAudio();
  EXPECT_EQ(MusicStatus(), 0);
}

// A stop ends the process with status 1 after its message and log line,
// even with the music thread of an open device running: exit would
// otherwise destroy the running thread and abort.
TEST_F(MixerTest, StopWithTheDeviceOpenExitsCleanly) {
  ScratchFolder folder;
  EXPECT_EXIT(
      {
        OpenLog("vx4.log");
        if (!StartAudio() || !AudioDeviceOpen()) std::_Exit(3);  // the dummy driver opens a device
        StopProgram("stopped on purpose");
      },
      ::testing::ExitedWithCode(1), "stopped on purpose");
  EXPECT_NE(ReadText(folder.path() / "vx4.log").find("stopped on purpose"), std::string::npos);
}

}  // namespace
