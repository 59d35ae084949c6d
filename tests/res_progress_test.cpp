// Progress counting: what each kind of read adds, that writes do not count,
// the callback interval and the percentage.
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/harness.h"
#include "res/progress.h"

namespace {

// Wraps the characters of text as the bytes of a memory stream, held by shared pointer so a test
// can keep its own handle to the stream it wraps.
std::shared_ptr<TMemoryStream> MemoryOf(const std::string& text) {
  return std::make_shared<TMemoryStream>(std::vector<uint8_t>(text.begin(), text.end()));
}

class ProgressTest : public ::testing::Test {
 protected:
  // The progress total is shared by every progress stream, so each test must start it from zero.
  void SetUp() override { ResetProgress(); }
  // Clears the callback and returns to the real clock so that no later test sees this one's
  // callback, interval or time.
  void TearDown() override {
    SetProgressCallback(nullptr, 0, nullptr);
    UseFakeClock(false);
    ResetProgress();
  }
};

TEST_F(ProgressTest, ReadsCountTheirWidthAndLinesTheirCharacters) {
  TProgressStream stream(MemoryOf(std::string(32, 'x') + "hello\r\nworld"));
  char block[5];
  stream.ReadByte();
  stream.ReadShort();
  stream.ReadInt();
  stream.ReadFloat();
  stream.ReadLong();
  stream.ReadDouble();
  stream.ReadBytes(block, 5);
  // 1+2+4+4+8+8+5 is 32, exactly the run of 'x', so the line read below starts at "hello".
  EXPECT_EQ(stream.bytesRead(), 1 + 2 + 4 + 4 + 8 + 8 + 5);
  EXPECT_EQ(ProgressBytes(), 32);
  EXPECT_EQ(stream.ReadLine(), "hello");
  // The line adds 5 for its characters only; its CR LF is consumed but not counted, which is why
  // both totals below end at 42 although the source holds 44 bytes.
  EXPECT_EQ(ProgressBytes(), 37);
  // A block read that asks for more than is left counts what it delivers.
  char rest[4096];
  EXPECT_EQ(stream.ReadBytes(rest, sizeof rest), 5);
  // At the end a block read delivers nothing and adds nothing.
  EXPECT_EQ(stream.ReadBytes(rest, sizeof rest), 0);
  EXPECT_EQ(ProgressBytes(), 42);
  EXPECT_EQ(stream.bytesRead(), 42);

  TProgressStream other(MemoryOf("abcd"));
  other.ReadInt();
  EXPECT_EQ(ProgressBytes(), 46) << "the total spans every progress stream";
}

TEST_F(ProgressTest, WritesCountOnlyInTheWrapper) {
  auto inner = MemoryOf("");
  TProgressStream stream(inner);
  stream.WriteBytes("0123456789", 10);
  stream.WriteInt(7);
  EXPECT_EQ(stream.bytesWritten(), 14);
  EXPECT_EQ(stream.bytesRead(), 0);
  EXPECT_EQ(ProgressBytes(), 0);
  EXPECT_EQ(ProgressPercent(), 0);
  EXPECT_EQ(inner->Size(), 14);
}

TEST_F(ProgressTest, CallbackWaitsForItsInterval) {
  // With the fake clock at 100000 and an interval of 50, the report at 100000 holds back the read
  // and write at 100049; the ReadShort at 100050 reports 4+4+2 = 10 with one byte written, and the
  // write at 100100 makes the third call.
  UseFakeClock(true, 100000);
  auto inner = MemoryOf(std::string(64, 'x'));
  TProgressStream stream(inner);
  struct Call {
    TStream* inner;
    int32_t progress;
    int32_t written;
    void* context;
  };
  std::vector<Call> calls;
  int context = 0;
  SetProgressCallback(
      [&](TStream& in, int32_t progress, int32_t written, void* ctx) {
        calls.push_back({&in, progress, written, ctx});
      },
      50, &context);

  stream.ReadInt();  // the first operation always reports
  AdvanceClock(49);
  stream.ReadInt();
  stream.WriteByte(1);
  AdvanceClock(1);
  stream.ReadShort();
  AdvanceClock(50);
  stream.WriteByte(2);

  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].inner, inner.get());
  EXPECT_EQ(calls[0].context, &context);
  EXPECT_EQ(calls[0].progress, 4) << "the read is counted before the callback sees it";
  EXPECT_EQ(calls[1].progress, 10);
  EXPECT_EQ(calls[1].written, 1);
  EXPECT_EQ(calls[2].progress, 10);
  EXPECT_EQ(calls[2].written, 2);
}

TEST_F(ProgressTest, PercentIsTruncatedAndClamped) {
  const int64_t chunk = 1 << 20;
  TProgressStream stream(std::make_shared<TMemoryStream>(std::vector<uint8_t>(chunk)));
  std::vector<uint8_t> sink(chunk);
  // Resets, then reads the total in blocks no longer than what is left before the end, seeking
  // back to 0 at end of stream, so a single 1 MiB stream can supply any total.
  auto readTotal = [&](int64_t total) {
    ResetProgress();
    while (total > 0) {
      if (stream.Eof()) stream.Seek(0);
      int64_t n = std::min(total, stream.Size() - stream.Pos());
      total -= stream.ReadBytes(sink.data(), n);
    }
  };
  // Each boundary is checked from both sides: one byte less stays at the lower percent, so the
  // value is truncated, and reads past the full size stay at 100.
  const std::pair<int64_t, int> cases[] = {
      {0, 0},
      {141165, 0},
      {141166, 1},
      {7058267, 49},
      {7058268, 50},
      {14116534, 99},
      {kProgressFullBytes, 100},
      {kProgressFullBytes + 5000000, 100},
  };
  for (const auto& [bytes, percent] : cases) {
    readTotal(bytes);
    EXPECT_EQ(ProgressPercent(), percent) << bytes;
  }
  ResetProgress();
  EXPECT_EQ(ProgressPercent(), 0);
}

}  // namespace
