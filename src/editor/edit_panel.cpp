/*
 * Builds the editor's "Edit panel" window with FLTK and keeps it in step with TEditor. The tab
 * bars carry only headers, and the panel itself shows or hides the catalogue group, the level area
 * and the six level page groups. Catalogue pictures and captions are copied from
 * editor_.catalogueSlots whenever catalogueSerial changes. A press on a picture and every tab or
 * scroll change goes to the editor first and then to owner_.Sync through AfterChange. Sync also
 * switches to the Units page whenever selectionSerial moves.
 */
#include "editor/edit_panel.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include <cmath>

#include "editor/editor_window.h"
#include "editor/level_pages.h"

namespace {

// Five side tabs, of which only the first four have a side value; tab 4, "Mission", shows the
// level pages instead of the catalogue.
constexpr const char* kSideTabs[] = {"Fashists", "USSR", "Union Forces", "Neitral", "Mission"};
// Tab index to side value: tab 0 gives side 1, tab 1 gives side 0.
constexpr int kSideValues[] = {1, 0, 2, 3};
constexpr const char* kCategoryTabs[] = {"Planes", "Technics", "Ships", "Solders", "Buildings", "Decorations"};
constexpr const char* kLevelTabs[] = {"Sky", "Back", "Land line", "Hangar", "Units", "Targets"};
// Y offset of each row of two slots; seven rows for the fourteen slots.
constexpr int kSlotRows[] = {0, 79, 157, 235, 313, 390, 468};
constexpr int kTabHeight = 24;
// One scroll position moves the first shown file by seven.
constexpr int kFilesPerPage = 7;

// A tab bar of header tabs only: the pages under it are separate groups that
// the panel shows and hides.
Fl_Tabs* HeaderTabs(int x, int y, int w, const char* const* labels, int count, Fl_Callback* callback, void* data) {
  // The bar is 2 px taller than its headers, and each child group is a 2 px strip under them, so
  // no page content lives inside the bar.
  auto* tabs = new Fl_Tabs(x, y, w, kTabHeight + 2);
  for (int i = 0; i < count; ++i) {
    auto* tab = new Fl_Group(x, y + kTabHeight, w, 2, labels[i]);
    tab->end();
  }
  tabs->end();
  tabs->callback(callback, data);
  // The callback fires only when the chosen tab actually changes.
  tabs->when(FL_WHEN_CHANGED);
  return tabs;
}

// A catalogue picture: a press takes its entry.
class TSlotBox : public Fl_Box {
 public:
  TSlotBox(int x, int y, int slot, TEditPanel& panel)
      : Fl_Box(x, y, kSlotWidth, kSlotHeight), slot_(slot), panel_(panel) {}
  // Only a press is taken here; every other event keeps Fl_Box's handling.
  int handle(int event) override {
    if (event != FL_PUSH) return Fl_Box::handle(event);
    panel_.editor().TakeFromCatalogue(slot_);
    panel_.AfterChange();
    return 1;
  }

 private:
  int slot_;
  TEditPanel& panel_;
};

// The index of the chosen tab among the bar's children.
int TabIndex(Fl_Tabs* tabs) { return tabs->find(tabs->value()); }

void SelectTab(Fl_Tabs* tabs, int index) {
  if (TabIndex(tabs) != index) tabs->value(tabs->child(index));
}

}  // namespace

