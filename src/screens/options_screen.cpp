/*
 * Runs the options screen, in which each change is written straight into the player's options and
 * keys and into the display globals (colorDepth, refreshRate, vsync, windowedSetting).
 * TOptionsScreen copies these on construction so that Cancel can put them back and Ok can tell
 * whether the display must restart. Each call to Frame samples the mouse, then runs the video,
 * option, volume, key-list and button handlers in that order, draws the help text and presents the
 * frame. Without images every drawing call does nothing, but input is still handled the same way.
 * OptionsScreen loads the images and calls Frame until it returns false.
 */
#include "screens/options_screen.h"

#include <algorithm>

#include "base/config.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/input.h"
#include "profile/users_file.h"
#include "res/music.h"
#include "res/sound_fx.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/required.h"
#include "ui/suspend.h"

namespace {

// A screen rectangle in pixels. Pressed (clickState 1) is used to draw a button's held look, and
// Clicked (clickState 2) is used to act on it.
struct TArea {
  int x, y, w, h;
  bool Over() const { return MouseInRect(x, y, w, h); }
  bool Pressed() const { return Over() && clickState == 1; }
  bool Clicked() const { return Over() && clickState == 2; }
};

constexpr TArea kDepth16{92, 145, 62, 27}, kDepth24{158, 145, 62, 27}, kDepth32{223, 145, 62, 27};
constexpr TArea kRefreshDown{125, 214, 32, 27}, kRefreshUp{218, 214, 32, 27};
constexpr TArea kSmooth{262, 262, 42, 27}, kVsync{262, 306, 42, 27}, kHighlight{562, 130, 42, 27};
// Beyond the classic layout: play in a window instead of full screen.
constexpr TArea kWindowed{262, 350, 42, 27};
constexpr TArea kAimLeft{376, 363, 25, 27}, kAimRight{577, 363, 25, 27};
constexpr TArea kKeyMouse{366, 409, 73, 53}, kKeyOnly{453, 409, 75, 53};
// Beyond the classic layout: the joystick scheme, whose presets ship too.
constexpr TArea kJoystick{540, 409, 73, 53};
constexpr TArea kPresetLeft{376, 500, 25, 27}, kPresetRight{577, 500, 25, 27};
constexpr TArea kMusicOff{56, 429, 31, 24}, kMusicDown{99, 428, 32, 27}, kMusicUp{279, 428, 32, 27};
constexpr TArea kMusicSlider{134, 430, 142, 23};
constexpr TArea kSoundOff{56, 498, 31, 24}, kSoundDown{99, 497, 32, 27}, kSoundUp{279, 497, 32, 27};
constexpr TArea kSoundSlider{134, 499, 142, 23};
constexpr TArea kOk{708, 570, 200, 32}, kCancel{708, 625, 200, 32}, kDefault{708, 680, 200, 32};

// These match the x and width of the two slider areas, both for mapping the pointer to a volume
// and for placing the knob.
constexpr int kSliderLeft = 134, kSliderWidth = 142;

// Help areas in the order they are tested; a later match wins.
struct THelpArea {
  TArea area;
  int text;
};
constexpr int kWindowHelp = -1;  // no numbered text is free for it
// Areas overlap, and the last one that contains the pointer wins. At (400, 340), both the area
// with text 72 and the later area with text 77 contain the point, so 77 is shown.
constexpr THelpArea kHelpAreas[] = {
    {{657, 124, 309, 400}, 19}, {{46, 186, 277, 66}, 12},          {{46, 469, 277, 66}, 15},
    {{46, 400, 277, 66}, 14},   {{46, 117, 277, 66}, 11},          {{46, 255, 277, 41}, 13},
    {{46, 299, 277, 41}, 70},   {{46, 343, 277, 41}, kWindowHelp}, {{366, 124, 247, 41}, 18},
    {{350, 284, 276, 263}, 72}, {{366, 335, 248, 64}, 77},
};
constexpr const char* kWindowHelpText =
    "In a window: play in a window you can size freely instead of on the full screen. Takes effect after OK.";

// Rows of the key list: the action (index in the bindings record) and y.
struct TKeyRow {
  int action, y;
};
// Top to bottom on screen; the action indexes are not in order, so rows and actions must be mapped
// through this table.
constexpr TKeyRow kKeyRows[kKeyRowCount] = {{1, 159}, {2, 180}, {10, 201}, {11, 222}, {0, 262},  {3, 283}, {4, 304},
                                            {5, 325}, {9, 346}, {8, 387},  {7, 408},  {12, 429}, {6, 450}, {13, 471}};
constexpr int kKeyColumnX = 915, kKeyCellX = 877, kKeyCellW = 77, kKeyCellH = 21;

// Without a current user's options, button sounds play at full volume (100).
int SoundVolume() {
  const TUserOptions* options = CurrentUserOptions();
  return options ? options->soundVolume : 100;
}

// Control mode 0 offers presets 1 to 3, and the other modes offer 1 to 2. The preset arrows wrap
// within this range.
int LastPreset(int controlMode) { return controlMode == 0 ? 3 : 2; }

std::vector<TGraphicsMode> DisplayModes() {
  std::vector<TGraphicsMode> modes;
  for (int i = 0, n = CountGraphicsModes(); i < n; ++i) modes.push_back(GetGraphicsMode(i));
  return modes;
}

// Only modes of the game's fixed screen size and the given depth count; any refresh rate matches.
bool Matches(const TGraphicsMode& mode, int depth) {
  return mode.width == kScreenWidth && mode.height == kScreenHeight && mode.depth == depth;
}

}  // namespace

