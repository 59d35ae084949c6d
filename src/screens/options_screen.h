#pragma once
// The options screen: video settings, the player's options and key
// bindings. Changes apply at once; OK keeps them (config.ini and the
// profiles), Cancel puts back what the screen found, Default resets.
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/render.h"
#include "profile/key_bindings.h"
#include "profile/user.h"
#include "res/texts.h"

struct TOptionsImages {
  ImagePtr background;
  ImagePtr depth16, depth24, depth32;
  ImagePtr slider;
  ImagePtr plus, minus;
  ImagePtr keyMouse, keyOnly, keyJoystick;
  ImagePtr off, ok, cancel, byDefault;
  ImagePtr arrowRight, arrowLeft;
  ImagePtr check;
  std::array<std::string, kKeyNameCount> keyNames;
};
TOptionsImages LoadOptionsImages();

// The next refresh rate down or up among the 1024 x 768 modes of `depth`,
// in the order the display lists them; `rate` itself when there is none.
int RefreshRateDown(const std::vector<TGraphicsMode>& modes, int depth, int rate);
int RefreshRateUp(const std::vector<TGraphicsMode>& modes, int depth, int rate);
// The volume a slider gives with the pointer at x.
int SliderVolume(int x);
// The help text number for the pointer at (mouseX, mouseY); 0 over nothing.
int OptionsHelpNumber();

// Rows of the key list, top to bottom, as indexes into the bindings record.
constexpr int kKeyRowCount = kActionCount;
int KeyRowAction(int row);
int KeyRowY(int row);

class TOptionsScreen {
 public:
  // Remembers what it finds and loads the user's preset. Without images it
  // only handles input, which is how the tests drive it.
  explicit TOptionsScreen(TUser& user, const TOptionsImages* images = nullptr);

  // Samples the mouse, draws, and acts on this frame's input. False once OK
  // or Cancel has closed the screen.
  bool Frame();

  // Replaced by tests: the wait for a new binding and the display's modes.
  std::function<int(int controlMode)> waitForInput = [](int mode) { return WaitForInput(mode); };
  std::function<std::vector<TGraphicsMode>()> listModes;
  std::function<bool(int depth)> depthOffered;

  const std::string& presetTitle() const { return presetTitle_; }
  const TFixedFlags& fixed() const { return fixed_; }
  int helpNumber() const { return help_; }
  bool lastFramePresented() const { return presented_; }

 private:
  // One button of a row of buttons that each choose a value.
  struct TChoice;
  // Shows a row of choices, the chosen one and the one held down with their
  // picture (`inset` pixels up and left of the area), and hands a clicked
  // one's value to `choose`. `chosen` is read for every button, as a click
  // changes it.
  void ChoiceRow(std::initializer_list<TChoice> row, const uint8_t& chosen, int inset,
                 const std::function<void(int)>& choose);
  void VideoControls();
  void OptionControls();
  void VolumeControls();
  void KeyList();
  bool Buttons();  // true when the screen closes
  void LoadUserPreset();
  void Bind(int row);
  void Cancel();
  void Ok();
  void Default();
  void Click();
  void Draw(const ImagePtr& image, int x, int y) const;
  void Text(const std::string& text, int x, int y) const;

  TUser& user_;
  const TOptionsImages* images_;
  TUserOptions entryOptions_;
  TKeyBindings entryKeys_;
  uint8_t entryDepth_, entryRate_;
  int entryVsync_;
  bool entryWindowed_;
  TFixedFlags fixed_{};
  std::string presetTitle_;
  int help_ = 0;
  bool bindingChanged_ = false;
  bool presented_ = false;
};

// Runs the screen for the logged-in player until OK or Cancel.
void OptionsScreen();
