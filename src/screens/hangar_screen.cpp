/*
 * Runs the hangar as a modal loop drawn over a darkened, frozen copy of the mission screen.
 * HangarScreen grabs the screen, pauses sounds and builds a THangarScreen, then calls its Frame
 * until Frame reports that the screen is left. Each frame redraws the load from the plane and the
 * level's stock and recomputes which exits are enabled. It then handles the load controls and
 * take-off, the exits, Escape and a close request in that order, and records how the mission ends
 * in MissionResult. All load arithmetic goes through THangarLoad; this code maps screen rectangles
 * to its controls and draws the result.
 */
#include "screens/hangar_screen.h"

#include <string>

#include "base/mission_clock.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "mission/console.h"
#include "mission/hints.h"
#include "mission/mission_run.h"
#include "profile/user.h"
#include "res/music.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/hangar_load.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "world/level.h"
#include "world/player_plane.h"

namespace {

// Each plus and minus button has the same size, and the minus sits kMinusOffset pixels right of
// its plus, which leaves a 2-pixel gap (27 - 25).
constexpr int kButtonW = 25, kButtonH = 18, kMinusOffset = 27;
// The four exit buttons share one size, which is also the frame size of the exits animation loaded
// in LoadHangarImages.
constexpr int kExitW = 183, kExitH = 22;
// Ammunition boxes drawn per calibre; counts above three draw no further pictures.
constexpr int kBoxSlots = 3;
constexpr int kHelpX = 133, kHelpY = 588, kHelpWidth = 523;

struct TRect {
  int x, y, w, h;
};

// A plus button and the minus button beside it.
struct TLoadButtons {
  int x, y;
  THangarControl plus, minus;
};
// Each row places a plus at (x, y) and its minus at (x + 27, y); for example, the fuel plus covers
// x 786 to 810 and its minus covers x 813 to 837.
constexpr TLoadButtons kLoadButtons[] = {
    {786, 372, THangarControl::kFuelPlus, THangarControl::kFuelMinus},
    {630, 499, THangarControl::kCameraPlus, THangarControl::kCameraMinus},
    {586, 249, THangarControl::kCratePlus, THangarControl::kCrateMinus},
    {167, 257, THangarControl::kBox23Plus, THangarControl::kBox23Minus},
    {190, 351, THangarControl::kBox762Plus, THangarControl::kBox762Minus},
    {212, 447, THangarControl::kBombsPlus, THangarControl::kBombsMinus},
};
constexpr TRect kFullFuel{801, 472, 66, 61};
constexpr TRect kTakeOff{687, 591, 199, 32};
constexpr TRect kFinish{314, 655, kExitW, kExitH};
constexpr TRect kEnd{314, 685, kExitW, kExitH};
constexpr TRect kGiveUp{524, 655, kExitW, kExitH};
constexpr TRect kReplay{524, 685, kExitW, kExitH};

struct THelpArea {
  TRect rect;
  int text;
};
// Searched in order by HoveredHelp and the first rectangle under the mouse wins, so where areas
// overlap the earlier entry's text is shown.
constexpr THelpArea kHelpAreas[] = {
    {{460, 145, 223, 46}, 25},
    {{742, 349, 141, 49}, 24},
    {{586, 476, 141, 49}, 23},
    {{123, 234, 141, 49}, 20},
    {{146, 328, 141, 49}, 21},
    {{168, 424, 141, 49}, 22},
    {{542, 226, 141, 49}, 84},
    {kFullFuel, 26},
    {kTakeOff, 27},
    {kFinish, 85},
    {kEnd, 86},
    {kGiveUp, 87},
    {kReplay, 88},
};

struct TPoint2 {
  float x, y;
};
// Rack slot s (1 to 6) uses entry s - 1, both for its position and for its pair of pictures in
// THangarImages.
constexpr TPoint2 kRackSlots[6] = {{284, 506}, {650, 353}, {335, 400}, {531, 317}, {374, 384}, {477, 335}};
constexpr TPoint2 kBox23Slots[kBoxSlots] = {{379, 179}, {325, 204}, {272, 229}};
constexpr TPoint2 kBox762Slots[kBoxSlots] = {{420, 248}, {369, 271}, {318, 294}};

bool Over(const TRect& r) { return MouseInRect(r.x, r.y, r.w, r.h); }
// Pressed (clickState 1) only changes how a button is drawn, while Clicked (clickState 2) triggers
// its action.
bool Pressed(const TRect& r) { return clickState == 1 && Over(r); }
bool Clicked(const TRect& r) { return clickState == 2 && Over(r); }

int SoundVolume() {
  const TUserOptions* options = CurrentUserOptions();
  // Defaults to full volume when no user options are loaded.
  return options ? options->soundVolume : 100;
}
void Play(const char* sound) { TSoundFx::Play(sound, SoundVolume(), 512); }

void Draw(const ImagePtr& image, float x, float y, int frame = 0) {
  // A null image draws nothing, so the optional pressed take-off picture may be absent.
  if (image) DrawImage(*image, x, y, frame);
}

// Yes on the left button of a two-button question.
bool Confirm(int text, int width, int height) {
  return MessageBox(0, 0, width, height, texts[text], kBoxTwoButtons | kBoxCentreX | kBoxCentreY) == 2;
}

// Ties the load logic to the screen: load_ works on the plane and the level's hangar stock, and
// exits_ is refreshed at the start of each frame so that drawing and HandleExits see the same
// enabled exits.
class THangarScreen {
 public:
  // load_ keeps a reference to what PlaneSpec() returns, so that object must outlive the screen.
  THangarScreen(const THangarImages& images, TPlayerPlane& plane, TLevel& level)
      : images_(images), plane_(plane), level_(level), load_(plane, level.hangar, PlaneSpec()) {}

