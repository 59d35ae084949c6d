/*
 * Starts, runs and shuts down the game. RunProgram opens the log and the platform, then StartUp
 * parses the command line and mounts the data. A loop then runs as long as restartGraphics is set.
 * Each pass rereads the configuration and opens graphics and shared images, then runs the editor,
 * an autopilot run or the main menu. The editor and autopilot paths shut everything down and
 * return from inside the loop; the menu path leaves the loop when it returns without asking for a
 * restart.
 */
#include "app/program.h"

#include <cstdio>

#include "app/autopilot_campaign.h"
#include "app/autopilot_command.h"
#include "base/config.h"
#include "base/log.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/render.h"
#include "gfx/system.h"
#include "gfx/timing.h"
#include "mission/console.h"
#include "res/audio.h"
#include "res/music.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/main_menu.h"
#include "screens/mission_screens.h"
#include "screens/postflight_screen.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/required.h"
#include "ui/widgets.h"

namespace {

constexpr const char* kWindowTitle = "The Vx-4: Diving bomber";

// The CRC table and pak streams are set up before any archive is searched or mounted. A missing or
// damaged data.pak ends the process through StopProgram. Texts and music are read only after the
// archives are mounted.
TCommandLine StartUp(int argc, char** argv) {
  BuildCrcTable();
  RegisterPakStreams();

  consoleEnabled = PathExists("console.ini");
  unlockQuick = PathExists("unlockquick.ini");
  SetWindowTitle(kWindowTitle);

  TCommandLine line = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  editorMode = line.editorMode;
  windowed = line.windowed;
  debugInfo = false;

  if (FindArchive("data.pak").empty()) {
    StopProgram("The game data \"data.pak\" was not found in the working folder \"" + CurrentFolder() +
                "\". Start the game from the folder that holds data.pak.");
  }
  if (!MountGameArchives()) {
    StopProgram("The game data \"data.pak\" in \"" + CurrentFolder() + "\" is damaged (see vx4.log).");
  }
  musicMod = ResourceExists(ResourcePrefix + "data\\musicmod.txt");
  LoadTexts(DataPrefix + "data\\global.td");
  // Without a sound device the game runs on silently.
  StartAudio();
  musicPlayer.Load(ResourcePrefix + "data\\music.pls");
  musicPlayer.Shuffle();
  musicPlayer.drawTitle = [](const std::string& title, int x, int y) { DrawMarkup(title, x, y, 0, kAlignCenter, 0); };
  console.showPostInfo = ShowPostInfo;
  InstallMissionScreens();
  return line;
}

// Opens the game's screen as the settings ask; a full-screen mode the display
// refuses falls back to a window rather than leaving the player with nothing.
void OpenGameGraphics() {
  // With "-w" or windowed=1 in the configuration, the window opens with depth 0 at 60 Hz.
  // Otherwise the configured depth and rate are tried.
  const bool inWindow = windowed || windowedSetting;  // "-w" or the options screen's choice
  bool opened = inWindow ? OpenGraphics(kScreenWidth, kScreenHeight, 0, 60)
                         : OpenGraphics(kScreenWidth, kScreenHeight, colorDepth, refreshRate);
  // Only a refused full-screen mode is retried as a window; a window that fails ends the program.
  if (!opened && !inWindow) {
    WriteLog("Full screen " + std::to_string(colorDepth) + " bit at " + std::to_string(refreshRate) +
             " Hz failed; opening a window");
    opened = OpenGraphics(kScreenWidth, kScreenHeight, 0, 60);
  }
  if (!opened) StopProgram("Failed DirectX initialization!");
  // Records the rate the display actually gave, replacing the configured or probed value.
  refreshRate = static_cast<uint8_t>(GraphicsHertz());
  ShowSystemPointer(false);
}

void LoadSharedImages() {
  // Needs open graphics, so it runs after OpenGameGraphics on every pass. Each cursor image gets a
  // handle offset so it is positioned relative to that point.
  SetAutoImageFlags(2);
  SetBlend(kBlendAlpha);
  cursorImage = RequireImage(ResourcePrefix + "ui\\main\\Normal.png");
  SetImageHandle(*cursorImage, 3, 3);
  targetCursorImage = RequireImage(ResourcePrefix + "ui\\main\\Target.png");
  SetImageHandle(*targetCursorImage, 14, 14);
  dotCursorImage = RequireImage(ResourcePrefix + "ui\\main\\Dot.png");
  SetImageHandle(*dotCursorImage, 4, 4);
  LoadFont(ResourcePrefix + "fonts\\arial16b.fon", 0);
  LoadFont(ResourcePrefix + "fonts\\arial12b.fon", 1);
  LoadWidgetImages();
}

// Stays null until main() calls SetEditorEntry. Without it, RunEditor notifies the player and
// returns status 2.
TEditorEntry editorEntry = nullptr;

int RunEditor() {
  if (editorEntry) return editorEntry();
  Notify("The mission editor is not part of this build yet.", true);
  return 2;
}

}  // namespace

