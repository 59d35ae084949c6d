#pragma once
// Shared by the editor tests: a host double in place of the file dialog and
// the questions, and a fixture over the game's data set with a scratch
// folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "editor/editor.h"
#include "res/pak.h"

namespace editor_test {

namespace fs = std::filesystem;

class THostDouble : public TEditorHost {
 public:
  std::string RequestFile(const std::string& title, const std::string&, bool save, const std::string&) override {
    requests.push_back(title + (save ? " (save)" : ""));
    if (files.empty()) return "";
    std::string next = files.front();
    files.pop_front();
    return next;
  }
  TSaveAnswer AskSaveChanges() override {
    ++questions;
    return answer;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  std::deque<std::string> files;  // the dialog's answers in turn ("" cancels)
  TSaveAnswer answer = TSaveAnswer::kCancel;
  int questions = 0;
  std::vector<std::string> requests;
  std::vector<std::string> messages;
};

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline fs::path ScratchFolder(const std::string& kind) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() / ("vx4_editor_" + kind + "_" + std::to_string(getpid()) + "_" +
                                              info->test_suite_name() + "_" + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The game's built data set as the loose data folder (read only), and a
// scratch folder for the files a test writes.
class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = fs::path(VX4_RUN_DIR) / "resources";
    if (!fs::exists(resources_ / "units")) GTEST_SKIP() << "data set not built";
    dir_ = ScratchFolder("data");
    savedLoose_ = LooseDataFolder();
    UnmountAll();
    RegisterPakStreams();
    SetLooseDataFolder(resources_.string());
    editorMode = true;
  }
  void TearDown() override {
    SetLooseDataFolder(savedLoose_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  fs::path Scratch(const std::string& name) const { return dir_ / name; }
  // A level of the data set (the first in name order).
  fs::path DataLevel() const {
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(resources_ / "level"))
      if (entry.path().extension() == ".lvl") levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    return levels.empty() ? fs::path() : levels.front();
  }

  fs::path resources_;
  fs::path dir_;
  std::string savedLoose_;
  THostDouble host_;
};

}  // namespace editor_test
