// The music playlist: reading the list, rotation, the end-of-track check,
// missing files, the volume option, music off, and the banner's path.
#include <gtest/gtest.h>

#include "base/log.h"
#include "base/user_options.h"
#include "gfx/harness.h"
#include "gfx/timing.h"
#include "res/audio.h"
#include "res/music.h"
#include "res_audio_fixtures.h"

using namespace audio_fixtures;

namespace {

// Members are built in declaration order, so folder_ moves into the scratch folder before player_
// exists, and player_ is destroyed before the folder is removed and the old working directory
// restored.
class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears any device or channels left by an earlier test; with the fake clock, AdvanceClock
    // drives the silent mixer, and null options start every test without a user's settings.
    StopAudio();
    ResetMixer();
    UseFakeClock(true);
    SetCurrentUserOptions(nullptr);
    // The log sits in the scratch folder so tests can read back the lines the player writes.
    OpenLog((folder_.path() / "vx4.log").string());
    // Short tracks: a 0.3 s tone and a 0.6 s tone.
    WriteFile(folder_.path() / "music" / "a.ogg", MakeOggTone(0.3, 44100, 440, 0.5));
    // The 0.3 s track ends inside the 400 ms advance of the end-of-track test, while the 0.6 s
    // track outlasts a Peak sample.
    WriteFile(folder_.path() / "music" / "b.ogg", MakeOggTone(0.6, 44100, 330, 0.5));
  }
  void TearDown() override {
    // Stop runs while the log is still open and before the mixer is reset; options go back to null
    // because one test points them at a local that dies with it.
    player_.Stop();
    CloseLog();
    ResetMixer();
    SetCurrentUserOptions(nullptr);
    UseFakeClock(false);
  }

  void Playlist(const std::string& text) {
    // The playlist lands in the scratch folder, the current directory; Clear comes first because
    // Load appends to the track list.
    std::ofstream("music.pls", std::ios::binary) << text;
    player_.Clear();
    player_.Load("music.pls");
  }

  // The peak of the next 0.1 s of output.
  int Peak() {
    // 4410 frames at 44.1 kHz is 0.1 s; MusicFeed decodes ahead first, because the mixer only
    // copies what the feeder has already decoded.
    std::vector<int16_t> out(4410 * 2);
    MusicFeed();
    MixAudio(out.data(), 4410);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }

  ScratchFolder folder_;
  TMusicPlayer player_;
};

TEST_F(MusicTest, PlaylistLinesSplitAtTheFirstColon) {
  // Splits each line at its first colon into file and title; a line with no colon becomes a title
  // with an empty file, and the blank CRLF line is dropped, leaving three tracks.
  Playlist("a.ogg:March: the first\r\n\r\nno colon here\nb.ogg:\n");
  ASSERT_EQ(player_.tracks.size(), 3u);
  EXPECT_EQ(player_.tracks[0].file, "a.ogg");
  EXPECT_EQ(player_.tracks[0].title, "March: the first");
  EXPECT_EQ(player_.tracks[1].file, "");
  EXPECT_EQ(player_.tracks[1].title, "no colon here");
  EXPECT_EQ(player_.tracks[2].file, "b.ogg");
  EXPECT_EQ(player_.tracks[2].title, "");
  // A missing playlist file leaves the existing tracks alone.
  player_.Load("missing.pls");  // appends nothing
  EXPECT_EQ(player_.tracks.size(), 3u);
}

TEST_F(MusicTest, PlayNextRotatesAndSkipsAMissingFileWithALogLine) {
  Playlist("a.ogg:A\nc.ogg:C\nb.ogg:B\n");
  player_.PlayNext();
  EXPECT_EQ(player_.current.title, "A");
  EXPECT_NE(player_.channel, 0);
  EXPECT_EQ(MusicStatus(), 1);
  // PlayNext takes the front track and moves it to the back, so with A, C, B the fourth call
  // returns to A.
  EXPECT_EQ(player_.tracks.back().title, "A");

  player_.PlayNext();
  EXPECT_EQ(player_.current.title, "C");
  // c.ogg does not exist: C still becomes current, but no channel opens, A was stopped first, and
  // a log line names the file.
  EXPECT_EQ(player_.channel, 0);
  EXPECT_EQ(MusicStatus(), 0);  // the previous track was stopped
  EXPECT_NE(ReadText(folder_.path() / "vx4.log").find("Music file not found:c.ogg"), std::string::npos);

  // The next update finds nothing playing and moves on.
  AdvanceClock(501);
  // 501 ms is past the half-second check interval, so this Update finds nothing playing and moves
  // on to B.
  player_.Update();
  EXPECT_EQ(player_.current.title, "B");
  EXPECT_EQ(MusicStatus(), 1);
  player_.PlayNext();
  EXPECT_EQ(player_.current.title, "A");

  TMusicPlayer empty;
  // An empty track list must leave PlayNext and Update harmless, with hasCurrent false.
  empty.PlayNext();  // nothing to play, nothing breaks
  empty.Update();
  EXPECT_FALSE(empty.hasCurrent);
}

