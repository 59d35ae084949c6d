// The music playlist: rotates through the tracks of "data\music.pls",
// streaming each from the "music" folder, and slides a title banner in and
// out at the start of every track.
#include "res/music.h"

#include <cmath>

#include "base/log.h"
#include "base/user_options.h"
#include "gfx/stream.h"
#include "gfx/timing.h"
#include "res/audio.h"

// The player instance that the game drives through Update and the control calls below.
TMusicPlayer musicPlayer;

namespace {

// Update checks the playback state at most about twice per second.
constexpr uint32_t kCheckIntervalMs = 500;
constexpr int kBannerOutX = 1024;
constexpr int kBannerInX = 728;
// The banner slides between off-screen (x 1024) and its resting place (x 728), a travel of 296
// pixels.
constexpr int kBannerTravel = kBannerOutX - kBannerInX;

// With nobody logged in music plays at a new profile's settings.
bool MusicOff() {
  const TUserOptions* options = CurrentUserOptions();
  return options && options->musicOff;
}

int MusicVolumeOption() {
  const TUserOptions* options = CurrentUserOptions();
  return options ? options->musicVolume : 50;
}

// Maps the option range 0..100 onto 50..100. For example, 0 gives 50, 50 gives 75 and 100 gives
// 100.
int LibraryVolume(int v) { return 50 + v / 2; }

// For example, "a\b.ogg" becomes "music/a/b.ogg".
std::string MusicPath(const std::string& file) {
  std::string path = "music/" + file;
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace

// For the first second the last x is held. Over the next second the banner eases in along a square
// root, so at 250 ms it is at 1024 − 0.5 × 296 = 876. It then rests at 728 until 5 s, leaves along
// u² until 6 s, and finally clears show.
int TMusicPlayer::BannerXAt(uint32_t elapsedMs, int lastX, bool& show) {
  if (elapsedMs <= 1000) return lastX;
  const double t = elapsedMs - 1000.0;
  if (t <= 1000) return static_cast<int>(kBannerOutX - std::sqrt(t / 1000.0) * kBannerTravel);
  if (t <= 4000) return kBannerInX;
  if (t <= 5000) {
    const double u = (t - 4000.0) / 1000.0;
    return static_cast<int>(kBannerInX + u * u * kBannerTravel);
  }
  show = false;  // drawn once more where it was
  return lastX;
}

void TMusicPlayer::Load(const std::string& path) {
  StreamPtr stream = OpenStream(path);
  if (!stream) {
    WriteLog("can't open playlist: " + path);
    return;
  }
  while (!stream->Eof()) {
    const std::string line = stream->ReadLine();
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    TMusicTrack track;
    // A line without a colon gives a track with no file. PlayNext then logs it as missing instead
    // of playing it.
    if (colon == std::string::npos) {
      track.title = line;
    } else {
      track.file = line.substr(0, colon);
      track.title = line.substr(colon + 1);
    }
    tracks.push_back(track);
  }
}

void TMusicPlayer::Clear() { tracks.clear(); }

void TMusicPlayer::PlayNext() {
  if (MusicOff() || tracks.empty()) return;
  // The front track is moved to the back, so the list cycles through in order.
  current = tracks.front();
  hasCurrent = true;
  tracks.erase(tracks.begin());
  tracks.push_back(current);

  // The previous track is stopped and unloaded before the next one is loaded.
  Stop();
  MusicUnload();
  if (!current.file.empty() && MusicLoadFile(MusicPath(current.file)) && MusicPlay()) {
    // A non-zero channel marks music as started. Stop, Pause, Resume and SetVolume do nothing
    // while it is 0.
    channel = 1;
    MusicSetVolume(LibraryVolume(MusicVolumeOption()));
    showBanner = true;
    bannerX = kBannerOutX;
    bannerStart = TimeMs();
  } else if (reportedMissing_.insert(current.file).second) {
    WriteLog("Music file not found:" + current.file);
  }
}

void TMusicPlayer::Shuffle() {
  std::vector<TMusicTrack> shuffled(tracks.begin(), tracks.end());
  const int n = static_cast<int>(shuffled.size());
  // Seeded from the clock, then n random pair swaps are made.
  SeedRandom(static_cast<int32_t>(TimeMs()));
  for (int i = 0; i < n; ++i) {
    const int a = RandomInt(0, n - 1);
    const int b = RandomInt(0, n - 1);
    std::swap(shuffled[a], shuffled[b]);
  }
  tracks.assign(shuffled.begin(), shuffled.end());
}

void TMusicPlayer::Update() {
  PumpSilentAudio();  // the effects' silent clock runs whether or not music does
  if (MusicOff()) return;
  const uint32_t now = TimeMs();
  // Unsigned subtraction keeps the interval correct when TimeMs wraps around.
  if (now - lastCheck > kCheckIntervalMs) {
    // The next track starts when nothing was started or when the current one has ended (status 0).
    if (channel == 0 || MusicStatus() == 0) PlayNext();
    lastCheck = now;
  }
  if (showBanner && now - bannerStart > 1000) {
    bannerX = BannerXAt(now - bannerStart, bannerX, showBanner);
    DrawBanner(now);
  }
}

void TMusicPlayer::DrawBanner(uint32_t now) {
  SetAlpha(0.8f);
  if (bannerImage && ImageFrames(*bannerImage) > 0)
    DrawImage(*bannerImage, static_cast<float>(bannerX), 5,
              static_cast<int>(now / 67 % 30) % ImageFrames(*bannerImage));
  if (hasCurrent && drawTitle) drawTitle(current.title, bannerX + 145, 28);
  SetAlpha(1);
}

void TMusicPlayer::Stop() {
  if (channel == 0) return;
  MusicStop();
  channel = 0;
}

void TMusicPlayer::Pause() {
  if (channel != 0) MusicPause(true);
}

void TMusicPlayer::Resume() {
  if (channel != 0) MusicPause(false);
}

void TMusicPlayer::SetVolume(int v) {
  if (channel != 0) MusicSetVolume(LibraryVolume(v));
}
