// Scripted input for headless runs. Script frames count from the moment the
// script is loaded (in the program that is the start): a line for frame F
// runs after the F-th frame since then has been shown; frame 0 lines run
// after the first. A wait line restarts the count where it ends. Presses
// that a tap or click releases again go up one frame later. Once everything
// has run the program is asked to close on every frame, so a script can
// never leave it running.
#include "gfx/harness.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/platform_internal.h"
#include "gfx/render.h"

namespace {

struct TPendingRelease {
  uint64_t frame = 0;  // absolute frame number
  bool isKey = true;
  int code = 0;
};

struct TScript {
  bool loaded = false;
  uint64_t startFrame = 0;
  std::vector<TScriptLine> lines;
  size_t next = 0;
  std::vector<TPendingRelease> releases;
  // Events in the order reported since the last wait ended; a wait that
  // ends keeps those reported after its own (a screen can open in the same
  // frame as the mission starts).
  std::vector<std::string> reported;
  bool waiting = false;
  uint64_t waitStart = 0;  // frame the current wait began
};

constexpr int kDefaultWaitLimit = 20000;

TScript script;
TInputRobot robot;
std::vector<std::string> robotEvents;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

template <typename T>
bool ParseNumber(std::string_view word, T& value) {
  if (word.empty()) return false;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc{} && end == word.data() + word.size();
}

bool ParseInt(std::string_view& rest, int& value, int low, int high) {
  return ParseNumber(NextWord(rest), value) && value >= low && value <= high;
}

bool ParseUpDown(std::string_view& rest, bool& down) {
  std::string_view word = NextWord(rest);
  if (word == "down") {
    down = true;
    return true;
  }
  if (word == "up") {
    down = false;
    return true;
  }
  return false;
}

// The words after a command: nothing but an optional comment may follow.
bool OnlyCommentLeft(std::string_view rest) {
  rest = Trim(rest);
  return rest.empty() || rest.front() == '#';
}

constexpr int kCoordinateLimit = 1 << 20;

// Reads the command and its arguments of one line; false when malformed.
bool ParseCommand(std::string_view rest, TScriptLine& line, std::string& why) {
  std::string_view command = NextWord(rest);
  if (command == "text") {
    // Everything after the one separating blank is typed, '#' included.
    if (!rest.empty()) rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    line.op = TScriptOp::kText;
    line.text = std::string(rest);
    return true;
  }
  bool ok = true;
  if (command == "key") {
    line.op = TScriptOp::kKey;
    ok = ParseInt(rest, line.a, 1, 255) && ParseUpDown(rest, line.down);
  } else if (command == "tap") {
    line.op = TScriptOp::kTap;
    ok = ParseInt(rest, line.a, 1, 255);
  } else if (command == "mouse" || command == "click") {
    line.op = command == "mouse" ? TScriptOp::kMouse : TScriptOp::kClick;
    ok = ParseInt(rest, line.a, -kCoordinateLimit, kCoordinateLimit) &&
         ParseInt(rest, line.b, -kCoordinateLimit, kCoordinateLimit);
  } else if (command == "button") {
    line.op = TScriptOp::kButton;
    ok = ParseInt(rest, line.a, 1, 3) && ParseUpDown(rest, line.down);
  } else if (command == "wheel") {
    line.op = TScriptOp::kWheel;
    ok = ParseInt(rest, line.a, -kCoordinateLimit, kCoordinateLimit);
  } else if (command == "shot") {
    line.op = TScriptOp::kShot;
    line.text = std::string(NextWord(rest));
    ok = !line.text.empty();
  } else if (command == "quit") {
    line.op = TScriptOp::kQuit;
  } else if (command == "wait") {
    line.op = TScriptOp::kWait;
    line.text = std::string(NextWord(rest));
    line.a = kDefaultWaitLimit;
    std::string_view afterName = rest;
    const std::string_view limit = NextWord(afterName);
    if (!limit.empty() && limit.front() != '#') {
      ok = ParseNumber(limit, line.a) && line.a > 0;
      rest = afterName;
    }
    ok = ok && !line.text.empty() && line.text.front() != '#';
  } else {
    why = command.empty() ? "command missing" : "unknown command '" + std::string(command) + "'";
    return false;
  }
  if (!ok) {
    why = "bad arguments for '" + std::string(command) + "'";
    return false;
  }
  if (!OnlyCommentLeft(rest)) {
    why = "unexpected text after '" + std::string(command) + "'";
    return false;
  }
  return true;
}

void ApplyLine(const TScriptLine& line, uint64_t frame) {
  switch (line.op) {
    case TScriptOp::kKey:
      InputKeyEvent(line.a, line.down);
      break;
    case TScriptOp::kTap:
      InputKeyEvent(line.a, true);
      script.releases.push_back({frame + 1, true, line.a});
      break;
    case TScriptOp::kText:
      for (unsigned char c : line.text) InputTextEvent(c);
      break;
    case TScriptOp::kMouse:
      InputMouseMoveEvent(line.a, line.b);
      break;
    case TScriptOp::kButton:
      InputMouseButtonEvent(line.a, line.down);
      break;
    case TScriptOp::kClick:
      InputMouseMoveEvent(line.a, line.b);
      InputMouseButtonEvent(1, true);
      script.releases.push_back({frame + 1, false, 1});
      break;
    case TScriptOp::kWheel:
      InputWheelEvent(line.a);
      break;
    case TScriptOp::kShot: {
      PixmapPtr screen = GrabPixmap(0, 0, kScreenWidth, kScreenHeight);
      if (!screen || !SavePixmapPng(*screen, line.text))
        std::fprintf(stderr, "input script line %d: cannot write %s\n", line.lineNumber, line.text.c_str());
      break;
    }
    case TScriptOp::kQuit:
      RequestClose();
      break;
    case TScriptOp::kWait:
      break;  // held in RunScriptFrame
  }
}

}  // namespace