  // Must run once before the first Frame, because until take-off the plane's ammunition fields
  // count boxes.
  void Enter() { load_.Enter(); }
  // One frame; true when the screen is left. The first frame shows the
  // training hint.
  bool Frame(const TImage& frozen, bool first);

 private:
  bool HandleControls();
  bool HandleExits();
  void DrawLoad() const;
  void DrawButtons() const;
  void DrawExits(const THangarExits& exits) const;
  int HoveredHelp() const;

  const THangarImages& images_;
  TPlayerPlane& plane_;
  TLevel& level_;
  THangarLoad load_;
  THangarExits exits_;
};

bool THangarScreen::Frame(const TImage& frozen, bool first) {
  UpdateMouseState();
  ClearScreen();
  // The grey colour darkens the frozen mission picture, and white is restored so everything drawn
  // afterwards keeps its own colours.
  SetColor(128, 128, 128);
  DrawImage(frozen, 0, 0);
  SetColor(255, 255, 255);
  Draw(images_.main, 109, 42);
  // Recomputed every frame because the controls change the plane and the stock.
  exits_ = HangarExits(level_.targets, plane_, level_.hangar);
  DrawLoad();
  DrawButtons();
  DrawExits(exits_);
  // HoveredHelp gives 0 when the mouse is over no area, so text 0 is shown then.
  DrawMarkupClipped(texts[HoveredHelp()], kHelpX, kHelpY, 1, kHelpWidth, 40);
  // Input is handled after drawing, so a change shows up on the next frame.
  bool leave = HandleControls();
  if (!leave) leave = HandleExits();
  // Escape is honoured only when nothing else has already ended the frame, and only after the
  // player confirms.
  if (!leave && KeyHit(vk::kEscape) > 0 && Confirm(36, 460, 200)) {
    MissionResult() = 5;
    leave = true;
  }
  // A close request overwrites any result set earlier in this frame with 5.
  if (AppCloseRequested()) {
    MissionResult() = 5;
    leave = true;
  }
  if (first && !leave) ShowHint("hangar");
  if (musicMod) musicPlayer.Update();
  ConsoleFrame(kConsoleHangar);
  if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
  PresentFrame(vsync);
  return leave;
}

// Every plus, minus and full-fuel click is passed to load_, and the sound it returns is played,
// which is the refused sound when nothing changed. Take-off fails only when the aircraft has no
// fuel; the player is then warned and the screen stays. Arcade take-off applies only when a user
// is signed in and has arcade set.
bool THangarScreen::HandleControls() {
  for (const TLoadButtons& b : kLoadButtons) {
    if (Clicked({b.x, b.y, kButtonW, kButtonH})) Play(load_.Press(b.plus));
    if (Clicked({b.x + kMinusOffset, b.y, kButtonW, kButtonH})) Play(load_.Press(b.minus));
  }
  if (Clicked(kFullFuel)) Play(load_.Press(THangarControl::kFullFuel));
  if (!Clicked(kTakeOff)) return false;
  if (!load_.TakeOff(currentUser && currentUser->arcade)) {
    Play("CANT_FLY_WARNING");
    MessageBox(0, 0, 300, 150, texts[28], kBoxOneButton | kBoxCentreX | kBoxCentreY);
    return false;
  }
  Play("BUTTON_CLICK");
  return true;
}

// Exits are checked in a fixed order. Finish and end leave at once with results 1 and 2. Give up
// and replay ask first and leave with results 3 and 4; answering no keeps the screen open. Replay
// needs no enabling.
bool THangarScreen::HandleExits() {
  if (exits_.finish && Clicked(kFinish)) {
    Play("BUTTON_CLICK");
    MissionResult() = 1;
    return true;
  }
  if (exits_.end && Clicked(kEnd)) {
    Play("BUTTON_CLICK");
    MissionResult() = 2;
    return true;
  }
  if (exits_.giveUp && Clicked(kGiveUp)) {
    Play("BUTTON_CLICK");
    if (Confirm(29, 460, 200)) {
      MissionResult() = 3;
      return true;
    }
  }
  if (Clicked(kReplay)) {
    Play("BUTTON_CLICK");
    if (Confirm(30, 460, 200)) {
      MissionResult() = 4;
      return true;
    }
  }
  return false;
}

void THangarScreen::DrawLoad() const {
  const TAircraftSpec& spec = PlaneSpec();
  // Fuel is shown as whole cells, so any fraction is dropped.
  const int cells = static_cast<int>(plane_.fuel);
  // Cells fill columns of four: cell i goes to column i / 4, row i % 4. For example, i = 5 is
  // column 1, row 1, drawn at x = 706 + 10 + 27.25 = 743.25 and y = 221 + 26.33 - 12.5 = 234.83.
  for (int i = 0; i < cells; ++i)
    Draw(images_.fuelCell, 706 + 10 * (i % 4) + 27.25f * static_cast<float>(i / 4),
         221 + 26.33f * static_cast<float>(i % 4) - 12.5f * static_cast<float>(i / 4));
  // The bay shows one thing only: the camera if fitted, else the crates, else the bay bombs full
  // or empty.
  if (plane_.hasCamera)
    Draw(images_.camera, 414, 342);
  else if (plane_.crates != 0)
    Draw(images_.crate, 412, 346);
  else
    Draw(plane_.bayFull ? images_.bayFull : images_.bayEmpty, 402, 318);
  // Slot s shows a bomb when rackBombs reaches s. Otherwise it shows an empty rack when the
  // aircraft's bomb capacity beyond the four bay bombs reaches s, and otherwise nothing. For
  // example, with WB = 6 only slots 1 and 2 appear.
  for (int s = 1; s <= 6; ++s) {
    const TPoint2 at = kRackSlots[s - 1];
    if (plane_.rackBombs >= s)
      Draw(images_.rackBomb[s - 1], at.x, at.y);
    else if (spec.WB - kBayBombs >= s)
      Draw(images_.rackFree[s - 1], at.x, at.y);
  }
  // Boxes follow the same rule as the racks: loaded up to the count in the plane, free up to the
  // WG23 and WG762 capacities.
  for (int k = 1; k <= kBoxSlots; ++k) {
    const TPoint2 at23 = kBox23Slots[k - 1];
    if (plane_.ammo23 >= k)
      Draw(images_.box23, at23.x, at23.y);
    else if (spec.WG23 >= k)
      Draw(images_.box23Free, at23.x, at23.y);
    const TPoint2 at762 = kBox762Slots[k - 1];
    if (plane_.ammo762 >= k)
      Draw(images_.box762, at762.x, at762.y);
    else if (spec.WG762 >= k)
      Draw(images_.box762Free, at762.x, at762.y);
  }
  DrawMarkup(std::to_string(load_.Load()), 647, 150, 1, kAlignLeft, 0);
  DrawMarkup(std::to_string(load_.FreeCapacity()), 647, 167, 1, kAlignLeft, 0);
  const THangarSettings& stock = level_.hangar;
  // Stock counts, each followed by text 65 and centred under its picture.
  const struct {
    int count, x, y;
  } stocks[] = {{stock.bombs, 237, 474},        {stock.boxes762mm, 216, 378}, {stock.boxes23mm, 192, 285},
                {stock.reconDevices, 655, 527}, {stock.fuelCells, 812, 399},  {stock.woodCrates, 612, 278}};
  for (const auto& s : stocks) DrawMarkup(std::to_string(s.count) + texts[65], s.x, s.y, 1, kAlignCenter, 0);
}

void THangarScreen::DrawButtons() const {
  for (const TLoadButtons& b : kLoadButtons) {
    // Only the pressed look is drawn here, and only while the button is held.
    if (Pressed({b.x, b.y, kButtonW, kButtonH})) Draw(images_.plus, static_cast<float>(b.x), static_cast<float>(b.y));
    if (Pressed({b.x + kMinusOffset, b.y, kButtonW, kButtonH}))
      Draw(images_.minus, static_cast<float>(b.x + kMinusOffset), static_cast<float>(b.y));
  }
  if (Pressed(kFullFuel)) Draw(images_.fullFuel, kFullFuel.x, kFullFuel.y);
  if (Pressed(kTakeOff)) Draw(images_.fly, kTakeOff.x, kTakeOff.y);
}

// A disabled exit gets its grey frame (0 to 2), and an enabled one gets its pressed frame (4 to 7)
// only while held. Replay is always enabled, so its -1 grey frame is never drawn.
void THangarScreen::DrawExits(const THangarExits& exits) const {
  const struct {
    TRect rect;
    bool enabled;
    int pressedFrame, greyFrame;
  } buttons[] = {
      {kFinish, exits.finish, 4, 0}, {kEnd, exits.end, 5, 1}, {kGiveUp, exits.giveUp, 6, 2}, {kReplay, true, 7, -1}};
  for (const auto& b : buttons) {
    const float x = static_cast<float>(b.rect.x), y = static_cast<float>(b.rect.y);
    if (!b.enabled)
      Draw(images_.exits, x, y, b.greyFrame);
    else if (Pressed(b.rect))
      Draw(images_.exits, x, y, b.pressedFrame);
  }
}

int THangarScreen::HoveredHelp() const {
  for (const THelpArea& area : kHelpAreas)
    if (Over(area.rect)) return area.text;
  return 0;
}

constexpr const char* kFolder = "ui/weapon/";

std::string WeaponPicture(const std::string& name) { return std::string(kFolder) + name; }

}  // namespace

