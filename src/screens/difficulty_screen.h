#pragma once
// The difficulty screen: before a new campaign or a quick mission the player
// sets two switches, arcade flying and hardcore play. The screen starts from
// the current user's options and never changes them; storing the choice is
// the caller's business.
#include <cstdint>
#include <optional>

#include "gfx/render.h"

struct TDifficultyChoice {
  uint8_t arcade = 1;
  uint8_t hardcore = 0;
};

// Number of the text that describes a combination (78..81).
int DifficultyTextNumber(const TDifficultyChoice& choice);

struct TDifficultyImages {
  ImagePtr panel;
  ImagePtr ok;
  ImagePtr cancel;
  ImagePtr switches;  // two frames of 39 x 15
};
TDifficultyImages LoadDifficultyImages();

// One screen's state, advanced and drawn frame by frame.
class TDifficultyScreen {
 public:
  enum class TOutcome { kOpen, kConfirmed, kCancelled };

  // `backdrop` is the screen as it stood when the difficulty screen opened.
  TDifficultyScreen(const TDifficultyImages* images, const TImage* backdrop, TDifficultyChoice start,
                    uint32_t openedMs);

  // Samples the mouse, handles the buttons and switches and draws the frame.
  TOutcome Frame(uint32_t now);
  const TDifficultyChoice& choice() const { return choice_; }

 private:
  bool Button(const TImage* pressed, int x, int y);
  void Switches();
  void Draw(uint32_t now) const;

  const TDifficultyImages* images_;
  const TImage* backdrop_;
  TDifficultyChoice choice_;
  uint32_t openedMs_;
};

// Runs the screen; the switches as last set on OK, nothing on Cancel.
std::optional<TDifficultyChoice> DifficultyScreen();
