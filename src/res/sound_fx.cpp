// Sound effects by event name: configuration files bind names to sound
// files; 24 slots hold what plays, and continuous sounds stay alive through
// repeated requests within one simulation step.
#include "res/sound_fx.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/log.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/stream.h"
#include "gfx/timing.h"
#include "res/pak.h"

// Stands in for any variant whose file is missing or cannot be decoded. If it is null, Play logs
// "not found sound" for that variant.
SoundPtr fallbackSound;

namespace {

constexpr int kSlots = 24;
constexpr int kResetSlots = 16;  // a new configuration frees slots 0..15
constexpr int kMaxVariants = 256;

// Entries are kept in load order, and Play uses the first one with a matching name. The cursor is
// the slot most recently chosen by the free-slot search.
struct TSoundFxState {
  std::vector<TSoundEntry> entries;
  // A slot with channel 0 has never been started or was cleared.
  std::array<TMyChannel, kSlots> slots;
  int cursor = 0;
};

TSoundFxState& State() {
  static TSoundFxState state;
  return state;
}

// Only ASCII letters change; other bytes are left as they are.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Only spaces and tabs are trimmed.
std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// The whole trimmed text must be a number: " 12 " parses, while "12x" and "+12" do not.
bool ParseInt(const std::string& text, int& value) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  return error == std::errc() && end == t.data() + t.size();
}

// Every "#" is replaced, so "hit#.wav" with 3 gives "hit3.wav". A pattern with no "#" names the
// same file for every variant.
std::string VariantFile(const std::string& pattern, int number) {
  std::string file;
  for (char c : pattern) {
    if (c == '#')
      file += std::to_string(number);
    else
      file += c;
  }
  return file;
}

// A slot held by PauseAll is not free: its sound resumes later.
bool SlotFree(const TMyChannel& slot) {
  // A never-used slot is free. Reserve 1 keeps a slot taken even after its sound has ended.
  if (!slot.used) return true;
  if (slot.paused) return false;
  return slot.reserved != 1 && (slot.channel == 0 || !ChannelPlaying(slot.channel));
}

bool SoundOff() {
  // No options loaded counts as sound on.
  const TUserOptions* options = CurrentUserOptions();
  return options && options->soundOff;
}

// Slot -1 means search round robin from the slot after the cursor: with cursor 5, slots 6..23 then
// 0..5 are tried. The search returns -1 when all 24 are busy. An explicit slot in range is taken
// even if busy, and its sound is stopped first.
int StartInSlot(const SoundPtr& sound, const std::string& name, float f, float e, float rate, int slot, int reserved) {
  TSoundFxState& state = State();
  if (slot == -1) {
    int tried = 0;
    for (; tried < kSlots; ++tried) {
      state.cursor = (state.cursor + 1) % kSlots;
      if (SlotFree(state.slots[state.cursor])) break;
    }
    if (tried == kSlots) return -1;
    slot = state.cursor;
  } else if (slot < 0 || slot >= kSlots) {
    return -1;
  }
  TMyChannel& record = state.slots[slot];
  if (record.channel) ChannelStop(record.channel);
  // The record is rebuilt so no counters or pause state carry over from the slot's previous sound.
  record = TMyChannel{};
  record.used = true;
  record.name = name;
  record.channel = CueSound(sound);
  // Pan is the offset from centre over 1024. Pan 0 gives e = -512, so the channel pans -0.5 and
  // plays at half of f.
  ChannelSetPan(record.channel, e / 1024.0f);
  ChannelSetVolume(record.channel, f * (1.0f - std::fabs(e) / 1024.0f));
  ChannelSetRate(record.channel, rate);
  record.reserved = static_cast<uint8_t>(reserved);
  // Set up while the channel is held, then started.
  ChannelResume(record.channel);
  return slot;
}

}  // namespace

