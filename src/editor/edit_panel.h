#pragma once
// The "Edit panel" tool window: the side tab bar over the unit catalogue
// (category tabs, 14 pictures, page scroll bar) and, on the "Mission" tab,
// the level pages (Sky, Back, Land line, Hangar, Units, Targets).
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Tabs.H>

#include <array>
#include <memory>
#include <string>

#include "editor/editor.h"

class TEditorWindow;
struct TLevelPages;
class Fl_RGB_Image;

// Page indices of the level tab bar.
enum TLevelPage { kPageSky, kPageBack, kPageLandLine, kPageHangar, kPageUnits, kPageTargets };

class TEditPanel : public Fl_Double_Window {
 public:
  TEditPanel(TEditor& editor, TEditorWindow& owner);
  ~TEditPanel() override;

  // Shows the editor's state in every gadget.
  void Sync();

  // The tabs as a user clicks them: side 0..3 ("Fashists", "USSR", "Union
  // Forces", "Neitral") or 4 ("Mission"); category 0..5; level page 0..5.
  void ChooseSideTab(int tab);
  void ChooseCategoryTab(int tab);
  void ChooseLevelPage(int page);
  void ChooseCataloguePage(int position);

  int SideTab() const { return sideTab_; }
  int LevelPage() const { return levelPage_; }
  bool CatalogueShown() const;
  Fl_Tabs* sideTabs() { return sideTabs_; }
  Fl_Tabs* categoryTabs() { return categoryTabs_; }
  Fl_Tabs* levelTabs() { return levelTabs_; }
  Fl_Scrollbar* pageScrollBar() { return pageScroll_; }
  Fl_Box* slotPicture(int slot) { return slotPictures_[static_cast<size_t>(slot)]; }
  Fl_Box* slotCaption(int slot) { return slotCaptions_[static_cast<size_t>(slot)]; }
  TLevelPages& pages() { return *pages_; }
  TEditorWindow& owner() { return owner_; }
  TEditor& editor() { return editor_; }
  // Page group of the level tab bar.
  Fl_Group* levelPage(int page) { return levelPageGroups_[static_cast<size_t>(page)]; }

  // Runs a gadget's change through the editor and shows the result.
  void AfterChange();

 private:
  static void OnSideTab(Fl_Widget* widget, void* data);
  static void OnCategoryTab(Fl_Widget* widget, void* data);
  static void OnLevelTab(Fl_Widget* widget, void* data);
  static void OnPageScroll(Fl_Widget* widget, void* data);
  void BuildCatalogue(int x, int y);
  void ShowSlots();

  TEditor& editor_;
  TEditorWindow& owner_;
  Fl_Tabs* sideTabs_ = nullptr;
  Fl_Group* catalogue_ = nullptr;
  Fl_Tabs* categoryTabs_ = nullptr;
  Fl_Scrollbar* pageScroll_ = nullptr;
  std::array<Fl_Box*, 14> slotPictures_{};
  std::array<Fl_Box*, 14> slotCaptions_{};
  std::array<std::unique_ptr<Fl_RGB_Image>, 14> slotImages_;
  std::array<std::string, 14> slotCaptionTexts_;
  Fl_Group* levelArea_ = nullptr;
  Fl_Tabs* levelTabs_ = nullptr;
  std::array<Fl_Group*, 6> levelPageGroups_{};
  std::unique_ptr<TLevelPages> pages_;
  int sideTab_ = 0;
  int categoryTab_ = 0;
  int levelPage_ = kPageBack;
  unsigned seenSelection_ = 0;
  unsigned seenCatalogue_ = ~0u;
};
