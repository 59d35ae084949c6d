#pragma once
// A fresh scratch folder for the running test, removed when it goes out of
// scope. ctest starts one process per test and runs several at once, so the
// folder lives under the system's temporary folder and is named after the
// test and the process: no two running tests ever share a file, and nothing
// is written into the build tree. With VX4_KEEP_SCRATCH set the folder is
// kept, to read a failed flight's trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& purpose) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside_a_test";
    for (char& c : test)
      if (c == '/') c = '_';  // parameterised test names
    path_ = std::filesystem::temp_directory_path() / ("vx4_" + purpose + "_" + std::to_string(getpid()) + "_" + test);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TScratchFolder() {
    if (std::getenv("VX4_KEEP_SCRATCH")) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};
