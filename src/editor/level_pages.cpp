/*
 * Builds the widgets of the edit panel's level pages (sky and background picture browsers, land
 * line, hangar, units and mission targets) and keeps them showing the editor's level. Each
 * gadget's callback is set through On, which wraps the action so panel.AfterChange runs after it.
 * The actions write into TEditor, and Sync and ShowTarget read the level, the selected unit and
 * the current target back into the widgets, usually changing a widget only when its shown value
 * differs. ShowText leaves a field alone while it has focus, and labels are kept in member strings
 * because FLTK's label() keeps the pointer rather than a copy. The picture browsers page through a
 * folder's image files with a scroll bar and show a scaled preview.
 */
#include "editor/level_pages.h"

#include <FL/Fl.H>

#include <functional>

#include "editor/edit_panel.h"
#include "res/image_files.h"

namespace {

// The picture browsers list only files with these extensions, both when counting and when fetching
// the n-th file.
const std::vector<std::string> kPictureExtensions = {"png", "jpg"};
constexpr const char* kHangarCaptions[] = {"Wood crates",   "Cells of fuel",         "Bombs",
                                           "Recon devices", "Boxes of 23mm bullets", "Boxes of 7.62mm bullets"};
// The hangar steppers' lower bounds, one per row in caption order; the fuel row starts at 1, all
// others at 0.
constexpr int kHangarMin[] = {0, 1, 0, 0, 0, 0};
// Upper bounds by row: Bombs, for example, run from 0 to 160.
constexpr int kHangarMax[] = {10, 400, 160, 5, 60, 60};
// Each row's y offset inside the hangar group, 24 pixels apart.
constexpr int kHangarRows[] = {8, 32, 56, 80, 104, 128};

// Gadget callbacks carry a std::function owned by the pages.
std::vector<std::unique_ptr<std::function<void()>>> actions;

void RunAction(Fl_Widget*, void* data) { (*static_cast<std::function<void()>*>(data))(); }

template <typename W>
W* On(W* widget, TEditPanel& panel, std::function<void()> action) {
  // The panel is captured by reference, so it must outlive every widget built here; AfterChange
  // always runs after the action itself.
  actions.push_back(std::make_unique<std::function<void()>>([&panel, action = std::move(action)] {
    action();
    panel.AfterChange();
  }));
  widget->callback(RunAction, actions.back().get());
  return widget;
}

Fl_Box* Label(int x, int y, int w, int h, const char* text) {
  auto* box = new Fl_Box(x, y, w, h, text);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return box;
}

Fl_Group* GroupBox(int x, int y, int w, int h, const char* title) {
  auto* group = new Fl_Group(x, y, w, h, title);
  group->box(FL_ENGRAVED_BOX);
  group->align(FL_ALIGN_TOP_LEFT);
  return group;
}

// Item 0 is the given "none" text and items 1 to 26 are A to Z, so a list index equals the group
// number that SetGroup stores.
void FillGroups(Fl_Choice* choice, const char* none) {
  choice->add(none);
  for (char c = 'A'; c <= 'Z'; ++c) {
    const char letter[2] = {c, 0};
    choice->add(letter);
  }
}

// Shows `text` unless the user is typing in the field.
void ShowText(Fl_Input_* field, const std::string& text) {
  // A field with focus is never overwritten, so the user's half-typed text survives a Sync; equal
  // text is skipped so the cursor is not reset.
  if (Fl::focus() != field && text != field->value()) field->value(text.c_str());
}

void ShowIf(Fl_Widget* widget, bool shown) {
  if (shown) {
    widget->show();
  } else {
    widget->hide();
  }
}

void SetLabel(Fl_Widget* widget, std::string& storage, const std::string& text) {
  // An unchanged label returns early, so repeated Syncs cause no relabel or redraw.
  if (storage == text) return;
  storage = text;
  widget->label(storage.c_str());
  widget->redraw_label();
}

}  // namespace