// A 400×768 window placed at x 624.
TEditPanel::TEditPanel(TEditor& editor, TEditorWindow& owner)
    : Fl_Double_Window(624, 0, 400, 768, "Edit panel"), editor_(editor), owner_(owner) {
  sideTabs_ = HeaderTabs(8, 8, 376, kSideTabs, 5, OnSideTab, this);
  catalogue_ = new Fl_Group(8, 8 + kTabHeight, 376, 728 - kTabHeight);
  catalogue_->box(FL_THIN_UP_BOX);
  BuildCatalogue(14, 34);
  catalogue_->end();
  levelArea_ = new Fl_Group(8, 8 + kTabHeight, 376, 728 - kTabHeight);
  levelArea_->box(FL_THIN_UP_BOX);
  levelTabs_ = HeaderTabs(14, 44, 360, kLevelTabs, 6, OnLevelTab, this);
  for (size_t k = 0; k < 6; ++k) {
    levelPageGroups_[k] = new Fl_Group(14, 44 + kTabHeight, 360, 680 - kTabHeight);
    levelPageGroups_[k]->box(FL_THIN_UP_BOX);
    levelPageGroups_[k]->end();
  }
  levelArea_->end();
  end();
  pages_ = std::make_unique<TLevelPages>(*this);
  // Clears FLTK's current group, so widgets created later are not added to this window on their
  // own.
  Fl_Group::current(nullptr);
  // The level page is set up first; ChooseSideTab(0) then hides the level area and shows the
  // catalogue for the first category.
  SelectTab(levelTabs_, levelPage_);
  ChooseLevelPage(levelPage_);
  ChooseSideTab(0);
}

TEditPanel::~TEditPanel() = default;

void TEditPanel::BuildCatalogue(int x, int y) {
  categoryTabs_ = HeaderTabs(x, y, 360, kCategoryTabs, 6, OnCategoryTab, this);
  auto* box = new Fl_Group(x, y + kTabHeight, 360, 632 - kTabHeight);
  box->box(FL_THIN_UP_BOX);
  const int left = x + 14, top = y + kTabHeight + 14;
  for (int slot = 0; slot < kCatalogueSlots; ++slot) {
    // Even slots go in the left column and odd slots in the right, with row slot / 2: slot 5 sits
    // at the right of row 2.
    const int px = left + (slot % 2 == 0 ? 12 : 164), py = top + kSlotRows[slot / 2];
    auto* picture = new TSlotBox(px, py, slot, *this);
    picture->box(FL_FLAT_BOX);
    picture->color(fl_rgb_color(236, 233, 216));
    auto* caption = new Fl_Box(px, py + kSlotHeight, kSlotWidth, 14);
    // A long name is cut at its slot's edge instead of running into the next.
    caption->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    slotPictures_[static_cast<size_t>(slot)] = picture;
    slotCaptions_[static_cast<size_t>(slot)] = caption;
  }
  pageScroll_ = new Fl_Scrollbar(left + 12, top + 548, 296, 16);
  pageScroll_->type(FL_HORIZONTAL);
  pageScroll_->step(1);
  pageScroll_->callback(OnPageScroll, this);
  box->end();
  new Fl_Button(x, y + 667, 88, 24, "Properties");
}

bool TEditPanel::CatalogueShown() const { return catalogue_->visible() != 0; }

void TEditPanel::ChooseSideTab(int tab) {
  sideTab_ = tab;
  SelectTab(sideTabs_, tab);
  if (tab == 4) {
    catalogue_->hide();
    levelArea_->show();
  } else {
    // The category chosen earlier is kept, and the catalogue is reloaded for the new side.
    ChooseCategoryTab(categoryTab_);
  }
}

void TEditPanel::ChooseCategoryTab(int tab) {
  categoryTab_ = tab;
  SelectTab(categoryTabs_, tab);
  // The Mission tab has no side of its own, so side tab 0's value stands in for it.
  const int side = kSideValues[sideTab_ < 4 ? sideTab_ : 0];
  editor_.ShowCataloguePage(0, categoryTab_, side);
  const int files = editor_.CountCatalogueFiles(categoryTab_, side);
  // Rounded-up pages, with at least one: 15 files give 3 positions, 0..2, which start at files 0,
  // 7 and 14. The scroll bar is reset to position 0.
  const int positions = std::max(1, (files + kFilesPerPage - 1) / kFilesPerPage);
  pageScroll_->value(0, 1, 0, positions);
  levelArea_->hide();
  catalogue_->show();
  ShowSlots();
}

void TEditPanel::ChooseCataloguePage(int position) {
  const int side = kSideValues[sideTab_ < 4 ? sideTab_ : 0];
  // Position 2 shows the catalogue from file 14.
  editor_.ShowCataloguePage(kFilesPerPage * position, categoryTab_, side);
  ShowSlots();
}