TEST_F(MusicTest, AMissingFileIsLoggedOnceNotAtEveryCheck) {
  Playlist("c.ogg:C\nd.ogg:D\n");
  // Each advance is past the check interval, so the two missing files are tried again and again;
  // the log must still name each one only once.
  for (int i = 0; i < 20; ++i) {
    AdvanceClock(501);
    player_.Update();
  }
  const std::string log = ReadText(folder_.path() / "vx4.log");
  for (const std::string line : {"Music file not found:c.ogg", "Music file not found:d.ogg"}) {
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << line;
    // Searching again from just after the first hit proves there is no second line.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << line;
  }
}

TEST_F(MusicTest, AnEndedTrackIsFollowedAtTheNextHalfSecondCheck) {
  Playlist("a.ogg:A\nb.ogg:B\n");
  player_.PlayNext();
  // The first Update stamps lastCheck; later Updates within 500 ms of it do not look at the track.
  player_.Update();  // first check: playing
  const uint32_t check = player_.lastCheck;
  AdvanceClock(400);  // the silent clock lets the 0.3 s track end
  // The 0.3 s track has run out at 400 ms, but the interval has not elapsed, so current and
  // lastCheck stay as they were.
  player_.Update();
  EXPECT_EQ(MusicStatus(), 0);
  EXPECT_EQ(player_.current.title, "A");  // not checked yet
  EXPECT_EQ(player_.lastCheck, check);
  AdvanceClock(101);
  // With 501 ms since lastCheck, this check sees the stop and starts B; the banner shows, starting
  // off-screen at x 1024.
  player_.Update();
  EXPECT_EQ(player_.current.title, "B");
  EXPECT_EQ(MusicStatus(), 1);
  EXPECT_TRUE(player_.showBanner);
  EXPECT_EQ(player_.bannerX, 1024);
}

TEST_F(MusicTest, VolumeOptionMapsToHalfToFull) {
  Playlist("b.ogg:B\n");
  TUserOptions options;
  options.musicVolume = 100;
  SetCurrentUserOptions(&options);
  // The option maps 0..100 onto half to full volume: 100 gives the full peak near 16384 (a 0.5
  // amplitude tone), while SetVolume(0) and an option of 0 both give half of that.
  player_.PlayNext();
  const int full = Peak();
  EXPECT_NEAR(full, 16384, 1500);
  player_.SetVolume(0);
  EXPECT_NEAR(Peak(), full / 2, 300);

  options.musicVolume = 0;
  player_.PlayNext();
  EXPECT_NEAR(Peak(), full / 2, 300);

  // Music off: nothing starts, and updates leave the track alone.
  options.musicOff = 1;
  // With musicOff set, neither PlayNext nor an Update a second later may start anything.
  player_.Stop();
  AdvanceClock(1000);
  player_.PlayNext();
  player_.Update();
  EXPECT_EQ(MusicStatus(), 0);
  EXPECT_EQ(player_.channel, 0);
}

TEST_F(MusicTest, PauseAndResumeHoldTheTrack) {
  Playlist("b.ogg:B\n");
  player_.PlayNext();
  player_.Pause();
  EXPECT_EQ(MusicStatus(), 2);
  AdvanceClock(2000);
  // Status 2 is paused, which Update does not treat as ended, so even 2000 ms later no next track
  // begins and the output stays silent.
  player_.Update();  // paused is not stopped: no next track
  EXPECT_EQ(MusicStatus(), 2);
  EXPECT_EQ(Peak(), 0);
  player_.Resume();
  EXPECT_GT(Peak(), 10000);
}

TEST(MusicBanner, SlidesInHoldsAndSlidesOut) {
  struct Case {
    uint32_t ms;
    int x;
    bool shown;
  } cases[] = {
      {500, 1024, true}, {1000, 1024, true}, {1500, 814, true},  {2000, 728, true},   {3500, 728, true},
      {5000, 728, true}, {5500, 802, true},  {6000, 1024, true}, {6001, 1024, false},
  };
  // x is threaded from case to case because BannerXAt works from the previous x: off-screen at
  // 1024 up to 1000 ms, in to 728 by 2000, held until 5000, back out to 1024 by 6000, and hidden
  // from 6001.
  int x = 1024;
  for (const Case& c : cases) {
    bool show = true;
    x = TMusicPlayer::BannerXAt(c.ms, x, show);
    EXPECT_EQ(x, c.x) << c.ms;
    EXPECT_EQ(show, c.shown) << c.ms;
  }
}

TEST_F(MusicTest, BannerFollowsTheClockAfterATrackStarts) {
  Playlist("b.ogg:B\n");
  player_.PlayNext();
  const struct {
    uint32_t advance;
    int x;
    bool shown;
  } steps[] = {{1000, 1024, true}, {1000, 728, true}, {3000, 728, true}, {1000, 1024, true}, {100, 1024, false}};
  for (const auto& step : steps) {
    AdvanceClock(step.advance);
    // Stamping lastCheck with the current time each step keeps Update from the end-of-track check,
    // so only the banner moves; the elapsed times add up to 1000, 2000, 5000, 6000 and 6100 ms.
    player_.lastCheck = TimeMs();  // keeps the next-track check out of the way
    player_.Update();
    EXPECT_EQ(player_.bannerX, step.x);
    EXPECT_EQ(player_.showBanner, step.shown);
  }
}

}  // namespace
