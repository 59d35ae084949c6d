#pragma once
// The gadgets of the six level pages (Sky, Back, Land line, Hangar, Units,
// Targets). Each gadget hands its change to TEditor; Sync shows the editor's
// state again, leaving alone the text field being typed in.
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Simple_Counter.H>
#include <FL/Fl_Slider.H>

#include <array>
#include <memory>
#include <string>

#include "editor/editor.h"

class TEditPanel;

// A picture folder browsed with a scroll bar: name label, preview, Apply.
struct TPictureBrowser {
  std::string folder;
  int previewWidth = 0;  // columns of the picture the preview shows (0: all)
  int index = 0;
  std::string name;
  Fl_Box* nameLabel = nullptr;
  Fl_Box* preview = nullptr;
  Fl_Scrollbar* scroll = nullptr;
  Fl_Button* apply = nullptr;
  std::unique_ptr<Fl_RGB_Image> image;
  std::string labelText;
};

struct TLevelPages {
  TLevelPages(TEditPanel& panel);
  void Sync();
  void ShowPicture(TPictureBrowser& browser, int index);
  // Fills the target rows from the chosen target, as a click on the list does.
  void ShowTarget();

  TEditPanel& panel;
  TEditor& editor;
  TPictureBrowser sky, back, pattern;

  // Land line
  Fl_Button* drawBrush = nullptr;
  Fl_Button* eraseBrush = nullptr;
  Fl_Button* importPng = nullptr;
  Fl_Button* applyPattern = nullptr;
  Fl_Box* waterLabel = nullptr;
  Fl_Slider* water = nullptr;
  std::string waterText;

  // Hangar
  Fl_Check_Button* noHangarOnStart = nullptr;
  Fl_Check_Button* noHangarOnLand = nullptr;
  Fl_Group* hangarGroup = nullptr;
  std::string hangarTitle;
  std::array<Fl_Box*, 6> hangarLabels{};
  std::array<Fl_Simple_Counter*, 6> hangarSteppers{};
  std::array<std::string, 6> hangarTexts;

  // Units
  Fl_Box* idLabel = nullptr;
  std::string idText;
  Fl_Choice* behaviour = nullptr;
  Fl_Choice* group = nullptr;
  Fl_Box* healthLabel = nullptr;
  std::string healthText;
  Fl_Scrollbar* health = nullptr;
  Fl_Button* flip = nullptr;
  Fl_Button* remove = nullptr;
  Fl_Group* aiProperties = nullptr;
  Fl_Choice* aiType = nullptr;
  std::array<Fl_Round_Button*, 3> appearOn{};  // "As on map", "Left", "Right"
  Fl_Input* delay = nullptr;
  Fl_Input* altitude = nullptr;
  Fl_Button* altitudePick = nullptr;
  Fl_Box* targetLabel = nullptr;
  std::string targetText;
  Fl_Button* targetPick = nullptr;
  Fl_Check_Button* fire = nullptr;
  Fl_Group* fighterProps = nullptr;
  std::array<Fl_Output*, 4> patrol{};  // from x, to x, from y, to y
  Fl_Button* patrolPick = nullptr;
  Fl_Round_Button* stay = nullptr;
  Fl_Round_Button* away = nullptr;
  Fl_Group* transport = nullptr;
  Fl_Round_Button* troops = nullptr;
  Fl_Round_Button* cargo = nullptr;
  Fl_Input* count = nullptr;

  // Targets
  Fl_Input* title = nullptr;
  Fl_Multiline_Input* description = nullptr;
  Fl_Multiline_Input* reconInfo = nullptr;
  Fl_Hold_Browser* targetList = nullptr;
  Fl_Choice* kind = nullptr;
  Fl_Group* condition = nullptr;
  Fl_Box* kindLabel = nullptr;
  Fl_Input* targetCount = nullptr;
  Fl_Box* conditionLabel = nullptr;
  Fl_Choice* targetGroup = nullptr;
  Fl_Box* percentLabel = nullptr;
  std::string percentText;
  Fl_Group* orRow = nullptr;
  Fl_Choice* orGroup = nullptr;
  Fl_Choice* outcome = nullptr;
  Fl_Group* nearRow = nullptr;
  Fl_Box* pointLabel = nullptr;
  std::string pointText;
  Fl_Button* pointPick = nullptr;
  Fl_Input* radius = nullptr;
  Fl_Input* startTime = nullptr;
  Fl_Input* endTime = nullptr;
  Fl_Input* targetDescription = nullptr;
};