TLevelPages::TLevelPages(TEditPanel& owner) : panel(owner), editor(owner.editor()) {
  // Builds one picture browser inside `page`: a name label 18 pixels above the preview box, a
  // horizontal scroll bar under it that shows the picture at its position, and an apply button
  // only when `apply` is given. It ends by loading picture 0.
  auto browserPage = [&](TPictureBrowser& b, Fl_Group* page, const char* folder, int width, const char* apply,
                         int applyWidth, int x, int y, int w, int h) {
    b.folder = folder;
    b.previewWidth = width;
    page->begin();
    b.nameLabel = Label(x, y - 18, w, 18, "");
    b.preview = new Fl_Box(x, y, w, h);
    b.preview->box(FL_DOWN_BOX);
    b.scroll = On(new Fl_Scrollbar(x, y + h, w, 16), panel, [this, &b] { ShowPicture(b, b.scroll->value()); });
    b.scroll->type(FL_HORIZONTAL);
    b.scroll->step(1);
    if (apply) b.apply = new Fl_Button(x, y + h + 24, applyWidth, 24, apply);
    page->end();
    ShowPicture(b, 0);
  };
  // Every page is laid out from the origin of page 0, so all pages share one coordinate base.
  const int ox = panel.levelPage(0)->x(), oy = panel.levelPage(0)->y();
  browserPage(sky, panel.levelPage(kPageSky), "level\\skis", 1024, "Apply this sky", 160, ox + 14, oy + 22, 328, 208);
  On(sky.apply, panel, [this] { editor.ApplySky(sky.name); });
  browserPage(back, panel.levelPage(kPageBack), "level\\backs", 1024, "Apply this background", 160, ox + 14, oy + 22,
              328, 208);
  On(back.apply, panel, [this] { editor.ApplyBack(back.name); });

  // Land line
  Fl_Group* land = panel.levelPage(kPageLandLine);
  // The pattern browser gets no apply button of its own; the "Apply pattern" button below uses
  // pattern.name.
  browserPage(pattern, land, "level\\patterns", 0, nullptr, 0, ox + 142, oy + 26, 200, 200);
  land->begin();
  Label(ox + 222, oy + 250, 60, 18, "Pattern:");
  Fl_Group* brushes = GroupBox(ox + 14, oy + 50, 96, 192, "Edit land line");
  drawBrush = On(new Fl_Button(ox + 18, oy + 58, 80, 24, "Draw Brush"), panel, [this] { editor.ChooseBrush(true); });
  eraseBrush = On(new Fl_Button(ox + 18, oy + 90, 80, 24, "Erase Brush"), panel, [this] { editor.ChooseBrush(false); });
  importPng =
      On(new Fl_Button(ox + 18, oy + 122, 80, 24, "Import from PNG"), panel, [this] { editor.ImportFromPng(); });
  applyPattern = On(new Fl_Button(ox + 18, oy + 194, 80, 24, "Apply pattern"), panel,
                    [this] { editor.ApplyPattern(pattern.name); });
  brushes->end();
  Label(ox + 14, oy + 6, 64, 18, "Water level:");
  waterLabel = Label(ox + 80, oy + 6, 32, 18, "20");
  water = On(new Fl_Slider(ox + 118, oy + 46, 16, 200), panel,
             [this] { editor.SetWater(static_cast<int>(water->value())); });
  water->type(FL_VERT_NICE_SLIDER);
  // The bounds run from 200 down to 0, so this vertical slider shows a higher water level nearer
  // its top.
  water->bounds(200, 0);
  water->step(1);
  land->end();

  // Hangar
  Fl_Group* hangar = panel.levelPage(kPageHangar);
  hangar->begin();
  Fl_Group* outer = GroupBox(ox + 14, oy + 18, 328, 232, nullptr);
  noHangarOnStart = On(new Fl_Check_Button(ox + 18, oy + 26, 160, 20, "Don't open hangar on start"), panel,
                       [this] { editor.SetNoHangarOnStart(noHangarOnStart->value() != 0); });
  noHangarOnLand = On(new Fl_Check_Button(ox + 178, oy + 26, 160, 20, "Don't open hangar on land"), panel,
                      [this] { editor.SetNoHangarOnLand(noHangarOnLand->value() != 0); });
  hangarGroup = GroupBox(ox + 18, oy + 66, 312, 176, "Hangar capacity");
  for (int row = 0; row < 6; ++row) {
    // Row 1 (fuel cells), for example, sits at oy + 66 + 32 = oy + 98.
    const int y = oy + 66 + kHangarRows[row];
    Label(ox + 30, y, 128, 18, kHangarCaptions[row]);
    hangarLabels[static_cast<size_t>(row)] = Label(ox + 176, y, 40, 18, "");
    auto* stepper = new Fl_Simple_Counter(ox + 236, y, 40, 18);
    stepper->bounds(kHangarMin[row], kHangarMax[row]);
    stepper->step(1);
    stepper->textsize(1);
    // row is captured by value, so each stepper reports its own row to SetHangarValue.
    hangarSteppers[static_cast<size_t>(row)] = On(stepper, panel, [this, row] {
      editor.SetHangarValue(row, static_cast<int>(hangarSteppers[static_cast<size_t>(row)]->value()));
    });
  }
  hangarGroup->end();
  outer->end();
  hangar->end();

  // Units
  Fl_Group* units = panel.levelPage(kPageUnits);
  units->begin();
  idLabel = Label(ox + 14, oy + 4, 80, 16, "");
  Fl_Group* props = GroupBox(ox + 14, oy + 36, 328, 160, "Selected unit's properties");
  const int ux = ox + 14, uy = oy + 36;
  Label(ux + 34, uy + 11, 40, 16, "AI Type");
  behaviour = On(new Fl_Choice(ux + 76, uy + 8, 232, 20), panel, [this] { editor.SetBehaviour(behaviour->value()); });
  // The list position is the aiMode value passed to SetBehaviour, so these items must stay in this
  // order.
  for (const char* item : {"Disabled", "Keep ground", "Partol", "Attack"}) behaviour->add(item);
  behaviour->value(1);
  Label(ux + 3, uy + 43, 40, 16, "Group");
  group = On(new Fl_Choice(ux + 76, uy + 40, 232, 20), panel, [this] { editor.SetGroup(group->value()); });
  FillGroups(group, "None");
  group->value(0);
  Label(ux + 4, uy + 72, 70, 16, "Initial health");
  healthLabel = Label(ux + 76, uy + 72, 44, 16, "100%");
  health = On(new Fl_Scrollbar(ux + 124, uy + 72, 184, 16), panel,
              [this] { editor.SetHealth(static_cast<int>(health->value())); });
  health->type(FL_HORIZONTAL);
  // FLTK's value(position, size, first, total) form: position 100 with a slider size of 1 over 101
  // steps starting at 0 gives a range of 0 to 100, so the bar reads percent directly.
  health->value(100, 1, 0, 101);
  flip = On(new Fl_Button(ux + 76, uy + 104, 88, 24, "Flip unit"), panel, [this] { editor.Flip(); });
  remove = On(new Fl_Button(ux + 220, uy + 104, 88, 24, "Delete"), panel, [this] { editor.Delete(); });
  props->end();

  const int ax = ox + 14, ay = oy + 214;
  aiProperties = GroupBox(ax, ay, 328, 440, "AI Properties");
  Label(ax + 34, ay + 3, 40, 16, "AI Type");
  aiType = On(new Fl_Choice(ax + 76, ay + 4, 232, 20), panel, [this] { editor.SetAiType(aiType->value()); });
  // The index is stored as aiMode for air units; Sync shows the fighter box for 2 (Fighter) and
  // the transport box for 3 (Transport).
  for (const char* item : {"Bomber", "Dive bomber", "Fighter", "Transport", "Anti-Tank"}) aiType->add(item);
  aiType->value(0);
  Fl_Group* appear = GroupBox(ax + 12, ay + 40, 296, 104, "Appeare on");
  const char* appearLabels[] = {"As on map", "Left", "Right"};
  const int appearX[] = {116, 12, 212};
  // Radio i sets appearOn to i (0 As on map, 1 Left, 2 Right); the x offsets place Left first on
  // screen, though its index is 1.
  for (int i = 0; i < 3; ++i) {
    auto* radio = new Fl_Round_Button(ax + 12 + appearX[i], ay + 48, 90, 20, appearLabels[i]);
    radio->type(FL_RADIO_BUTTON);
    appearOn[static_cast<size_t>(i)] = On(radio, panel, [this, i] { editor.SetAppearOn(i); });
  }
  Label(ax + 24, ay + 72, 150, 20, "Appear delay (sec)");
  delay = On(new Fl_Input(ax + 192, ay + 72, 96, 20), panel,
             [this] { delay->value(editor.SetDelayText(delay->value()).c_str()); });
  // These fields report only on Enter or when the edit is finished, not on every keystroke.
  delay->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
  delay->value("0");
  Label(ax + 16, ay + 104, 80, 20, "Height (250-650)");
  altitude = On(new Fl_Input(ax + 104, ay + 104, 128, 20), panel,
                [this] { altitude->value(editor.SetAltitudeText(altitude->value()).c_str()); });
  altitude->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
  altitude->value("300");
  altitudePick = On(new Fl_Button(ax + 240, ay + 104, 56, 20, "Pick"), panel, [this] { editor.PickAltitude(); });
  appear->end();
  Label(ax + 12, ay + 152, 44, 16, "Target");
  targetLabel = Label(ax + 60, ay + 152, 176, 16, "");
  targetPick = On(new Fl_Button(ax + 244, ay + 150, 56, 20, "Pick"), panel, [this] { editor.PickAirTarget(); });
  fire = On(new Fl_Check_Button(ax + 12, ay + 176, 80, 20, "Fire"), panel, [this] { editor.SetFire(fire->value()); });
  fighterProps = GroupBox(ax + 12, ay + 214, 296, 96, "Fighter props");
  const char* patrolCaptions[] = {"Patrol from(X)", "to", "Patrol from(Y)", "to"};
  for (int i = 0; i < 4; ++i) {
    const int fx = ax + 12 + (i % 2 == 0 ? 76 : 156), fy = ay + 222 + (i / 2) * 24;
    // The patrol box is shown in read-only fields, in the order from X, to X, from Y, to Y; it
    // changes only through the Pick button.
    auto* field = new Fl_Output(fx, fy, 56, 20, patrolCaptions[i]);
    field->value("0");
    patrol[static_cast<size_t>(i)] = field;
  }
  patrolPick = On(new Fl_Button(ax + 232, ay + 222, 56, 20, "Pick"), panel, [this] { editor.PickPatrolBox(); });
  stay = On(new Fl_Round_Button(ax + 88, ay + 278, 60, 20, "Stay"), panel, [this] { editor.SetPatrolAway(0); });
  away = On(new Fl_Round_Button(ax + 168, ay + 278, 60, 20, "Away"), panel, [this] { editor.SetPatrolAway(1); });
  // Radio type makes Stay and Away exclude each other, since both sit in the fighter group.
  stay->type(FL_RADIO_BUTTON);
  away->type(FL_RADIO_BUTTON);
  fighterProps->end();
  transport = GroupBox(ax + 12, ay + 330, 296, 40, "Transport");
  troops = On(new Fl_Round_Button(ax + 24, ay + 338, 80, 20, "Troops"), panel, [this] { editor.SetCargoKind(0); });
  cargo = On(new Fl_Round_Button(ax + 128, ay + 338, 80, 20, "Cargo"), panel, [this] { editor.SetCargoKind(1); });
  troops->type(FL_RADIO_BUTTON);
  cargo->type(FL_RADIO_BUTTON);
  Label(ax + 200, ay + 338, 40, 20, "Count");
  count = On(new Fl_Input(ax + 248, ay + 338, 48, 20), panel,
             [this] { count->value(editor.SetCountText(count->value()).c_str()); });
  count->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
  count->value("0");
  transport->end();
  aiProperties->end();
  units->end();

  // Targets
  Fl_Group* targets = panel.levelPage(kPageTargets);
  targets->begin();
  const int tx = ox + 14, ty = oy + 18;
  Fl_Group* info = GroupBox(tx, ty, 328, 176, "Mission info");
  Label(tx + 4, ty + 4, 32, 20, "Title");
  title = On(new Fl_Input(tx + 40, ty + 4, 280, 20), panel, [this] { editor.SetMissionTitle(title->value()); });
  // The mission texts are sent to the editor on every keystroke.
  title->when(FL_WHEN_CHANGED);
  Label(tx + 4, ty + 26, 80, 16, "Description");
  description = On(new Fl_Multiline_Input(tx + 8, ty + 42, 312, 40), panel,
                   [this] { editor.SetMissionDescription(description->value()); });
  description->when(FL_WHEN_CHANGED);
  Label(tx + 4, ty + 88, 80, 16, "Recon info");
  reconInfo =
      On(new Fl_Multiline_Input(tx + 8, ty + 104, 312, 48), panel, [this] { editor.SetReconInfo(reconInfo->value()); });
  reconInfo->when(FL_WHEN_CHANGED);
  for (Fl_Input_* field : {static_cast<Fl_Input_*>(description), static_cast<Fl_Input_*>(reconInfo)}) {
    field->color(FL_WHITE);
    field->textcolor(FL_BLACK);
  }
  info->end();

  const int gx = tx, gy = ty + 202;
  Fl_Group* mission = GroupBox(gx, gy, 328, 344, "Mission targets");
  targetList = On(new Fl_Hold_Browser(gx + 4, gy + 4, 312, 48), panel, [this] {
    // The browser counts from 1 and reads 0 when nothing is selected; in that case currentTarget
    // keeps its value and ShowTarget selects it again.
    if (targetList->value() > 0) editor.currentTarget = targetList->value() - 1;
    ShowTarget();
  });
  // The row order gives target indices 0, 1 and 2.
  for (const char* item : {"Magor", "Second", "Addination"}) targetList->add(item);
  targetList->value(1);
  kind = On(new Fl_Choice(gx + 4, gy + 56, 312, 20), panel, [this] { editor.SetTargetKind(kind->value()); });
  for (const char* item :
       {"N\\/A", "Destroy", "Defence", "Recon", "Supply", "Without Loss Vx4", "Landing to Second Airfield"})
    kind->add(item);
  kind->value(0);
  const int cx = gx + 4, cy = gy + 84;
  condition = new Fl_Group(cx, cy, 312, 164, "Target condition");
  condition->box(FL_ENGRAVED_BOX);
  condition->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  condition->labelsize(1);
  Label(cx + 4, cy + 2, 16, 20, "IF");
  kindLabel = Label(cx + 20, cy + 2, 48, 20, "");
  targetCount =
      On(new Fl_Input(cx + 68, cy + 2, 32, 20), panel, [this] { editor.SetTargetCountText(targetCount->value()); });
  targetCount->when(FL_WHEN_CHANGED);
  conditionLabel = Label(cx + 102, cy + 2, 94, 20, "unit(s) from group");
  targetGroup =
      On(new Fl_Choice(cx + 196, cy + 2, 40, 20), panel, [this] { editor.SetTargetGroup(targetGroup->value()); });
  FillGroups(targetGroup, "NO");
  percentLabel = Label(cx + 244, cy + 2, 60, 20, "100%");
  // The OR row and the near-point row sit on the same rectangle; ShowTarget shows or hides each
  // one from the rows that TargetRowsFor gives for the target kind.
  orRow = new Fl_Group(cx + 4, cy + 26, 300, 20);
  Label(cx + 4, cy + 26, 164, 20, "OR all units from group destroed");
  orGroup = On(new Fl_Choice(cx + 172, cy + 26, 64, 20), panel, [this] { editor.SetTargetOrGroup(orGroup->value()); });
  FillGroups(orGroup, "NO");
  orRow->end();
  nearRow = new Fl_Group(cx + 4, cy + 26, 300, 20);
  Label(cx + 4, cy + 26, 56, 20, "near point");
  pointLabel = Label(cx + 60, cy + 26, 60, 20, "0;0");
  pointPick = On(new Fl_Button(cx + 120, cy + 26, 40, 20, "Pick"), panel, [this] { editor.PickNearPoint(); });
  Label(cx + 164, cy + 26, 52, 20, "in radius");
  radius = On(new Fl_Input(cx + 220, cy + 26, 48, 20), panel, [this] { editor.SetTargetRadiusText(radius->value()); });
  radius->when(FL_WHEN_CHANGED);
  nearRow->end();
  Label(cx + 4, cy + 50, 40, 20, "THEN");
  outcome = On(new Fl_Choice(cx + 68, cy + 50, 96, 20), panel, [this] { editor.SetTargetOutcome(outcome->value()); });
  outcome->add("FAIL");
  outcome->add("SUCCESS");
  outcome->value(1);
  Label(cx + 4, cy + 74, 88, 20, "Target start from");
  startTime =
      On(new Fl_Input(cx + 92, cy + 74, 52, 20), panel, [this] { editor.SetTargetStartText(startTime->value()); });
  startTime->when(FL_WHEN_CHANGED);
  Label(cx + 148, cy + 74, 96, 20, "sec. And goes to");
  endTime = On(new Fl_Input(cx + 244, cy + 74, 52, 20), panel, [this] { editor.SetTargetEndText(endTime->value()); });
  endTime->when(FL_WHEN_CHANGED);
  Label(cx + 4, cy + 100, 120, 16, "Target description");
  targetDescription = On(new Fl_Input(cx + 4, cy + 116, 296, 20), panel,
                         [this] { editor.SetTargetDescription(targetDescription->value()); });
  targetDescription->when(FL_WHEN_CHANGED);
  condition->end();
  mission->end();
  targets->end();
  Sync();
}

