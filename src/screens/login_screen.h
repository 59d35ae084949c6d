#pragma once
// The login screen: the player types a name and picks a face to create a
// profile, or picks one of the profiles and logs in with it (or deletes it).
#include <cstdint>
#include <string>

#include "gfx/render.h"
#include "profile/user.h"

struct TLoginImages {
  ImagePtr background;
  ImagePtr faces;        // 60 frames
  PixmapPtr facesStrip;  // the same picture, to cut the profiles' faces from
  ImagePtr frame;        // the selection frame
  ImagePtr left, leftPressed, right, rightPressed;
  ImagePtr buttons;  // Create, Select, Delete; then the same highlighted
};
TLoginImages LoadLoginImages();

constexpr int kVisibleProfiles = 4;
constexpr uint32_t kBackspaceRepeatMs = 80;

// The screen's state and one frame of it. Without images it only handles
// the input, which is how the tests drive it.
class TLoginScreen {
 public:
  explicit TLoginScreen(const TLoginImages* images = nullptr);

  // Samples the mouse, draws, and acts on the input of this frame. True once
  // a profile has been logged in.
  bool Frame(uint32_t now);

  int face() const { return face_; }
  const std::string& name() const { return name_; }
  int firstVisible() const { return first_; }  // 1-based
  int selected() const { return selected_; }   // 1-based, 0 for none
  bool ScrollArrowsShown() const;

 private:
  void ChooseFace();
  void EditName(uint32_t now);
  void CreateButton();
  bool SelectedButtons();
  void ProfileRow();
  void Draw(uint32_t now) const;

  const TLoginImages* images_;
  int face_ = -1;
  std::string name_;
  int first_ = 1;
  int selected_ = 0;
  UserPtr selectedUser_;
  uint32_t lastErase_ = 0;
  bool erased_ = false;
};

// Loads the profiles (unless they are loaded already) and runs the screen until a profile is logged in (or
// the window is closed: currentUser then stays null).
void LoginScreen();
