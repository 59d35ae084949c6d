// The editor's canvas: one frame as the canvas widget shows it (the level
// drawn with the overlays, read back and turned into RGB bytes), and one
// land-line brush stroke with its terrain rebuild. Uses the built data set.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/process_state.h"
#include "editor/editor.h"
#include "res/pak.h"

namespace {

class TAnswerFile : public TEditorHost {
 public:
  explicit TAnswerFile(std::string file) : file_(std::move(file)) {}
  std::string RequestFile(const std::string&, const std::string&, bool, const std::string&) override { return file_; }
  TSaveAnswer AskSaveChanges() override { return TSaveAnswer::kDiscard; }
  void ShowMessage(const std::string&) override {}

 private:
  std::string file_;
};

// The first level of the data set, opened in the editor; false without a data set.
bool OpenDataLevel(TEditor& editor) {
  const std::filesystem::path resources = std::filesystem::path(VX4_RUN_DIR) / "resources";
  if (!std::filesystem::exists(resources / "level")) return false;
  RegisterPakStreams();
  SetLooseDataFolder(resources.string());
  editorMode = true;
  editor.Start();
  editor.Open();
  return !editor.CurrentFile().empty();
}

void BM_EditorCanvasFrame(benchmark::State& state) {
  TAnswerFile host((std::filesystem::path(VX4_RUN_DIR) / "resources" / "level" / "01.lvl").string());
  TEditor editor(host);
  if (!OpenDataLevel(editor)) {
    state.SkipWithError("data set not built");
    return;
  }
  editor.selectedUnit = editor.level().units.empty() ? nullptr : editor.level().units.front();
  std::vector<unsigned char> rgb(static_cast<size_t>(kCanvasWidth) * kCanvasHeight * 3);
  for (auto _ : state) {
    editor.RedrawCanvas();
    PixmapPtr frame = GrabPixmap(0, 0, kCanvasWidth, kCanvasHeight);
    for (size_t k = 0; k < frame->pixels.size(); ++k) {
      const uint32_t p = frame->pixels[k];
      rgb[k * 3] = static_cast<unsigned char>(p >> 16);
      rgb[k * 3 + 1] = static_cast<unsigned char>(p >> 8);
      rgb[k * 3 + 2] = static_cast<unsigned char>(p);
    }
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_EditorCanvasFrame)->Unit(benchmark::kMillisecond);

void BM_EditorBrushStroke(benchmark::State& state) {
  TAnswerFile host((std::filesystem::path(VX4_RUN_DIR) / "resources" / "level" / "01.lvl").string());
  TEditor editor(host);
  if (!OpenDataLevel(editor)) {
    state.SkipWithError("data set not built");
    return;
  }
  editor.ChooseBrush(true);
  editor.brushRadius = 40;
  for (auto _ : state) {
    editor.MouseMove(100, 520);
    editor.MouseDown(kButtonLeft);
    for (int x = 100; x < 900; x += 40) editor.MouseMove(x, 520);
    editor.MouseUp(kButtonLeft);  // one terrain rebuild per stroke
  }
}
BENCHMARK(BM_EditorBrushStroke)->Unit(benchmark::kMillisecond);

}  // namespace