void TLevelPages::ShowPicture(TPictureBrowser& b, int index) {
  // The folder is counted again on each call, so files added or removed while the editor runs are
  // picked up.
  const int files = CountImageFiles(b.folder, kPictureExtensions);
  // The index is clamped into the files that exist; an empty folder gives index 0.
  b.index = std::clamp(index, 0, std::max(0, files - 1));
  // With 5 files the bar runs 0 to 4; with no files a total of 1 keeps the range at 0 to 0.
  b.scroll->value(b.index, 1, 0, std::max(1, files));
  TPixmap picture;
  b.name = NthImageFile(b.folder, b.index, kPictureExtensions, &picture, b.previewWidth);
  SetLabel(b.nameLabel, b.labelText, b.name);
  // The preview lets go of the old image before it is destroyed, so it never draws freed memory.
  b.preview->image(nullptr);
  b.image.reset();
  if (picture.width > 0 && picture.height > 0) {
    // The picture scaled to fit the preview, as RGB bytes for FLTK.
    const int pw = b.preview->w() - 4, ph = b.preview->h() - 4;
    // One scale fits both sides and keeps the aspect ratio: a 324 by 204 inner area and a 1024 by
    // 768 picture give min(0.316, 0.266) = 0.266, so 272 by 204.
    const double scale = std::min(static_cast<double>(pw) / picture.width, static_cast<double>(ph) / picture.height);
    const int w = std::max(1, static_cast<int>(picture.width * scale));
    const int h = std::max(1, static_cast<int>(picture.height * scale));
    auto* bytes = new unsigned char[static_cast<size_t>(w) * h * 3];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Each output pixel takes the nearest source pixel; the min keeps rounding from reading
        // past the last row or column.
        const uint32_t p = ReadPixel(picture, std::min(picture.width - 1, static_cast<int>(x / scale)),
                                     std::min(picture.height - 1, static_cast<int>(y / scale)));
        unsigned char* out = bytes + (static_cast<size_t>(y) * w + x) * 3;
        out[0] = static_cast<unsigned char>(p >> 16);
        out[1] = static_cast<unsigned char>(p >> 8);
        out[2] = static_cast<unsigned char>(p);
      }
    b.image = std::make_unique<Fl_RGB_Image>(bytes, w, h, 3);
    // With alloc_array set, Fl_RGB_Image frees the pixel array with delete[] when it is destroyed,
    // so the array is owned by b.image.
    b.image->alloc_array = 1;
    b.preview->image(b.image.get());
  }
  b.preview->redraw();
}