// The fields are name|pattern|first|last|flags, and extra fields are ignored.
// "STEP|step#.wav|1|3|0" yields three variants, step1.wav to step3.wav, without looping.
bool ParseSoundConfigLine(const std::string& line, TSoundEntry& entry) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (fields.size() < 5) return false;
  int first = 0, last = 0, flags = 0;
  if (!ParseInt(fields[2], first) || !ParseInt(fields[3], last) || !ParseInt(fields[4], flags)) return false;
  // Variant numbers must fit a byte and form a non-empty range.
  if (first < 0 || last > 255 || last < first || last - first + 1 > kMaxVariants) return false;
  entry = TSoundEntry{};
  entry.name = Upper(Trim(fields[0]));
  entry.pattern = Trim(fields[1]);
  entry.first = static_cast<uint8_t>(first);
  entry.last = static_cast<uint8_t>(last);
  entry.flags = static_cast<uint8_t>(flags);
  return !entry.name.empty() && !entry.pattern.empty();
}

void TSoundFx::LoadConfig(const std::string& path, bool clear) {
  StreamPtr stream = OpenStream(path);
  if (!stream) {
    WriteLog("can't open sound configuration: " + path);
    // A missing file with clear set still empties the list, so no old bindings survive.
    if (clear) State().entries.clear();
    return;
  }
  LoadConfigText(stream->ReadAll(), clear);
}

// Lines split on line feeds with carriage returns removed. Blank lines are skipped, and a bad line
// is logged while the rest still load.
void TSoundFx::LoadConfigText(const std::string& text, bool clear) {
  TSoundFxState& state = State();
  if (clear) state.entries.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (size_t i = start; i < end; ++i)
      if (text[i] != '\r') line += text[i];
    start = end + 1;
    if (Trim(line).empty()) continue;

    TSoundEntry entry;
    if (!ParseSoundConfigLine(line, entry)) {
      WriteLog("bad sound configuration line: " + line);
      continue;
    }
    // Bit 0 of flags makes every variant of the entry loop.
    const bool loop = (entry.flags & 1) != 0;
    for (int i = 0; i <= entry.last - entry.first; ++i) {
      const std::string file = VariantFile(entry.pattern, entry.first + i);
      SoundPtr sound;
      // A missing file goes straight to the fallback without a load attempt.
      if (PakFileExists(file)) {
        sound = LoadSound(ResourcePrefix + file, loop);
        // A file that is there but cannot be decoded is treated like a
        // missing one, so the event still makes a sound.
        if (!sound) WriteLog("can't decode sound: " + file);
      }
      if (!sound) sound = fallbackSound;
      entry.sounds.push_back(sound);
    }
    state.entries.push_back(std::move(entry));
  }
  // Only slots 0..15 are stopped and cleared; 16..23 keep playing through a reload.
  for (int i = 0; i < kResetSlots; ++i) {
    if (state.slots[i].channel) ChannelStop(state.slots[i].channel);
    state.slots[i] = TMyChannel{};
  }
}

// Returns the slot used, or -1 when nothing starts: off screen, sound off, empty or unknown name,
// or no free slot. A variant with no sound returns 0.
int TSoundFx::Play(const std::string& name, int volume, float pan, float rate, int slot, int reserved,
                   bool onlyIfNotPlaying) {
  const float f = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  // Pan is centred on 512, so it must lie strictly between -512 and 1536.
  const float e = pan - 512.0f;
  if (!(std::fabs(e) < 1024.0f)) return -1;  // too far off screen (or not a number)
  if (SoundOff()) return -1;
  if (name.empty()) return -1;

  TSoundFxState& state = State();
  const std::string upper = Upper(name);
  const TSoundEntry* entry = nullptr;
  for (const TSoundEntry& candidate : state.entries) {
    if (candidate.name == upper) {
      entry = &candidate;
      break;
    }
  }
  if (!entry) {
    WriteLog("can't find sound: " + name);
    return -1;
  }
  const int variants = static_cast<int>(entry->sounds.size());
  // Each call picks a variant at random.
  const int k = variants > 1 ? RandomInt(0, variants - 1) : 0;
  if (variants == 0 || !entry->sounds[k]) {
    WriteLog(variants > 1 ? "not found sound: " + name + "[" + std::to_string(k) + "]" : "not found sound: " + name);
    return 0;
  }
  const SoundPtr sound = entry->sounds[k];

  // When a sound of that name is already playing, nothing new starts. The slot counts the request
  // and stores pan and volume for Update to apply in this step.
  if (onlyIfNotPlaying) {
    for (int i = 0; i < kSlots; ++i) {
      TMyChannel& record = state.slots[i];
      if (!record.used || record.name != upper || !ChannelPlaying(record.channel)) continue;
      record.repeatCount += 1;
      const float a = 1.0f - std::fabs(e) / 1024.0f;
      if (a > record.volume) {
        record.volume = a * f;
        record.pan = e / 1024.0f;
      }
      return i;
    }
  }
  return StartInSlot(sound, upper, f, e, rate, slot, reserved);
}