void SetEditorEntry(TEditorEntry entry) { editorEntry = entry; }

// args[0] is the program name; with no further argument every field keeps its default. "-autopilot
// L1 hardcore" gives level L1, hardcore and a window. "-autopilot" without a level sets nothing.
// "-autopilot-campaign continue" sets continue with hardcore false.
TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  if (args.size() < 2) return line;
  if (args[1] == "-ed") {
    line.editorMode = true;
  } else if (args[1] == "-w") {
    line.windowed = true;
  } else if (args[1] == "-autopilot" && args.size() >= 3) {
    line.autopilotLevel = args[2];
    line.autopilotHardcore = args.size() >= 4 && (args[3] == "1" || args[3] == "hardcore");
    line.windowed = true;
  } else if (args[1] == "-autopilot-campaign") {
    line.autopilotCampaign = true;
    line.autopilotHardcore = args.size() >= 3 && (args[2] == "1" || args[2] == "hardcore");
    line.autopilotContinue = args.size() >= 3 && args[2] == "continue";
    line.windowed = true;
  }
  return line;
}

int RunProgram(int argc, char** argv) {
  // The log comes before the platform, so a start without a display leaves
  // its reason in the log too.
  OpenLog("vx4.log");
  if (!InitPlatform()) {
    WriteLog("Failed DirectX initialization!");
    std::fprintf(stderr, "Failed DirectX initialization!\n");
    CloseLog();
    return 1;
  }
  const TCommandLine line = StartUp(argc, argv);
  // A headless autopilot flight runs on the harness clock: as fast as the
  // simulation goes, and the same flight every time.
  const bool autopilotRun = !line.autopilotLevel.empty() || line.autopilotCampaign;
  // The fake clock is used only when there is no display; a windowed autopilot run keeps real
  // time.
  if (autopilotRun && IsHeadless()) UseFakeClock(true);

  // Set so the loop runs at least once. A screen that needs the graphics reopened sets it again.
  restartGraphics = true;
  while (restartGraphics) {
    // On a restart the previous graphics are closed before the configuration is reread and they
    // are reopened.
    if (GraphicsOpen()) EndGraphics();
    restartGraphics = false;
    ReadConfig("config.ini");
    musicPlayer.Stop();
    if (!editorMode) OpenGameGraphics();
    if (!editorMode) LoadSharedImages();
    arrowsImage = RequireImage(ResourcePrefix + "ui/main/Arrows.png");
    SeedRandom(static_cast<int32_t>(TimeMs()));
    fallbackSound = LoadSound(ResourcePrefix + "sounds\\no_sound.wav", false);
    if (editorMode) {
      int status = RunEditor();
      StopAudio();
      CloseLog();
      ShutdownPlatform();
      return status;
    }
    ResetMouseState();
    if (autopilotRun) {
      // "continue" wins over "hardcore"; ParseCommandLine never sets both, since both come from
      // the same argument.
      const TCampaignStart start = line.autopilotContinue   ? TCampaignStart::kContinue
                                   : line.autopilotHardcore ? TCampaignStart::kHardcore
                                                            : TCampaignStart::kArcade;
      const int status = line.autopilotCampaign ? RunAutopilotCampaign(start)
                                                : RunAutopilotCommand(line.autopilotLevel, line.autopilotHardcore);
      // Sounds are reset before audio stops and graphics close, the same order as the normal
      // shut-down below.
      TSoundFx::Reset();
      StopAudio();
      EndGraphics();
      CloseLog();
      ShutdownPlatform();
      return status;
    }
    MainMenu();
  }

  // Reached only when MainMenu returned without a restart request.
  musicPlayer.Clear();
  musicPlayer.Stop();
  TSoundFx::Reset();
  StopAudio();
  EndGraphics();
  CloseLog();
  ShutdownPlatform();
  return 0;
}