void TEditPanel::ChooseLevelPage(int page) {
  levelPage_ = page;
  SelectTab(levelTabs_, page);
  for (int k = 0; k < 6; ++k) {
    if (k == page) {
      levelPageGroups_[static_cast<size_t>(k)]->show();
    } else {
      levelPageGroups_[static_cast<size_t>(k)]->hide();
    }
  }
}

void TEditPanel::ShowSlots() {
  for (int slot = 0; slot < kCatalogueSlots; ++slot) {
    const TCatalogueSlot& entry = editor_.catalogueSlots[static_cast<size_t>(slot)];
    auto& image = slotImages_[static_cast<size_t>(slot)];
    Fl_Box* picture = slotPictures_[static_cast<size_t>(slot)];
    // The box lets go of the image before the image is destroyed, so it never draws a freed
    // picture.
    picture->image(nullptr);
    image.reset();
    if (entry.picture) {
      // FLTK wants RGB bytes; the picture is already opaque.
      auto* bytes = new unsigned char[static_cast<size_t>(kSlotWidth) * kSlotHeight * 3];
      for (size_t k = 0; k < entry.picture->pixels.size(); ++k) {
        const uint32_t p = entry.picture->pixels[k];
        bytes[k * 3] = static_cast<unsigned char>(p >> 16);
        bytes[k * 3 + 1] = static_cast<unsigned char>(p >> 8);
        bytes[k * 3 + 2] = static_cast<unsigned char>(p);
      }
      image = std::make_unique<Fl_RGB_Image>(bytes, kSlotWidth, kSlotHeight, 3);
      // Makes the image free its byte buffer when slotImages_ replaces or drops it.
      image->alloc_array = 1;
      picture->image(image.get());
    }
    slotCaptionTexts_[static_cast<size_t>(slot)] = entry.caption;
    // The caption is copied into the label and the tooltip, so they do not depend on the slot's
    // string staying in place.
    slotCaptions_[static_cast<size_t>(slot)]->copy_label(entry.caption.c_str());
    slotCaptions_[static_cast<size_t>(slot)]->copy_tooltip(entry.caption.c_str());
    picture->redraw();
  }
  // seenCatalogue_ starts at ~0u, so the first Sync redraws the slots.
  seenCatalogue_ = editor_.catalogueSerial;
}

void TEditPanel::Sync() {
  // Slots are rebuilt only when the editor's catalogue has changed since the last build.
  if (seenCatalogue_ != editor_.catalogueSerial) ShowSlots();
  // A selecting click turns the panel to the unit's page.
  if (seenSelection_ != editor_.selectionSerial) {
    seenSelection_ = editor_.selectionSerial;
    ChooseSideTab(4);
    ChooseLevelPage(kPageUnits);
  }
  // The level pages refresh their own gadgets as well.
  pages_->Sync();
  redraw();
}

// The owner window refreshes everything, this panel included.
void TEditPanel::AfterChange() { owner_.Sync(); }

// The FLTK callbacks are static; data carries the panel they belong to.
void TEditPanel::OnSideTab(Fl_Widget*, void* data) {
  auto* self = static_cast<TEditPanel*>(data);
  self->ChooseSideTab(TabIndex(self->sideTabs_));
  self->AfterChange();
}

void TEditPanel::OnCategoryTab(Fl_Widget*, void* data) {
  auto* self = static_cast<TEditPanel*>(data);
  self->ChooseCategoryTab(TabIndex(self->categoryTabs_));
  self->AfterChange();
}

void TEditPanel::OnLevelTab(Fl_Widget*, void* data) {
  auto* self = static_cast<TEditPanel*>(data);
  self->ChooseLevelPage(TabIndex(self->levelTabs_));
  self->AfterChange();
}

void TEditPanel::OnPageScroll(Fl_Widget*, void* data) {
  auto* self = static_cast<TEditPanel*>(data);
  self->ChooseCataloguePage(static_cast<int>(self->pageScroll_->value()));
  self->AfterChange();
}