// An unnamed sound: the onlyIfNotPlaying flag is ignored, and name searches never match its slot.
int TSoundFx::Play(const SoundPtr& sound, int volume, float pan, float rate, int slot, int reserved, bool) {
  const float f = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  const float e = pan - 512.0f;
  if (!(std::fabs(e) < 1024.0f)) return -1;
  if (SoundOff()) return -1;
  if (!sound) return -1;
  return StartInSlot(sound, std::string(), f, e, rate, slot, reserved);
}

// Only a slot whose channel still plays: a loop stopped and started again
// leaves its old slot behind with the same name and a dead channel.
void TSoundFx::Stop(const std::string& name) {
  // Names are compared as stored, which is upper case, so the caller must pass an upper-case name.
  // Only the first playing match gets the request.
  for (TMyChannel& record : State().slots) {
    if (record.used && record.name == name && ChannelPlaying(record.channel)) {
      record.stopRequests += 1;
      return;
    }
  }
}

void TSoundFx::StopChannel(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  // The record itself is kept, so the slot frees up through SlotFree once the channel has stopped.
  ChannelStop(State().slots[slot].channel);
}

// Runs once per simulation step. A slot requested again this step is stopped only when its stop
// requests at least equal its play requests, so 2 plays and 1 stop keep it going. The counters
// reset every step.
void TSoundFx::Update() {
  PumpSilentAudio();
  for (TMyChannel& record : State().slots) {
    // Slots with no repeat request this step are left as they are.
    if (!record.used || record.channel == 0 || record.repeatCount <= 0) continue;
    if (ChannelPlaying(record.channel)) {
      if (record.stopRequests > 0 && record.stopRequests >= record.repeatCount) {
        ChannelStop(record.channel);
      } else {
        ChannelSetPan(record.channel, record.pan);
        ChannelSetVolume(record.channel, record.volume);
      }
    }
    record.repeatCount = 0;
    record.volume = 0;
    record.stopRequests = 0;
  }
}

void TSoundFx::PauseAll() {
  for (TMyChannel& record : State().slots) {
    if (record.used && record.channel && ChannelPlaying(record.channel)) {
      ChannelPause(record.channel);
      // Marked paused so SlotFree will not hand the slot to another sound before ResumeAll.
      record.paused = 1;
    }
  }
}

void TSoundFx::ResumeAll() {
  for (TMyChannel& record : State().slots) {
    if (record.paused) {
      ChannelResume(record.channel);
      record.paused = 0;
    }
  }
}

void TSoundFx::StopAll() {
  for (TMyChannel& record : State().slots) {
    if (record.channel) ChannelStop(record.channel);
    // Name and used stay, but with channel 0 the slot counts as free again.
    record.channel = 0;
    record.paused = 0;
  }
}

// Sounds already playing continue in their slots.
void TSoundFx::ClearEntries() { State().entries.clear(); }

void TSoundFx::Reset() {
  TSoundFxState& state = State();
  for (TMyChannel& record : state.slots) {
    if (record.channel) ChannelStop(record.channel);
    record = TMyChannel{};
  }
  // Swapping with an empty vector also releases the capacity.
  std::vector<TSoundEntry>().swap(state.entries);
  state.cursor = 0;
}

const std::vector<TSoundEntry>& TSoundFx::Entries() { return State().entries; }

const TMyChannel& TSoundFx::Slot(int slot) {
  static const TMyChannel empty;
  // An out-of-range slot gets a default, never-used record instead of an error.
  if (slot < 0 || slot >= kSlots) return empty;
  return State().slots[slot];
}
