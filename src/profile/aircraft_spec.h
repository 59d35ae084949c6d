#pragma once
// The aircraft's performance and capacity record, read from a KEY=value
// table chosen by the campaign's difficulty.
#include <cstdint>
#include <optional>
#include <string>

struct TAircraftSpec {
  uint8_t SVX4 = 0;   // aircraft in reserve at a campaign's start
  uint8_t MVX4 = 0;   // aircraft taken into one mission
  uint8_t WLD = 0;    // load capacity
  uint8_t WB = 0;     // bomb places
  uint8_t WG23 = 0;   // 23 mm box places
  uint8_t WG762 = 0;  // 7.62 mm box places
  float VL = 0;
  float VM = 0;
  float VH = 0;  // top speed / 50
  float SF = 0;  // non-zero: engine damage reduces thrust
  float SG = 0;  // non-zero: the extended gear slows the aircraft
  float WPH = 0;
  float FQ = 0;     // fuel efficiency (a divisor: never 0 in a table)
  int32_t HPE = 0;  // full health of each engine
  int32_t HPP = 0;  // full hull strength
  int32_t wpBalance = 0;
  int32_t upBalance = 0;
  int32_t mpBalance = 0;
  int64_t upgradeBits = 0;
};

// Reads "data/HardcoreTTH.ini" (hardcore) or "data/CasualTTH.ini" through
// the data prefix; nothing when the file cannot be opened.
std::optional<TAircraftSpec> LoadAircraftSpec(bool hardcore);
// The record from table text: KEY=value lines, ' starts a comment line.
TAircraftSpec ParseAircraftSpec(const std::string& text);

// Key comparison ignores the case of a..z but not spaces; unknown keys and
// values that are not numbers are ignored. Bytes keep the low 8 bits.
void SetSpecValue(TAircraftSpec& spec, const std::string& key, const std::string& text);
// The stored value as text; "" for an unknown key.
std::string GetSpecValue(const TAircraftSpec& spec, const std::string& key);
// The stored value plus delta, stored back through SetSpecValue.
void AddSpecValue(TAircraftSpec& spec, const std::string& key, double delta);

// The table keys in declaration order.
extern const char* const kAircraftSpecKeys[15];