std::vector<TScriptLine> ParseInputScript(std::string_view text, std::vector<std::string>* errors) {
  std::vector<TScriptLine> lines;
  int lineNumber = 0;
  while (!text.empty() || lineNumber == 0) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;

    std::string_view rest = Trim(raw);
    if (rest.empty() || rest.front() == '#') continue;
    TScriptLine line;
    line.lineNumber = lineNumber;
    std::string why;
    if (!ParseNumber(NextWord(rest), line.frame))
      why = "frame number missing";
    else
      ParseCommand(rest, line, why);
    if (!why.empty()) {
      if (errors) errors->push_back("line " + std::to_string(lineNumber) + ": " + why);
      continue;
    }
    lines.push_back(std::move(line));
  }
  // Lines may be written out of order; within one frame they keep theirs.
  // A wait line stays where it is: the lines after it count anew.
  auto byFrame = [](const TScriptLine& a, const TScriptLine& b) { return a.frame < b.frame; };
  auto from = lines.begin();
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (it->op != TScriptOp::kWait) continue;
    std::stable_sort(from, it, byFrame);
    from = it + 1;
  }
  std::stable_sort(from, lines.end(), byFrame);
  return lines;
}

bool LoadInputScript(const std::string& path) {
  script = TScript{};
  script.loaded = true;
  script.startFrame = FrameCount();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "Cannot read the input script %s\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> errors;
  script.lines = ParseInputScript(text.str(), &errors);
  for (const std::string& error : errors) std::fprintf(stderr, "%s: %s (skipped)\n", path.c_str(), error.c_str());
  return true;
}

void StopInputScript() { script = TScript{}; }

TInputRobot SetInputRobot(TInputRobot next) {
  TInputRobot previous = std::move(robot);
  robot = std::move(next);
  robotEvents.clear();
  return previous;
}

void RunScriptFrame(uint64_t frame) {
  if (robot) {
    std::vector<std::string> events;
    events.swap(robotEvents);
    robot(events);
  }
  if (!script.loaded || frame < script.startFrame) return;
  uint64_t elapsed = frame - script.startFrame;
  if (script.next == script.lines.size() && script.releases.empty()) {
    RequestClose();
    return;
  }
  // Releases first: a tap at frame F and a new press at F + 1 stay two presses.
  auto due = std::stable_partition(script.releases.begin(), script.releases.end(),
                                   [frame](const TPendingRelease& r) { return r.frame > frame; });
  std::vector<TPendingRelease> releasing(due, script.releases.end());
  script.releases.erase(due, script.releases.end());
  for (const TPendingRelease& release : releasing) {
    if (release.isKey)
      InputKeyEvent(release.code, false);
    else
      InputMouseButtonEvent(release.code, false);
  }
  while (script.next < script.lines.size() && script.lines[script.next].frame <= elapsed) {
    const TScriptLine& line = script.lines[script.next];
    if (line.op != TScriptOp::kWait) {
      ApplyLine(line, frame);
      ++script.next;
      continue;
    }
    if (!script.waiting) {
      script.waiting = true;
      script.waitStart = frame;
    }
    auto seen = std::find(script.reported.begin(), script.reported.end(), line.text);
    if (seen != script.reported.end()) {
      // The lines after the wait count from this frame.
      script.waiting = false;
      script.reported.erase(script.reported.begin(), seen + 1);
      script.startFrame = frame;
      elapsed = 0;
      ++script.next;
      continue;
    }
    if (frame - script.waitStart >= static_cast<uint64_t>(line.a)) {
      std::fprintf(stderr, "input script line %d: no \"%s\" within %d frames; the script ends\n", line.lineNumber,
                   line.text.c_str(), line.a);
      script.next = script.lines.size();
      script.releases.clear();
      RequestClose();
    }
    break;
  }
}

namespace {

// A screenshot line applies after the frame about to be shown.
bool ScriptShotDue() {
  if (!script.loaded) return false;
  const uint64_t next = FrameCount() + 1;
  if (next < script.startFrame) return false;
  const uint64_t elapsed = next - script.startFrame;
  for (size_t i = script.next; i < script.lines.size(); ++i) {
    const TScriptLine& line = script.lines[i];
    if (line.op == TScriptOp::kWait) {
      // The lines of frame 0 after a wait run in the frame that ends it.
      return i + 1 < script.lines.size() && script.lines[i + 1].op == TScriptOp::kShot &&
             script.lines[i + 1].frame == 0;
    }
    if (line.frame > elapsed) return false;
    if (line.op == TScriptOp::kShot) return true;
  }
  return false;
}

}  // namespace

bool FrameWanted() {
  static const bool everyFrame = [] {
    const char* value = std::getenv("VX4_DRAW");
    return value && std::string(value) == "1";
  }();
  return !IsHeadless() || everyFrame || ScriptShotDue();
}

void ReportScriptEvent(const std::string& event) {
  if (script.loaded) script.reported.push_back(event);
  if (robot) robotEvents.push_back(event);
}
