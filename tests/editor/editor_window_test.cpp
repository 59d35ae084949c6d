// The editor's FLTK windows under a private virtual X server: start-up,
// opening a level through the menu, scrolling, saving, the question at the
// close box, and screenshots of both windows for a person to look at.
// GoogleTest before FLTK: the X11 headers define macros (None, Bool) that
// clash with its templates.
#include <gtest/gtest.h>
// clang-format off
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>
// clang-format on

#include <memory>

#include "editor/edit_panel.h"
#include "editor/editor_look.h"
#include "editor/editor_window.h"
#include "editor_test_support.h"
#include "window_capture.h"

namespace editor_test {
namespace {

// Screenshots go beside the build's tests (never into the run folder).
void SaveShot(const PixmapPtr& shot, const std::string& name) {
  const fs::path dir = fs::path(VX4_BINARY_DIR) / "editor-screens";
  fs::create_directories(dir);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(SavePixmapPng(*shot, (dir / (name + ".png")).string(), 6));
}

class EditorWindowTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    if (IsSkipped()) return;
    if (!Display().Running()) GTEST_SKIP() << "Xvfb could not be started";
    ApplyEditorLook();  // as the program does, so the shots show its look
    editor_ = std::make_unique<TEditor>(host_);
    editor_->Start();
    editor_->BuildCatalogue();
    window_ = std::make_unique<TEditorWindow>(*editor_);
    window_->show();
    window_->panel().show();
    Settle();
  }
  void TearDown() override {
    window_.reset();
    editor_.reset();
    Settle();
    DataFixture::TearDown();
  }

  void PickMenu(const char* path) {
    const Fl_Menu_Item* item = window_->menuBar()->find_item(path);
    ASSERT_NE(item, nullptr) << path;
    window_->menuBar()->picked(item);
    Settle();
  }

  std::unique_ptr<TEditor> editor_;
  std::unique_ptr<TEditorWindow> window_;
};

TEST_F(EditorWindowTest, StartUpMenusAndCanvas) {
  EXPECT_STREQ(window_->label(), "VX-4: Mission editor");
  EXPECT_EQ(window_->w(), 1024);
  EXPECT_EQ(window_->h(), 768);
  Fl_Menu_Bar* bar = window_->menuBar();
  const std::pair<const char*, int> shortcuts[] = {
      {"&File/&New...", FL_CTRL + 'n'}, {"&File/&Open...", FL_CTRL + 'o'},  {"&File/&Save", FL_CTRL + 's'},
      {"&File/Save As...", 0},          {"&File/&Exit", FL_ALT + FL_F + 4}, {"&Edit/&Flip", FL_CTRL + 'f'},
      {"&Edit/&Delete", FL_Delete},     {"&Help/Help page...", 0},
  };
  for (const auto& [path, key] : shortcuts) {
    const Fl_Menu_Item* item = bar->find_item(path);
    ASSERT_NE(item, nullptr) << path;
    EXPECT_EQ(item->shortcut(), key) << path;
  }
  for (const char* path : {"&View/&Highlight units", "&View/&Show Collision Line", "&View/&Show Health bars"}) {
    const Fl_Menu_Item* item = bar->find_item(path);
    ASSERT_NE(item, nullptr) << path;
    EXPECT_TRUE(item->value()) << path;
  }
  PickMenu("&View/&Show Collision Line");
  EXPECT_FALSE(bar->find_item("&View/&Show Collision Line")->value());
  EXPECT_FALSE(editor_->CollisionLineShown());

  EXPECT_STREQ(window_->panel().label(), "Edit panel");
  EXPECT_EQ(window_->panel().x(), 624);
  EXPECT_EQ(window_->panel().SideTab(), 0);
  EXPECT_TRUE(window_->panel().CatalogueShown());

  // The canvas shows the game's drawing: the back buffer's sky and ground.
  window_->panel().hide();
  PixmapPtr shot = Capture(*window_);
  ASSERT_TRUE(shot);
  editor_->RedrawCanvas();
  PixmapPtr buffer = GrabPixmap(0, 0, kCanvasWidth, kCanvasHeight);
  for (const auto& [x, y] : {std::pair{100, 50}, std::pair{512, 300}, std::pair{900, 640}})
    EXPECT_EQ(ReadPixel(*shot, x, y + kMenuBarHeight) & 0xFFFFFF, ReadPixel(*buffer, x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(EditorWindowTest, OpenScrollAndSaveThroughTheWindow) {
  const fs::path original = DataLevel();
  ASSERT_FALSE(original.empty());
  host_.files = {original.string()};
  PickMenu("&File/&Open...");
  const std::string expected = "VX-4: Mission editor - [" + original.filename().string() + "] filever:12";
  EXPECT_EQ(window_->label(), expected);

  window_->scrollBar()->value(2000);
  window_->scrollBar()->do_callback();
  Settle();
  EXPECT_EQ(editor_->level().scrollX, -2000.0f);

  // A held Right arrow scrolls on between events until released.
  Fl::e_keysym = FL_Right;
  window_->handle(FL_KEYDOWN);
  for (int i = 0; i < 30; ++i) Fl::wait(0.02);
  Fl::e_keysym = FL_Right;
  window_->handle(FL_KEYUP);
  const float stopped = editor_->level().scrollX;
  EXPECT_LT(stopped, -2005.0f);
  EXPECT_EQ(window_->scrollBar()->value(), -stopped);
  SaveShot(Capture(window_->panel()), "editor_panel_catalogue");
  window_->panel().ChooseSideTab(4);
  for (int page = 0; page < 6; ++page) {
    window_->panel().ChooseLevelPage(page);
    SaveShot(Capture(window_->panel()), "editor_panel_page" + std::to_string(page));
  }
  window_->panel().ChooseSideTab(0);
  window_->panel().hide();
  SaveShot(Capture(*window_), "editor_main_window");
  window_->panel().show();

  host_.files = {Scratch("saved").string()};
  PickMenu("&File/Save As...");
  EXPECT_EQ(window_->label(), std::string("VX-4: Mission editor - [saved.lvl]"));
  TLevelPtr reference = LoadLevel(original.string());
  ASSERT_TRUE(reference);
  // Ground units settle on the ground line while the editor shows them, so
  // the first save may set them down onto it; the file keeps every unit and
  // reads back to the same bytes.
  TLevelPtr saved = LoadLevel(Scratch("saved.lvl").string());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->units.size(), reference->units.size());
  EXPECT_EQ(saved->landLine, reference->landLine);
  EXPECT_EQ(ReadBytes(Scratch("saved.lvl")), EncodeLevelBytes(*saved));
}

TEST_F(EditorWindowTest, CloseBoxAsksBeforeUnsavedChangesAreLost) {
  editor_->MarkChanged();
  window_->Sync();
  EXPECT_EQ(window_->label(), std::string("VX-4: Mission editor *"));
  host_.answer = TSaveAnswer::kCancel;
  window_->do_callback();
  EXPECT_EQ(host_.questions, 1);
  EXPECT_FALSE(window_->Finished());
  EXPECT_TRUE(window_->shown());
  host_.answer = TSaveAnswer::kDiscard;
  window_->do_callback();
  EXPECT_TRUE(window_->Finished());
}

}  // namespace
}  // namespace editor_test
