// Byte counting behind the loading screen.
#include "res/progress.h"

#include <algorithm>

#include "gfx/timing.h"

namespace {

struct TProgressState {
  uint32_t bytes = 0;  // kept unsigned so a very long run wraps instead of overflowing
  TProgressCallback callback;
  uint32_t intervalMs = 0;
  void* context = nullptr;
};

TProgressState& Progress() {
  static TProgressState state;
  return state;
}

}  // namespace

void SetProgressCallback(TProgressCallback callback, int intervalMs, void* context) {
  TProgressState& state = Progress();
  state.callback = std::move(callback);
  state.intervalMs = static_cast<uint32_t>(std::max(intervalMs, 0));
  state.context = context;
}

void ResetProgress() { Progress().bytes = 0; }

int32_t ProgressBytes() { return static_cast<int32_t>(Progress().bytes); }

int ProgressPercent() {
  double percent = 100.0 * ProgressBytes() / kProgressFullBytes;
  return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

void TProgressStream::Tick() {
  TProgressState& state = Progress();
  uint32_t now = TimeMs();
  if (now - lastTick_ < state.intervalMs) return;
  if (state.callback) state.callback(*inner_, ProgressBytes(), bytesWritten_, state.context);
  lastTick_ = now;
}

int64_t TProgressStream::ReadBytes(void* dst, int64_t count) {
  // Count what the read will deliver: a loop reading in fixed blocks asks for
  // more than is left at the end, and that excess is not progress.
  int64_t delivered = std::clamp<int64_t>(inner_->Size() - inner_->Pos(), 0, std::max<int64_t>(count, 0));
  bytesRead_ = static_cast<int32_t>(static_cast<uint32_t>(bytesRead_) + static_cast<uint32_t>(delivered));
  Progress().bytes += static_cast<uint32_t>(delivered);
  Tick();
  return inner_->ReadBytes(dst, count);
}

int64_t TProgressStream::WriteBytes(const void* src, int64_t count) {
  bytesWritten_ =
      static_cast<int32_t>(static_cast<uint32_t>(bytesWritten_) + static_cast<uint32_t>(std::max<int64_t>(count, 0)));
  Tick();
  return inner_->WriteBytes(src, count);
}

std::string TProgressStream::ReadLine() {
  std::string line = inner_->ReadLine();
  bytesRead_ = static_cast<int32_t>(static_cast<uint32_t>(bytesRead_) + static_cast<uint32_t>(line.size()));
  Progress().bytes += static_cast<uint32_t>(line.size());
  Tick();
  return line;
}
