// Numbered text tables: lines "[number]text" overlaid onto a fixed table.
#include "res/texts.h"

#include <algorithm>

#include "gfx/stream.h"
#include "res/pak.h"

std::array<std::string, kTextCount> texts;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number between the brackets. Blanks around it are skipped, as the
// configuration's numbers skip them, so "[ 4]" is entry 4; anything else
// that is not an optionally signed run of digits reads as 0. Large values
// saturate, which keeps them outside every table instead of wrapping into it.
long long ParseEntryNumber(std::string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = std::min(value * 10 + (text[i] - '0'), 1'000'000'000'000LL);
  }
  return negative ? -value : value;
}

std::string ExpandNewlines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += "\n\r";  // the markup renderer breaks lines at LF CR
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : content) {
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

bool ReadResource(const std::string& path, std::string& content) {
  if (!ResourceExists(path)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadWholeStream(path, bytes)) return false;
  content.assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace

void ParseTextTable(const std::string& content, std::string* table, int tableSize, bool expandNewlines) {
  for (const std::string& line : SplitLines(content)) {
    if (line.empty() || line[0] != '[') continue;
    size_t close = line.find(']', 1);
    if (close == std::string::npos) continue;
    long long number = ParseEntryNumber(line.substr(1, close - 1));
    if (number < 0 || number >= tableSize) continue;  // no place for it in the table
    std::string text = line.substr(close + 1);
    table[number] = expandNewlines ? ExpandNewlines(text) : std::move(text);
  }
}

bool LoadTexts(const std::string& path) {
  std::string content;
  if (!ReadResource(path, content)) return false;
  ParseTextTable(content, texts.data(), kTextCount, true);
  return true;
}

std::vector<std::string> LoadTextLines(const std::string& path) {
  std::string content;
  if (!ReadResource(path, content)) return {};
  return SplitLines(content);
}

bool LoadKeyNames(const std::string& path, std::array<std::string, kKeyNameCount>& out) {
  std::string content;
  if (!ReadResource(path, content)) return false;
  out.fill({});
  ParseTextTable(content, out.data(), kKeyNameCount, false);
  return true;
}