// Walks the matching modes in the display's order and returns the one listed just before the first
// mode at or above rate. With matching rates 60, 70, 75, 85: 75 gives 70, 60 gives 60, and a rate
// above all of them, such as 100, is returned unchanged.
int RefreshRateDown(const std::vector<TGraphicsMode>& modes, int depth, int rate) {
  const TGraphicsMode* previous = nullptr;
  for (const TGraphicsMode& mode : modes) {
    if (!Matches(mode, depth)) continue;
    if (previous && mode.hertz >= rate) return previous->hertz;
    previous = &mode;
  }
  return rate;
}

// The first matching mode faster than rate, in listed order: with 60, 70, 75, 85, a rate of 60
// gives 70 and 85 gives 85.
int RefreshRateUp(const std::vector<TGraphicsMode>& modes, int depth, int rate) {
  for (const TGraphicsMode& mode : modes) {
    if (Matches(mode, depth) && mode.hertz > rate) return mode.hertz;
  }
  return rate;
}

// The pointer's x is clamped to the track first: x=134 gives 0, x=205 gives 71*100/142 = 50, and
// x=300 gives 100.
int SliderVolume(int x) {
  return (std::clamp(x, kSliderLeft, kSliderLeft + kSliderWidth) - kSliderLeft) * 100 / kSliderWidth;
}

int OptionsHelpNumber() {
  int number = 0;
  for (const THelpArea& help : kHelpAreas) {
    if (help.area.Over()) number = help.text;
  }
  return number;
}

// A row outside the table gives action -1 and y 0.
int KeyRowAction(int row) { return row >= 0 && row < kKeyRowCount ? kKeyRows[row].action : -1; }
int KeyRowY(int row) { return row >= 0 && row < kKeyRowCount ? kKeyRows[row].y : 0; }

TOptionsImages LoadOptionsImages() {
  const std::string folder = ResourcePrefix + "ui/options/";
  TOptionsImages images;
  images.background = RequireImage(folder + "options.png");
  images.depth16 = RequireImage(folder + "16.png");
  images.depth24 = RequireImage(folder + "24.png");
  images.depth32 = RequireImage(folder + "32.png");
  images.slider = RequireImage(folder + "slider.png");
  // Sets the slider knob image's handle to (4, 17) before the knob is drawn at the positions
  // computed in VolumeControls.
  SetImageHandle(*images.slider, 4, 17);
  images.plus = RequireImage(folder + "plus.png");
  images.minus = RequireImage(folder + "minus.png");
  images.keyMouse = RequireImage(folder + "key-mouse.png");
  images.keyOnly = RequireImage(folder + "key-only.png");
  // This may be null; Draw skips null images, so the joystick button then shows no picture.
  images.keyJoystick = ExtraImage(folder + "key-joy.png");  // ours, not in every data set
  images.off = RequireImage(folder + "off.png");
  images.ok = RequireImage(folder + "ok.png");
  images.arrowRight = RequireImage(folder + "arrowR.png");
  images.arrowLeft = RequireImage(folder + "arrowL.png");
  images.cancel = RequireImage(folder + "cancel.png");
  images.byDefault = RequireImage(folder + "default.png");
  images.check = RequireImage(folder + "check.png");
  LoadKeyNames(ResourcePrefix + "data/keynames.td", images.keyNames);
  return images;
}

