/*
 * Runs the profile choice over the global users list. TLoginScreen::Frame handles one frame in a
 * fixed order: sample the mouse, face arrows, name typing, Create, Select and Delete, the profile
 * row, then drawing. The selection is held twice: as a 1-based position (selected_, 0 for none)
 * and as the profile pointer. first_ is the 1-based first profile shown in the row of four.
 * LoginScreen loads the profile file only when the list is empty. It cuts each profile's face from
 * the strip and loops until a login or a window close. It warns once when the file could not be
 * read.
 */
#include "screens/login_screen.h"

#include <algorithm>

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "profile/key_bindings.h"
#include "profile/users_file.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/profile_card.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "ui/suspend.h"

namespace {

// Nobody is logged in yet, so there is no volume option to follow.
constexpr int kVolume = 100;
constexpr float kCentrePan = 512;

constexpr int kArrowW = 21, kArrowH = 41;
constexpr int kButtonW = 164, kButtonH = 37;
constexpr int kFaceW = 76, kFaceH = 64;

constexpr int kFaceLeftX = 228, kFaceRightX = 346, kArrowY = 266;
constexpr int kChosenFaceX = 259, kChosenFaceY = 255;
constexpr int kNameX = 220, kNameY = 223;
constexpr int kCreateX = 215, kSelectX = 446, kDeleteX = 624, kButtonY = 331;
constexpr int kRowX = 432, kRowStep = 98, kRowY = 255;
constexpr int kRowLeftX = 402, kRowRightX = 813;
constexpr int kFrameX = 426, kFrameY = 249;
constexpr int kSelectedNameX = 535, kSelectedNameY = 218;
constexpr int kCardX = 209, kCardY = 378;
constexpr uint32_t kCursorBlinkMs = 300;

// clickState 1 only picks the pressed picture of a control, and 2 is the state the actions respond
// to.
bool Pressed(int x, int y, int w, int h) { return clickState == 1 && MouseInRect(x, y, w, h); }
bool Clicked(int x, int y, int w, int h) { return clickState == 2 && MouseInRect(x, y, w, h); }

void Play(const char* sound) { TSoundFx::Play(sound, kVolume, kCentrePan); }

int ProfileCount() { return static_cast<int>(users.size()); }

void DrawArrow(const TImage* normal, const TImage* pressed, int x, int y) {
  const TImage* image = Pressed(x, y, kArrowW, kArrowH) ? pressed : normal;
  if (image) DrawImage(*image, static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

TLoginImages LoadLoginImages() {
  TLoginImages images;
  const std::string folder = ResourcePrefix + "ui/login/";
  images.background = RequireImage(folder + "main.png", 0);
  // The same file is loaded twice: as kFaceCount frames for drawing the chosen face, and as a
  // pixmap to cut each profile's own face image from.
  images.faces = RequireAnimImage(folder + "faces.png", kFaceW, kFaceH, 0, kFaceCount);
  images.facesStrip = LoadPixmap(folder + "faces.png");
  images.frame = RequireImage(folder + "ramka.png");
  images.left = RequireImage(folder + "left.png");
  images.leftPressed = RequireImage(folder + "leftp.png");
  images.right = RequireImage(folder + "right.png");
  images.rightPressed = RequireImage(folder + "rightp.png");
  images.buttons = RequireAnimImage(folder + "buttons.png", kButtonW, kButtonH, 0, 6);
  return images;
}

// The starting name comes from texts[43], cut to kMaxNameLength.
TLoginScreen::TLoginScreen(const TLoginImages* images) : images_(images), name_(texts[43]) {
  if (name_.size() > static_cast<size_t>(kMaxNameLength)) name_.resize(kMaxNameLength);
}

bool TLoginScreen::ScrollArrowsShown() const { return ProfileCount() > kVisibleProfiles; }

// Select and Delete run before the row, and the row is skipped once logged in. Drawing comes last
// so the frame shows this frame's changes.
bool TLoginScreen::Frame(uint32_t now) {
  UpdateMouseState();
  ChooseFace();
  EditName(now);
  CreateButton();
  bool loggedIn = SelectedButtons();
  if (!loggedIn) ProfileRow();
  Draw(now);
  return loggedIn;
}

void TLoginScreen::ChooseFace() {
  if (Clicked(kFaceLeftX, kArrowY, kArrowW, kArrowH)) {
    Play("BUTTON_CLICK");
    // face_ starts at -1 (no face). Left from there goes to kFaceCount - 1 and right goes to 0.
    // Both arrows wrap at the ends.
    face_ = face_ <= 0 ? kFaceCount - 1 : face_ - 1;
  }
  if (Clicked(kFaceRightX, kArrowY, kArrowW, kArrowH)) {
    Play("BUTTON_CLICK");
    face_ = face_ >= kFaceCount - 1 ? 0 : face_ + 1;
  }
}

void TLoginScreen::EditName(uint32_t now) {
  if (KeyDown(vk::kBackspace) && !name_.empty()) {
    // Held down it repeats at a fixed pace, whatever the frame rate.
    if (!erased_ || now - lastErase_ > kBackspaceRepeatMs) {
      name_.pop_back();
      lastErase_ = now;
      erased_ = true;
    }
    // While Backspace is held, typed characters are ignored.
    return;
  }
  // Only the low byte is kept. Codes up to 31, including a 0 when nothing was typed, are dropped.
  int code = GetChar() & 0xFF;
  if (code <= 31 || code == '|') return;  // "|" separates the fields of the score record
  if (name_.size() < static_cast<size_t>(kMaxNameLength)) {
    name_ += static_cast<char>(code);
  } else {
    Play("ERROR");
  }
}

void TLoginScreen::CreateButton() {
  // Create needs a chosen face and a non-empty name.
  if (!Clicked(kCreateX, kButtonY, kButtonW, kButtonH) || face_ < 0 || name_.empty()) return;
  Play("BUTTON_CLICK");
  UserPtr user = CreateUser();
  TFixedFlags fixed{};
  // The new profile's keys are filled from the preset for its control mode. fixed is only a
  // scratch value here.
  LoadPreset(user->options.controlMode, 1, user->keys, fixed);
  user->name = name_;
  user->face = static_cast<uint8_t>(face_);
  if (images_ && images_->facesStrip) CutFaceImage(*user, *images_->facesStrip);
  // A mission of -1 is outside 1..48, so the main menu offers no Continue for a new profile.
  user->mission = -1;
  users.push_back(user);
  selectedUser_ = user;
  // The new profile was appended, so its 1-based position is the count. first_ is not moved, so it
  // may lie outside the visible row; the frame is then not drawn.
  selected_ = ProfileCount();
  SaveUsers();
}

bool TLoginScreen::SelectedButtons() {
  if (!selectedUser_) return false;
  if (Clicked(kSelectX, kButtonY, kButtonW, kButtonH)) {
    Play("BUTTON_CLICK");
    SetCurrentUser(selectedUser_);
    // Each login moves the menu picture on by one through 1..7: 3 becomes 4, and 7 becomes 1.
    currentUser->menuPicture = currentUser->menuPicture >= 7 ? 1 : currentUser->menuPicture + 1;
    SaveUsers();
    return true;
  }
  if (Clicked(kDeleteX, kButtonY, kButtonW, kButtonH)) {
    // Removes every list entry that holds this profile pointer.
    users.erase(std::remove(users.begin(), users.end(), selectedUser_), users.end());
    selectedUser_.reset();
    // Nothing stays selected. Example of the clamp below: with 6 profiles and first_ 3 (showing
    // 3..6), deleting one leaves 5, and min(3, 5 - 4 + 1) = 2 shows 2..5. With 2 left, max(1, -1)
    // gives 1.
    selected_ = 0;
    // Keep the row filled when it stood at the end of the list.
    first_ = std::max(1, std::min(first_, ProfileCount() - kVisibleProfiles + 1));
    Play("BUTTON_CLICK");
    SaveUsers();
  }
  return false;
}

void TLoginScreen::ProfileRow() {
  if (ScrollArrowsShown()) {
    if (Clicked(kRowLeftX, kArrowY, kArrowW, kArrowH) && first_ > 1) {
      --first_;
      Play("BUTTON_CLICK");
    }
    // ProfileCount() - 3 equals count - kVisibleProfiles + 1, so the row stops with the last
    // profile in the last slot. With 6 profiles first_ goes up to 3.
    if (Clicked(kRowRightX, kArrowY, kArrowW, kArrowH) && first_ < ProfileCount() - 3) {
      ++first_;
      Play("BUTTON_CLICK");
    }
  }
  for (int i = 0; i < kVisibleProfiles; ++i) {
    int index = first_ + i;  // 1-based
    // Fewer than four profiles leave the rest of the row empty.
    if (index > ProfileCount()) break;
    if (Clicked(kRowX + i * kRowStep, kRowY, kFaceW, kFaceH)) {
      selected_ = index;
      // users is 0-based while index is 1-based.
      selectedUser_ = users[static_cast<size_t>(index - 1)];
      Play("SELECT");
    }
  }
}

void TLoginScreen::Draw(uint32_t now) const {
  // Without images nothing is drawn, which lets the tests drive the input alone.
  if (!images_ || !images_->background) return;
  const TLoginImages& im = *images_;
  ClearScreen();
  SetBlend(kBlendMask);
  DrawImage(*im.background, 0, 0);
  SetBlend(kBlendAlpha);

  DrawArrow(im.left.get(), im.leftPressed.get(), kFaceLeftX, kArrowY);
  DrawArrow(im.right.get(), im.rightPressed.get(), kFaceRightX, kArrowY);
  if (face_ >= 0) DrawImage(*im.faces, kChosenFaceX, kChosenFaceY, face_);

  DrawMarkup(name_, kNameX, kNameY, 0, kAlignLeft, 0);
  // The text cursor shows for 300 ms and hides for 300 ms: now 0..299 shows it, and 300..599 hides
  // it.
  if ((now / kCursorBlinkMs) % 2 == 0) DrawMarkup("|", kNameX + TextWidth(name_, 0), kNameY, 0, kAlignLeft, 0);

  auto button = [&](int x, int frame) {
    bool lit = Pressed(x, kButtonY, kButtonW, kButtonH);
    // Frames 0..2 are Create, Select and Delete. Adding 3 picks the same button highlighted while
    // it is held.
    DrawImage(*im.buttons, static_cast<float>(x), kButtonY, frame + (lit ? 3 : 0));
  };
  button(kCreateX, 0);
  if (selectedUser_) {
    button(kSelectX, 1);
    button(kDeleteX, 2);
  }

  if (ScrollArrowsShown()) {
    DrawArrow(im.left.get(), im.leftPressed.get(), kRowLeftX, kArrowY);
    DrawArrow(im.right.get(), im.rightPressed.get(), kRowRightX, kArrowY);
  }
  for (int i = 0; i < kVisibleProfiles; ++i) {
    int index = first_ + i;
    if (index > ProfileCount()) break;
    const TUser& user = *users[static_cast<size_t>(index - 1)];
    if (user.faceImage) DrawImage(*user.faceImage, static_cast<float>(kRowX + i * kRowStep + 1), kRowY + 1);
  }
  if (selectedUser_) {
    // The frame is drawn only when the selection is in the visible row. With first_ 2 and
    // selected_ 5 it goes to x (5 - 2) * 98 + 426 = 720.
    if (selected_ >= first_ && selected_ < first_ + kVisibleProfiles) {
      DrawImage(*im.frame, static_cast<float>((selected_ - first_) * kRowStep + kFrameX), kFrameY);
    }
    DrawMarkup(selectedUser_->name, kSelectedNameX, kSelectedNameY, 0, kAlignLeft, 0);
    ProfileCard(*selectedUser_, kCardX, kCardY);
  }
  if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
}

namespace {

// Once per run: the player learns why the pilots are missing and that
// nothing will be saved over them.
void TellProfilesUnreadable() {
  // The static flag makes the warning once per process, even over several visits to the login.
  static bool told = false;
  if (told) return;
  told = true;
  MessageBox(0, 0, 560, 200,
             std::string("The pilot file \"") + kUsersFile +
                 "\" cannot be read (see vx4.log). It is left as it is: pilots you create now are not saved.",
             kBoxOneButton | kBoxCentreX | kBoxCentreY);
}

}  // namespace

void LoginScreen() {
  TLoginImages images = LoadLoginImages();
  // After a log-out the list in memory is never older than the file (every
  // save writes it whole) and may hold changes not yet saved: keep it.
  const bool unreadable = users.empty() && LoadUsers() == TUsersLoad::Unreadable;
  // Profiles kept in memory from before a log-out get their faces cut again here.
  if (images.facesStrip) {
    for (const UserPtr& user : users) CutFaceImage(*user, *images.facesStrip);
  }
  TLoginScreen screen(&images);
  FlushKeys();
  FlushMouse();
  ResetMouseState();
  ReportScriptEvent("login");
  for (;;) {
    WaitWhileSuspended();
    if (AppCloseRequested()) return;
    // Frame is given the clock for the blink and the Backspace repeat. The frame is presented
    // before returning, so the last click is shown.
    bool loggedIn = screen.Frame(TimeMs());
    PresentFrame(vsync);
    if (loggedIn) return;
    // Over the first frame, so the player sees where the pilots are missing.
    if (unreadable) TellProfilesUnreadable();
  }
}