void TLevelPages::ShowTarget() {
  const TTarget& t = editor.CurrentTargetRecord();
  // The browser counts from 1, so target 0 is row 1.
  if (targetList->value() != editor.currentTarget + 1) targetList->value(editor.currentTarget + 1);
  if (kind->value() != t.kind) kind->value(t.kind);
  const TTargetRows rows = TargetRowsFor(t.kind);
  ShowIf(condition, rows.condition);
  ShowIf(orRow, rows.orGroup);
  ShowIf(nearRow, rows.nearPoint);
  ShowIf(targetGroup, rows.groupCombo);
  conditionLabel->copy_label(rows.conditionLabel.c_str());
  // kind->text gives null for an index outside the list, and the label then falls back to empty.
  kindLabel->copy_label(kind->text(t.kind) ? kind->text(t.kind) : "");
  ShowText(targetCount, std::to_string(t.count));
  ShowText(startTime, std::to_string(t.startTime));
  ShowText(endTime, std::to_string(t.endTime));
  ShowText(radius, std::to_string(t.radius));
  ShowText(targetDescription, t.description);
  SetLabel(pointLabel, pointText, std::to_string(t.pointX) + ";" + std::to_string(t.pointY));
  if (outcome->value() != t.outcome) outcome->value(t.outcome);
  if (targetGroup->value() != t.group) targetGroup->value(t.group);
  if (orGroup->value() != t.orGroup) orGroup->value(t.orGroup);
  SetLabel(percentLabel, percentText, editor.TargetPercentLabel());
}