// The entry copies are taken before anything can change, so Cancel restores exactly what the
// screen found. The default listModes and depthOffered query the real display and can be replaced
// after construction.
TOptionsScreen::TOptionsScreen(TUser& user, const TOptionsImages* images)
    : user_(user),
      images_(images),
      entryOptions_(user.options),
      entryKeys_(user.keys),
      entryDepth_(colorDepth),
      entryRate_(refreshRate),
      entryVsync_(vsync),
      entryWindowed_(windowedSetting) {
  listModes = DisplayModes;
  depthOffered = [](int depth) { return GraphicsModeExists(kScreenWidth, kScreenHeight, depth, 0); };
  LoadUserPreset();
}

void TOptionsScreen::LoadUserPreset() {
  // Replaces user_.keys and fixed_ with the preset chosen by control mode and preset number, and
  // remembers the preset's title.
  presetTitle_ = LoadPreset(user_.options.controlMode, user_.options.preset, user_.keys, fixed_);
}

void TOptionsScreen::Click() { TSoundFx::Play("BUTTON_CLICK", SoundVolume(), 512); }

void TOptionsScreen::Draw(const ImagePtr& image, int x, int y) const {
  if (images_ && image) DrawImage(*image, static_cast<float>(x), static_cast<float>(y));
}

void TOptionsScreen::Text(const std::string& text, int x, int y) const {
  if (images_) DrawMarkup(text, x, y, 0, kAlignCenter, 0);
}

