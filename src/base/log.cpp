// The program log and the campaign log: one timestamped line per message,
// flushed at once so the log survives a crash.
#include "base/log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "base/process_state.h"
#include "base/stop_cleanup.h"
#include "gfx/stream.h"
#include "gfx/system.h"
#include "vx4_version.h"

namespace {

std::shared_ptr<TFileStream> programLog;
std::shared_ptr<TFileStream> campaignLogFile;
std::vector<std::function<void()>> stopCleanups;

void WriteLine(TFileStream& file, const std::string& message) {
  file.WriteLine(LogTimeStamp() + message);
  file.Flush();
}

}  // namespace

std::string LogTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d]", local.tm_hour, local.tm_min, local.tm_sec);
  return stamp;
}

bool OpenLog(const std::string& path) {
  programLog = TFileStream::Open(path, TFileStream::Mode::Write);
  if (!programLog) return false;
  // The first line says which version wrote the log, for bug reports.
  WriteLine(*programLog, "The Vx-4: Diving bomber, version " VX4_VERSION);
  return true;
}

void CloseLog() { programLog.reset(); }

void WriteLog(const std::string& message) {
  if (programLog) WriteLine(*programLog, message);
}

bool OpenCampaignLog(const std::string& path, bool fresh) {
  campaignLogFile = TFileStream::Open(path, fresh ? TFileStream::Mode::Write : TFileStream::Mode::ReadWrite);
  if (!campaignLogFile) return false;
  campaignLogFile->Seek(campaignLogFile->Size());
  return true;
}

void CloseCampaignLog() { campaignLogFile.reset(); }

void WriteCampaignLog(const std::string& message) {
  if (campaignLog && campaignLogFile) WriteLine(*campaignLogFile, message);
}

std::string BoolText(int flag) { return flag ? "True" : "False"; }

void AddStopCleanup(std::function<void()> cleanup) { stopCleanups.push_back(std::move(cleanup)); }

void StopProgram(const std::string& message) {
  WriteLog(message);
  Notify(message, true);
  // Taken out first: a cleanup that stops again must not run them twice.
  std::vector<std::function<void()>> cleanups = std::move(stopCleanups);
  stopCleanups.clear();
  for (auto cleanup = cleanups.rbegin(); cleanup != cleanups.rend(); ++cleanup) (*cleanup)();
  CloseLog();
  CloseCampaignLog();
  std::exit(1);
}
