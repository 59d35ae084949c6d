#pragma once
// Byte counting for the loading screen: paths opened through
// "progress::..." are wrapped in a stream that counts what is read.
#include <cstdint>
#include <functional>

#include "gfx/stream.h"

constexpr int32_t kProgressFullBytes = 14116535;

// (inner stream, progressBytes, bytesWritten of the wrapper, context)
using TProgressCallback =
    std::function<void(TStream& inner, int32_t progressBytes, int32_t bytesWritten, void* context)>;

class TProgressStream : public TStream {
 public:
  explicit TProgressStream(StreamPtr inner) : inner_(std::move(inner)) {}
  int64_t ReadBytes(void* dst, int64_t count) override;
  int64_t WriteBytes(const void* src, int64_t count) override;
  bool Seek(int64_t pos) override { return inner_->Seek(pos); }
  int64_t Pos() override { return inner_->Pos(); }
  int64_t Size() override { return inner_->Size(); }
  bool Eof() override { return inner_->Eof(); }
  void Close() override { inner_->Close(); }
  std::string ReadLine() override;
  int32_t bytesRead() const { return bytesRead_; }
  int32_t bytesWritten() const { return bytesWritten_; }

 private:
  void Tick();
  StreamPtr inner_;
  int32_t bytesRead_ = 0;
  int32_t bytesWritten_ = 0;
  uint32_t lastTick_ = 0;
};

void SetProgressCallback(TProgressCallback callback, int intervalMs, void* context);
void ResetProgress();
int32_t ProgressBytes();
int ProgressPercent();