void TLevelPages::Sync() {
  const TLevel& lvl = editor.level();
  // Land line and water
  SetLabel(waterLabel, waterText, std::to_string(lvl.waterLevel));
  // The slider is moved only when it differs, so dragging it is not fought by the Sync that
  // follows.
  if (static_cast<int>(water->value()) != lvl.waterLevel) water->value(lvl.waterLevel);

  // Hangar
  noHangarOnStart->value(lvl.hangar.noHangarOnStart != 0);
  noHangarOnLand->value(lvl.hangar.noHangarOnLand != 0);
  SetLabel(hangarGroup, hangarTitle, editor.HangarGroupTitle());
  // One pass for each of the six hangar rows, matching the captions and bounds tables.
  for (size_t row = 0; row < 6; ++row) {
    const int value = editor.HangarValue(static_cast<int>(row));
    SetLabel(hangarLabels[row], hangarTexts[row], std::to_string(value));
    if (static_cast<int>(hangarSteppers[row]->value()) != value) hangarSteppers[row]->value(value);
  }

  // Mission texts and targets
  ShowText(title, lvl.title);
  ShowText(description, lvl.description);
  ShowText(reconInfo, lvl.reconInfo);
  ShowTarget();

  // The selected unit (the page keeps its last values when none is selected)
  const TUnitPtr& unit = editor.selectedUnit;
  if (!unit) return;
  // From here on, only the selected unit's values are shown.
  SetLabel(idLabel, idText, std::to_string(unit->id));
  SetLabel(healthLabel, healthText, std::to_string(unit->healthPercent) + "%");
  if (static_cast<int>(health->value()) != unit->healthPercent) health->value(unit->healthPercent, 1, 0, 101);
  if (group->value() != unit->group) group->value(unit->group);
  // Ground units show aiMode in the behaviour list and hide the AI panel; air units show the same
  // aiMode as an index into the aircraft AI type list.
  if (!unit->IsAirUnit()) {
    if (behaviour->value() != unit->aiMode) behaviour->value(unit->aiMode);
    aiProperties->hide();
    return;
  }
  aiProperties->show();
  if (aiType->value() != unit->aiMode) aiType->value(unit->aiMode);
  ShowIf(fighterProps, unit->aiMode == 2);
  ShowIf(transport, unit->aiMode == 3);
  ShowText(altitude, std::to_string(unit->flightHeight));
  ShowText(delay, std::to_string(unit->appearDelay));
  // Radio i is checked only when appearOn equals i, so a value above 2 leaves all three unchecked.
  for (size_t i = 0; i < 3; ++i) appearOn[i]->value(unit->appearOn == i);
  fire->value(unit->fire != 0);
  troops->value(unit->cargoKind == 0);
  cargo->value(unit->cargoKind == 1);
  ShowText(count, std::to_string(unit->count));
  stay->value(unit->patrolAway == 0);
  away->value(unit->patrolAway == 1);
  SetLabel(targetLabel, targetText, editor.AirTargetLabel());
  // Listed in the same order as the patrol fields: from X, to X, from Y, to Y.
  const int patrolValues[] = {unit->patrolFrom.x, unit->patrolTo.x, unit->patrolFrom.y, unit->patrolTo.y};
  for (size_t i = 0; i < 4; ++i) ShowText(patrol[i], std::to_string(patrolValues[i]));
}