// The controls run before Buttons, so a Cancel in the same frame also undoes changes made earlier
// in that frame. help_ is only updated when the screen stays open.
bool TOptionsScreen::Frame() {
  help_ = 0;
  presented_ = false;
  if (images_) ClearScreen();
  UpdateMouseState();
  Draw(images_ ? images_->background : nullptr, 0, 0);
  VideoControls();
  OptionControls();
  VolumeControls();
  TUserOptions& o = user_.options;
  Text(std::to_string(refreshRate), 187, 220);
  Text(presetTitle_, 489, 506);
  // The aim marker value selects text 74 upward, capped at the last text.
  Text(texts[static_cast<size_t>(std::min(74 + o.aimMarker, kTextCount - 1))], 489, 368);
  KeyList();
  SetColor(255, 255, 255);
  if (Buttons()) return false;
  help_ = OptionsHelpNumber();
  if (images_)
    DrawMarkup(help_ == kWindowHelp ? kWindowHelpText : texts[static_cast<size_t>(help_)], 43, 568, 0, kAlignWrap, 572);
  if (images_) {
    musicPlayer.Update();
    WaitWhileSuspended();
  }
  // A new binding made during KeyList is reported here: the preset becomes 0 with text 73 as its
  // title, and the frame returns without presenting, leaving presented_ false.
  if (bindingChanged_) {
    // The set no longer matches a preset; the frame with the wait is not shown.
    bindingChanged_ = false;
    o.preset = 0;
    presetTitle_ = texts[73];
    return true;
  }
  if (images_) {
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
  presented_ = true;
  return true;
}

struct TOptionsScreen::TChoice {
  TArea area;
  int value;
  ImagePtr image;
};

// chosen is read through a reference, so a click on one button immediately changes which of the
// later buttons in the same row is drawn as chosen.
void TOptionsScreen::ChoiceRow(std::initializer_list<TChoice> row, const uint8_t& chosen, int inset,
                               const std::function<void(int)>& choose) {
  for (const TChoice& b : row) {
    if (b.area.Pressed() || chosen == b.value) Draw(b.image, b.area.x - inset, b.area.y - inset);
    if (b.area.Clicked()) choose(b.value);
  }
}

void TOptionsScreen::VideoControls() {
  ChoiceRow({{kDepth16, 16, images_ ? images_->depth16 : nullptr},
             {kDepth24, 24, images_ ? images_->depth24 : nullptr},
             {kDepth32, 32, images_ ? images_->depth32 : nullptr}},
            colorDepth, 0, [&](int depth) {
              // A depth the display cannot give at the game's size is ignored, with no click sound
              // and no change.
              if (!depthOffered(depth)) return;
              Click();
              colorDepth = static_cast<uint8_t>(depth);
            });
  if (kRefreshDown.Pressed()) Draw(images_ ? images_->minus : nullptr, kRefreshDown.x, kRefreshDown.y);
  if (kRefreshDown.Clicked()) {
    Click();
    // Stepping looks only at modes of the current colorDepth. The result is cast to uint8_t, like
    // the global it is stored in.
    refreshRate = static_cast<uint8_t>(RefreshRateDown(listModes(), colorDepth, refreshRate));
  }
  if (kRefreshUp.Pressed()) Draw(images_ ? images_->plus : nullptr, kRefreshUp.x, kRefreshUp.y);
  if (kRefreshUp.Clicked()) {
    Click();
    refreshRate = static_cast<uint8_t>(RefreshRateUp(listModes(), colorDepth, refreshRate));
  }
}

void TOptionsScreen::OptionControls() {
  TUserOptions& o = user_.options;
  const ImagePtr check = images_ ? images_->check : nullptr;
  // Draws the check mark while the box is held or on, and flips the value on a click.
  auto toggle = [&](const TArea& area, bool on, auto&& flip) {
    if (area.Pressed() || on) Draw(check, area.x, area.y);
    if (area.Clicked()) {
      Click();
      flip();
    }
  };
  toggle(kSmooth, o.smoothImages != 0, [&] { o.smoothImages = o.smoothImages ? 0 : 1; });
  toggle(kVsync, vsync != 0, [&] { vsync = vsync ? 0 : 1; });
  toggle(kWindowed, windowedSetting, [&] { windowedSetting = !windowedSetting; });
  toggle(kHighlight, o.highlightUnits != 0, [&] { o.highlightUnits = o.highlightUnits ? 0 : 1; });

  const ImagePtr left = images_ ? images_->arrowLeft : nullptr, right = images_ ? images_->arrowRight : nullptr;
  // A pair of arrows steps `value` through first..last, wrapping at both
  // ends; true when it changed.
  auto arrows = [&](const TArea& leftArea, const TArea& rightArea, uint8_t& value, int first, int last) {
    if (leftArea.Pressed()) Draw(left, leftArea.x, leftArea.y);
    if (leftArea.Clicked()) {
      Click();
      // Wraps at both ends: with aim marker values 0 to 2, left from 0 gives 2 and right from 2
      // gives 0.
      value = static_cast<uint8_t>(value <= first ? last : value - 1);
      return true;
    }
    if (rightArea.Pressed()) Draw(right, rightArea.x, rightArea.y);
    if (rightArea.Clicked()) {
      Click();
      value = static_cast<uint8_t>(value >= last ? first : value + 1);
      return true;
    }
    return false;
  };
  arrows(kAimLeft, kAimRight, o.aimMarker, 0, 2);

  ChoiceRow({{kKeyMouse, 0, images_ ? images_->keyMouse : nullptr},
             {kKeyOnly, 1, images_ ? images_->keyOnly : nullptr},
             {kJoystick, 2, images_ ? images_->keyJoystick : nullptr}},
            o.controlMode, 5, [&](int mode) {
              Click();
              // Clicking a scheme, even the one already chosen, resets the preset to 1 and loads
              // its keys.
              o.controlMode = static_cast<uint8_t>(mode);
              o.preset = 1;
              LoadUserPreset();
            });

  // The keys are reloaded only when the arrows actually changed the preset.
  if (arrows(kPresetLeft, kPresetRight, o.preset, 1, LastPreset(o.controlMode))) LoadUserPreset();
}

void TOptionsScreen::VolumeControls() {
  TUserOptions& o = user_.options;
  const ImagePtr off = images_ ? images_->off : nullptr, minus = images_ ? images_->minus : nullptr,
                 plus = images_ ? images_->plus : nullptr;
  if (kMusicOff.Pressed() || o.musicOff) Draw(off, kMusicOff.x, kMusicOff.y);
  if (kMusicOff.Clicked()) {
    Click();
    o.musicOff = o.musicOff ? 0 : 1;
    // Turning music off stops the playing track at once.
    if (o.musicOff) musicPlayer.Stop();
  }
  if (kMusicDown.Pressed()) Draw(minus, kMusicDown.x, kMusicDown.y);
  if (kMusicDown.Clicked()) {
    Click();
    if (o.musicVolume > 0) --o.musicVolume;
    // Music volume changes are sent to the player straight away; sound volume is only stored and
    // is read when each sound plays.
    musicPlayer.SetVolume(o.musicVolume);
  }
  if (kMusicUp.Pressed()) Draw(plus, kMusicUp.x, kMusicUp.y);
  if (kMusicUp.Clicked()) {
    Click();
    if (o.musicVolume < 100) ++o.musicVolume;
    musicPlayer.SetVolume(o.musicVolume);
  }
  // While the track is held down, the volume follows the pointer every frame.
  if (kMusicSlider.Pressed()) {
    o.musicVolume = static_cast<uint8_t>(SliderVolume(mouseX));
    musicPlayer.SetVolume(o.musicVolume);
  }
  if (kSoundOff.Pressed() || o.soundOff) Draw(off, kSoundOff.x, kSoundOff.y);
  if (kSoundOff.Clicked()) {
    Click();
    o.soundOff = o.soundOff ? 0 : 1;
  }
  if (kSoundDown.Pressed()) Draw(minus, kSoundDown.x, kSoundDown.y);
  if (kSoundDown.Clicked()) {
    Click();
    if (o.soundVolume > 0) --o.soundVolume;
  }
  if (kSoundUp.Pressed()) Draw(plus, kSoundUp.x, kSoundUp.y);
  if (kSoundUp.Clicked()) {
    Click();
    if (o.soundVolume < 100) ++o.soundVolume;
  }
  if (kSoundSlider.Pressed()) o.soundVolume = static_cast<uint8_t>(SliderVolume(mouseX));
  const ImagePtr knob = images_ ? images_->slider : nullptr;
  // A profile's volume above 100 still puts the knob at the slider's end.
  Draw(knob, kSliderLeft + std::min<int>(o.musicVolume, 100) * kSliderWidth / 100, 441);
  Draw(knob, kSliderLeft + std::min<int>(o.soundVolume, 100) * kSliderWidth / 100, 511);
}

// Names are drawn only when there are images, red for keys the preset fixes. Clicks are still
// handled without images, and clicks on fixed rows are ignored.
void TOptionsScreen::KeyList() {
  for (int row = 0; row < kKeyRowCount && images_; ++row) {
    const int action = kKeyRows[row].action;
    if (fixed_[static_cast<size_t>(FixedIndexOf(action))]) SetColor(211, 57, 57);
    Text(BindingName(BindingAt(user_.keys, action), user_.options.controlMode, images_->keyNames), kKeyColumnX,
         kKeyRows[row].y);
    SetColor(255, 255, 255);
  }
  for (int row = 0; row < kKeyRowCount; ++row) {
    const int action = kKeyRows[row].action, y = kKeyRows[row].y;
    const bool isFixed = fixed_[static_cast<size_t>(FixedIndexOf(action))];
    if (!isFixed && MouseInRect(kKeyCellX, y - 2, kKeyCellW, kKeyCellH) && clickState == 2) Bind(row);
  }
}

// The row is redrawn in yellow and presented before the blocking wait, so the player sees which
// action is waiting for an input.
void TOptionsScreen::Bind(int row) {
  const int action = kKeyRows[row].action;
  if (images_) {
    SetColor(222, 220, 74);
    Text(BindingName(BindingAt(user_.keys, action), user_.options.controlMode, images_->keyNames), kKeyColumnX,
         kKeyRows[row].y);
    SetColor(255, 255, 255);
    PresentFrame(vsync);
  }
  const int code = waitForInput(user_.options.controlMode);
  FlushKeys();
  // Clears the input that was just bound, so it does not also act on the screen.
  ResetMouseState();      // the button that was bound must not click on the screen too
  if (code <= 0) return;  // window closed, or Escape in the joystick scheme
  const uint8_t old = BindingAt(user_.keys, action);
  // An input serves one action: another action that had it takes this
  // action's old code, unless the preset fixed it (then nothing changes).
  for (int other = 0; other < kActionCount; ++other) {
    if (other == action || BindingAt(user_.keys, other) != code) continue;
    if (fixed_[static_cast<size_t>(FixedIndexOf(other))]) {
      TSoundFx::Play("ERROR", SoundVolume(), 512);
      return;
    }
    // This swaps codes: if action A had 30 and action B had the new code 31, B gets 30 and A gets
    // 31. If B is fixed, an error sound plays and A keeps its code.
    BindingAt(user_.keys, other) = old;
  }
  BindingAt(user_.keys, action) = static_cast<uint8_t>(code);
  bindingChanged_ = true;
}

// Checked in the order Cancel, OK, Default. Only Cancel and OK close the screen; Default stays on
// it.
bool TOptionsScreen::Buttons() {
  if (kCancel.Pressed()) Draw(images_ ? images_->cancel : nullptr, kCancel.x, kCancel.y);
  if (kOk.Pressed()) Draw(images_ ? images_->ok : nullptr, kOk.x, kOk.y);
  if (kDefault.Pressed()) Draw(images_ ? images_->byDefault : nullptr, kDefault.x, kDefault.y);
  if (kCancel.Clicked()) {
    Draw(images_ ? images_->cancel : nullptr, kCancel.x, kCancel.y);
    Click();
    Cancel();
    return true;
  }
  if (kOk.Clicked()) {
    Draw(images_ ? images_->ok : nullptr, kOk.x, kOk.y);
    Click();
    Ok();
    return true;
  }
  if (kDefault.Clicked()) {
    Draw(images_ ? images_->byDefault : nullptr, kDefault.x, kDefault.y);
    Default();
    // The click sound plays after Default, so when user_ is the current user it plays at the reset
    // sound volume.
    Click();
  }
  return false;
}

// Music volume changes were applied live, so the restored volume is pushed back to the player.
void TOptionsScreen::Cancel() {
  user_.options = entryOptions_;
  user_.keys = entryKeys_;
  colorDepth = entryDepth_;
  refreshRate = entryRate_;
  vsync = entryVsync_;
  windowedSetting = entryWindowed_;
  // The playing track goes back to the volume it had, too.
  musicPlayer.SetVolume(user_.options.musicVolume);
}

// Changing the refresh rate, colour depth or window mode asks for a graphics restart; vsync alone
// does not. Both the config file and the profiles are saved.
void TOptionsScreen::Ok() {
  if (refreshRate != entryRate_ || colorDepth != entryDepth_ || windowedSetting != entryWindowed_)
    restartGraphics = true;
  WriteConfig("config.ini");
  SaveUsers();
}

void TOptionsScreen::Default() {
  TUserOptions& o = user_.options;
  // The display depth, refresh rate and window mode go back to what the screen found rather than
  // to fixed values, while vsync is set on.
  colorDepth = entryDepth_;
  refreshRate = entryRate_;
  windowedSetting = entryWindowed_;
  vsync = 1;
  o.smoothImages = 1;
  o.arcade = 1;
  o.highlightUnits = 1;
  o.musicVolume = 50;
  o.soundVolume = 100;
  o.hardcore = 0;
  o.controlMode = 0;
  o.preset = 1;
  o.soundOff = 0;
  o.musicOff = 0;
  musicPlayer.SetVolume(o.musicVolume);
  LoadUserPreset();
}

// Without a logged-in player it returns at once. Input is flushed so the click that opened the
// screen does not act on it. images is declared before screen because the screen keeps a pointer
// to it, so the images must outlive it.
void OptionsScreen() {
  if (!currentUser) return;
  FlushKeys();
  FlushMouse();
  clickState = 0;
  ResetMouseState();
  const TOptionsImages images = LoadOptionsImages();
  TOptionsScreen screen(*currentUser, &images);
  while (screen.Frame() && !AppCloseRequested()) {
  }
  SetColor(255, 255, 255);
}