// Lists the same required names LoadHangarImages loads, with rack pictures numbered 2 to 7 (s +
// 1). The optional take-off picture is not listed.
std::vector<std::string> HangarImageFiles() {
  std::vector<std::string> files;
  for (const char* name : {"main.png", "plus.png", "minus.png", "fuel_full.png", "exits.png", "fuel.png", "recon.png",
                           "woodbox.png", "1c4b.png", "ghost4.png", "23.png", "23-a.png", "762.png", "762-a.png"})
    files.push_back(WeaponPicture(name));
  for (int s = 1; s <= 6; ++s) {
    files.push_back(WeaponPicture(std::to_string(s + 1) + "c.png"));
    files.push_back(WeaponPicture(std::to_string(s + 1) + "c-a.png"));
  }
  return files;
}

THangarImages LoadHangarImages() {
  auto require = [](const std::string& name) { return RequireImage(ResourcePrefix + WeaponPicture(name)); };
  THangarImages im;
  im.main = require("main.png");
  im.plus = require("plus.png");
  im.minus = require("minus.png");
  im.fullFuel = require("fuel_full.png");
  // The exits picture is loaded as an animation of kExitW by kExitH frames, and DrawExits uses
  // frames 0 to 7.
  im.exits = RequireAnimImage(ResourcePrefix + WeaponPicture("exits.png"), kExitW, kExitH, 0, 8);
  im.fuelCell = require("fuel.png");
  im.camera = require("recon.png");
  im.crate = require("woodbox.png");
  im.bayFull = require("1c4b.png");
  im.bayEmpty = require("ghost4.png");
  for (int s = 1; s <= 6; ++s) {
    im.rackBomb[s - 1] = require(std::to_string(s + 1) + "c.png");
    im.rackFree[s - 1] = require(std::to_string(s + 1) + "c-a.png");
  }
  im.box23 = require("23.png");
  im.box23Free = require("23-a.png");
  im.box762 = require("762.png");
  im.box762Free = require("762-a.png");
  // Loaded only when present; DrawButtons then skips the pressed take-off look through Draw's null
  // check.
  const std::string fly = ResourcePrefix + "ui\\campaign\\fly.png";
  if (ResourceExists(fly)) im.fly = LoadImage(fly);
  return im;
}

void HangarScreen(const THangarImages& images, TPlayerPlane& plane, TLevel& level) {
  // The remembered frame start and the start time let the mission clock skip the time spent here.
  const uint32_t rememberedFrameStart = frameStart;
  const uint32_t start = TimeMs();
  TSoundFx::PauseAll();
  ImagePtr frozen = CreateImage(kScreenWidth, kScreenHeight, 1, 0);
  GrabImage(*frozen, 0, 0);
  THangarScreen screen(images, plane, level);
  screen.Enter();
  // Flushing input and clearing clickState keeps the click or key that opened the hangar from
  // acting on its first frame; the same is done on the way out.
  FlushKeys();
  FlushMouse();
  clickState = 0;
  ReportScriptEvent("hangar");
  for (bool first = true; !screen.Frame(*frozen, first); first = false) {
  }
  // Shifts frameStart by the time spent in the hangar; for example, 1000 plus a 5000 ms stay gives
  // 6000.
  frameStart = rememberedFrameStart + (TimeMs() - start);
  TSoundFx::ResumeAll();
  FlushKeys();
  FlushMouse();
  clickState = 0;
}
