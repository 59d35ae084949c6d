/*
 * Maps table keys to the fields of TAircraftSpec through a variant of typed field pointers, so one
 * lookup serves reading, writing and adding. ParseAircraftSpec walks the text line by line and
 * hands each KEY=value pair to SetSpecValue, which parses leniently and narrows the value to the
 * field's width. AddSpecValue goes through the text of GetSpecValue and back through SetSpecValue,
 * so it follows the same rules. LoadAircraftSpec only picks the file by difficulty and reads it
 * whole.
 */
#include "profile/aircraft_spec.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/stream.h"
#include "res/image_files.h"

// Same keys and order as the table in FieldOf. wpBalance, upBalance, mpBalance and upgradeBits
// have no key, so a table cannot set them.
const char* const kAircraftSpecKeys[15] = {"SVX4", "MVX4", "WLD", "WB",  "WG23", "WG762", "VL", "VM",
                                           "VH",   "SF",   "SG",  "WPH", "FQ",   "HPE",   "HPP"};

namespace {

using TField = std::variant<uint8_t*, int32_t*, float*>;

// The field behind an exact upper-case key, or nothing.
std::optional<TField> FieldOf(TAircraftSpec& spec, const std::string& key) {
  // Only a..z are raised: "wg23" matches WG23, but " WG23" does not, because keys are not trimmed.
  std::string upper = key;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  // Built on every call because the pointers aim into the given spec.
  const std::pair<const char*, TField> fields[] = {
      {"SVX4", &spec.SVX4},   {"MVX4", &spec.MVX4}, {"WLD", &spec.WLD}, {"WB", &spec.WB},   {"WG23", &spec.WG23},
      {"WG762", &spec.WG762}, {"VL", &spec.VL},     {"VM", &spec.VM},   {"VH", &spec.VH},   {"SF", &spec.SF},
      {"SG", &spec.SG},       {"WPH", &spec.WPH},   {"FQ", &spec.FQ},   {"HPE", &spec.HPE}, {"HPP", &spec.HPP},
  };
  for (const auto& [name, field] : fields)
    if (upper == name) return field;
  return std::nullopt;
}

std::string Trim(const std::string& text) {
  // Strips only spaces and tabs: "  12\t" gives "12", and an all-blank value gives "".
  size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
  return a == std::string::npos ? std::string{} : text.substr(a, b - a + 1);
}

// Values are read leniently from their leading number, so a modder's note
// after it ("200 ' note") or a fraction in an integer field ("150.5") still
// counts; false only when the text starts with no number at all.
bool ParseInteger(const std::string& text, int64_t& out) {
  const std::string t = Trim(text);
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(t.c_str(), &end, 10);  // saturates far outside int64
  // The end pointer stays at the start only when no digits were read. "abc" fails, while "150.5"
  // and "200 ' note" read 150 and 200.
  return end != t.c_str();
}

bool ParseReal(const std::string& text, double& out) {
  const std::string t = Trim(text);
  char* end = nullptr;
  // Text such as "inf" or "1e40" parses as a double but is rejected by the checks below.
  out = std::strtod(t.c_str(), &end);
  // Only values a float field can hold.
  return end != t.c_str() && std::isfinite(out) && std::abs(out) <= FLT_MAX;
}

void LogNoNumber(const std::string& key, const std::string& text) {
  WriteLog("Aircraft table: " + key + "=" + text + " holds no number; the value is left as it was");
}

std::string RealText(float v) {
  char buffer[32];
  // Nine significant digits are enough for the float to read back unchanged through ParseReal.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

}  // namespace

void SetSpecValue(TAircraftSpec& spec, const std::string& key, const std::string& text) {
  std::optional<TField> field = FieldOf(spec, key);
  if (!field) return;
  // Float fields take the real parse; byte and int32 fields parse as int64 and are narrowed below.
  if (float** real = std::get_if<float*>(&*field)) {
    double v = 0;
    if (ParseReal(text, v))
      **real = static_cast<float>(v);
    else
      LogNoNumber(key, text);
    return;
  }
  int64_t v = 0;
  if (!ParseInteger(text, v)) {
    LogNoNumber(key, text);
    return;
  }
  // Example: 300 stores 44 in a byte field.
  if (uint8_t** byte = std::get_if<uint8_t*>(&*field))
    **byte = static_cast<uint8_t>(v & 0xFF);
  else
    *std::get<int32_t*>(*field) = static_cast<int32_t>(static_cast<uint32_t>(v));
}

std::string GetSpecValue(const TAircraftSpec& spec, const std::string& key) {
  // The const_cast only lets FieldOf be reused; this function reads through the pointers and never
  // writes.
  std::optional<TField> field = FieldOf(const_cast<TAircraftSpec&>(spec), key);
  if (!field) return {};
  if (float** real = std::get_if<float*>(&*field)) return RealText(**real);
  if (uint8_t** byte = std::get_if<uint8_t*>(&*field)) return std::to_string(**byte);
  return std::to_string(*std::get<int32_t*>(*field));
}

void AddSpecValue(TAircraftSpec& spec, const std::string& key, double delta) {
  std::optional<TField> field = FieldOf(spec, key);
  if (!field) return;
  if (float** real = std::get_if<float*>(&*field)) {
    // The float sum is printed and reparsed, so it passes the same checks as text from the table.
    SetSpecValue(spec, key, RealText(static_cast<float>(**real + delta)));
    return;
  }
  const double current = std::stod(GetSpecValue(spec, key));
  // Truncates toward zero before narrowing. A byte holding 250 plus 10.7 gives 260, which
  // SetSpecValue stores as 4.
  const double sum = std::trunc(current + delta);
  // Keeps the int64 cast below in range; an out-of-range sum leaves the field unchanged.
  if (!std::isfinite(sum) || std::abs(sum) > 9e18) return;
  SetSpecValue(spec, key, std::to_string(static_cast<int64_t>(sum)));
}

TAircraftSpec ParseAircraftSpec(const std::string& text) {
  TAircraftSpec spec;
  TMemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  while (!stream.Eof()) {
    const std::string line = stream.ReadLine();
    // Only a ' in the first column marks a comment line.
    if (line.empty() || line[0] == '\'') continue;
    const size_t eq = line.find('=');
    // Splits at the first '=', so the value may contain more '=' signs. "WB =3" yields the key "WB
    // ", which matches nothing.
    if (eq == std::string::npos) continue;
    SetSpecValue(spec, line.substr(0, eq), line.substr(eq + 1));
  }
  return spec;
}

std::optional<TAircraftSpec> LoadAircraftSpec(bool hardcore) {
  std::vector<uint8_t> bytes;
  const std::string path = DataPrefix + (hardcore ? "data/HardcoreTTH.ini" : "data/CasualTTH.ini");
  // A file that reads but holds no valid keys still yields a record of default zeros.
  if (!CanOpenFile(path) || !ReadWholeStream(path, bytes)) return std::nullopt;
  return ParseAircraftSpec(std::string(bytes.begin(), bytes.end()));
}
