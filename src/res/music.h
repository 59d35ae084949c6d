#pragma once
// The music playlist: shuffled tracks from the "music" folder beside the
// program, played one after another, each announced by a title banner.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gfx/render.h"

struct TMusicTrack {
  std::string title;
  std::string file;
};

class TMusicPlayer {
 public:
  virtual ~TMusicPlayer() = default;
  virtual void Load(const std::string& path);
  virtual void Clear();
  virtual void PlayNext();
  virtual void Shuffle();
  virtual void Update();
  virtual void Stop();
  virtual void Pause();
  virtual void Resume();
  virtual void SetVolume(int v);

  // The banner's x `elapsedMs` after the track started, given its last x;
  // clears `show` once it has slid out.
  static int BannerXAt(uint32_t elapsedMs, int lastX, bool& show);

  std::vector<TMusicTrack> tracks;
  int channel = 0;
  const TMusicTrack* currentTrack() const { return hasCurrent ? &current : nullptr; }
  TMusicTrack current;
  bool hasCurrent = false;
  uint32_t lastCheck = 0;
  int bannerX = 1024;
  uint32_t bannerStart = 0;
  bool showBanner = false;
  ImagePtr bannerImage;  // set by the main menu
  // Draws the track title centred at (x, y) on the banner. Text drawing lives
  // above this layer, so the program body supplies it; unset, the banner
  // shows only its picture.
  std::function<void(const std::string& title, int x, int y)> drawTitle;

 private:
  void DrawBanner(uint32_t now);
  std::set<std::string> reportedMissing_;  // logged once each, not at every check
};

extern TMusicPlayer musicPlayer;
