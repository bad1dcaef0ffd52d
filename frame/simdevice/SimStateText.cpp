/*
 * Saves a device configuration as lines of name=value between a fixed first line and an end line,
 * and loads it back. One table of fields drives both directions: each entry knows how to write its
 * value and how to read and check it. Overloads of Text and Parse convert the single values and
 * must stay exact opposites, or a saved state would not load as it was. Loading works on a copy
 * and hands it over only after the whole text has passed, so a refused text changes nothing.
 * Refusals are thrown as ComError with the number of the line at fault.
 */
#include "frame/simdevice/SimStateText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

#include "frame/simdevice/SimDate.h"
#include "frame/simdevice/SimDeviceState.h"
#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

constexpr const char* kSource = "SimulatedQ480";
// Compared exactly on loading, so changing this text makes every state saved with the old one
// unreadable.
constexpr std::string_view kFirstLine = "Q480 simulated transmitter state 1";
constexpr std::string_view kLastLine = "end";

// --- values as text: numbers, strings (with \\, \n and \r escaped), arrays space-separated ---

std::string Text(const std::string& value) {
  // A raw line feed would split the value over two lines, and a raw carriage return at its end
  // would be dropped as part of a CRLF. Escaping the backslash itself keeps a typed backslash
  // followed by n apart from a line feed.
  std::string text;
  for (char c : value) {
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else {
      text += c;
    }
  }
  return text;
}

std::string Text(float value) {
  char text[32];
  // Nine significant digits are enough to bring any float back bit for bit: 0.1f is written as
  // 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Widening first makes a one-byte value print as a number and not as a character: 65 becomes "65",
// not "A". A bool becomes 0 or 1.
template <class T>
requires std::is_integral_v<T> std::string Text(T value) { return std::to_string(static_cast<std::uint64_t>(value)); }

std::string Text(const std::optional<float>& value) { return value ? Text(*value) : "none"; }

// Elements are joined by single spaces with none at the ends, which is the exact form the array
// Parse expects.
template <class T, std::size_t N>
std::string Text(const std::array<T, N>& values) {
  std::string text;
  for (const auto& value : values) {
    if (!text.empty()) text += ' ';
    text += Text(value);
  }
  return text;
}

bool Parse(std::string_view text, std::string& value) {
  std::string parsed;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      parsed += text[i];
      continue;
    }
    // A backslash at the very end has nothing to escape, so the text is refused. The index also
    // moves past the escaped character here.
    if (++i == text.size()) return false;
    if (text[i] == '\\') {
      parsed += '\\';
    } else if (text[i] == 'n') {
      parsed += '\n';
    } else if (text[i] == 'r') {
      parsed += '\r';
    } else {
      return false;
    }
  }
  // Assigned only once the whole text has been decoded; a bad escape leaves the target as it was.
  value = std::move(parsed);
  return true;
}

// Whether the text is a number beyond a float's range, which would become an infinity or 0, or an
// infinity written as such: no device value is one.
bool BeyondFloat(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  // strtof sets errno only on failure, so an old ERANGE has to be cleared first.
  errno = 0;
  const float parsed = std::strtof(copy.c_str(), &end);
  // "1e39" turns into an infinity and "1e-60" into 0 with ERANGE, and both count as beyond. A
  // plain "0" sets no error, and a tiny number that still gives a nonzero float is accepted. Text
  // that is not wholly a number gives false here.
  return !copy.empty() && end == copy.c_str() + copy.size() &&
         (std::isinf(parsed) || (errno == ERANGE && parsed == 0.0f));
}

// A float as written ("nan" included: HART's not-a-number); an infinity or a number beyond a
// float's range is none.
bool Parse(std::string_view text, float& value) {
  const std::string copy(text);
  char* end = nullptr;
  const float parsed = std::strtof(copy.c_str(), &end);
  // The end pointer must reach the end of the copy, so "1.5x" is refused instead of being read as
  // 1.5.
  if (copy.empty() || end != copy.c_str() + copy.size() || BeyondFloat(text)) return false;
  value = parsed;
  return true;
}

template <class T>
requires std::is_integral_v<T>
bool Parse(std::string_view text, T& value) {
  std::uint64_t parsed = 0;
  // Reading into 64 bits first lets the range check below see the true number. For an unsigned
  // target from_chars takes no sign and no leading space, so "-1" and " 1" fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  // Without this check the cast would wrap: 256 for a one-byte field would silently become 0.
  if (std::is_same_v<T, bool> ? parsed > 1 : parsed > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
    return false;
  }
  value = static_cast<T>(parsed);
  return true;
}

bool Parse(std::string_view text, std::optional<float>& value) {
  if (text == "none") {
    value.reset();
    return true;
  }
  float parsed = 0;
  if (!Parse(text, parsed)) return false;
  value = parsed;
  return true;
}

template <class T, std::size_t N>
bool Parse(std::string_view text, std::array<T, N>& values) {
  std::array<T, N> parsed = values;
  for (std::size_t i = 0; i < N; ++i) {
    const auto space = text.find(' ');
    // A space must follow every element but the last, and none may follow the last. For three
    // elements, "1 2" fails at the second element and "1 2 3 4" at the third.
    if ((space == std::string_view::npos) != (i + 1 == N)) return false;
    if (!Parse(text.substr(0, space), parsed[i])) return false;
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  // The elements were parsed into a copy, so a fault in a later one does not leave the array half
  // changed.
  values = parsed;
  return true;
}

// --- the fields kept ---

// Why the device cannot hold a value read, or nothing when it can.
template <class T>
using Holds = std::function<std::optional<std::string>(const T&)>;

// One line of the saved state. The bool that read sets tells a malformed value from one that is
// well formed but not allowed, as the two are reported differently.
struct Field {
  std::string name;
  std::function<std::string(const SimConfiguration&)> write;
  // False: not a value of the field's form; a text: a value the device cannot hold.
  std::function<std::optional<std::string>(SimConfiguration&, std::string_view, bool&)> read;
};

// Builds a field from a pointer to a configuration member; the overloads of Text and Parse are
// picked by its type. The value is stored before the check runs, so a refused one stays in the
// configuration passed in. That is why the loader must pass a copy.
template <class T>
Field Member(std::string name, T SimConfiguration::*member, Holds<T> holds = nullptr) {
  return {std::move(name), [member](const SimConfiguration& c) { return Text(c.*member); },
          [member, holds](SimConfiguration& c, std::string_view text, bool& parsed) -> std::optional<std::string> {
            parsed = Parse(text, c.*member);
            return parsed && holds ? holds(c.*member) : std::nullopt;
          }};
}

// A character as the refusal names it: printable ASCII as it is, any other byte as \xNN.
std::string NamedCharacter(unsigned char c) {
  if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(c));
  return text;
}

// A packed-ASCII text of the device: at most that many characters of space to '_'.
Holds<std::string> PackedText(int characters) {
  return [characters](const std::string& text) -> std::optional<std::string> {
    if (text.size() > static_cast<std::size_t>(characters)) {
      return "longer than the " + std::to_string(characters) + " characters the device holds";
    }
    // Taken as unsigned, so bytes of 0x80 and above count as large values and not as negative
    // ones.
    for (const unsigned char c : text) {
      if (c >= 0x20 && c <= 0x5F) continue;
      const bool lowerCase = c >= 'a' && c <= 'z';
      return "a character the device cannot hold, " + NamedCharacter(c) +
             (lowerCase ? " (packed ASCII: no lower case)" : " (packed ASCII: space to '_' only)");
    }
    return std::nullopt;
  };
}

// The fixed loop current: none, or a current command 40 takes (0 leaves fixed current mode, so it
// is read as none).
Field FixedLoopCurrent() {
  return {"fixedLoopCurrent", [](const SimConfiguration& c) { return Text(c.fixedLoopCurrent); },
          [](SimConfiguration& c, std::string_view text, bool& parsed) -> std::optional<std::string> {
            parsed = Parse(text, c.fixedLoopCurrent);
            if (!parsed || !c.fixedLoopCurrent) return std::nullopt;
            // A written 0 is turned into none before the range check, which would otherwise decide
            // on it.
            if (*c.fixedLoopCurrent == 0.0f) {
              c.fixedLoopCurrent.reset();
              return std::nullopt;
            }
            if (IsFixedLoopCurrent(*c.fixedLoopCurrent)) return std::nullopt;
            const auto shown = [](float value) {
              char text[32];
              std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
              return std::string(text);
            };
            return "outside what the device holds (0 to leave fixed current, or " + shown(kFixedCurrentLow) + " to " +
                   shown(kFixedCurrentHigh) + " mA)";
          }};
}

// The device variables command 79 holds fixed: per variable code "none" or "units/value/status",
// space-separated. A state written before they were kept has no such line and loads without them.
Field FixedVariables() {
  return {"fixedVariables",
          [](const SimConfiguration& c) {
            std::string text;
            for (const auto& fixed : c.fixedVariables) {
              if (!text.empty()) text += ' ';
              text += fixed ? Text(fixed->units) + "/" + Text(fixed->value) + "/" + Text(fixed->status) : "none";
            }
            return text;
          },
          [](SimConfiguration& c, std::string_view text, bool& parsed) -> std::optional<std::string> {
            // The array Parse does the splitting and demands one entry per variable code, so a
            // list of the wrong length fails before any entry is looked at.
            std::array<std::string, kSimVariableCount> entries;
            parsed = Parse(text, entries);
            auto read = c.fixedVariables;
            for (std::size_t code = 0; parsed && code < entries.size(); ++code) {
              const std::string_view entry = entries[code];
              read[code].reset();
              if (entry == "none") continue;
              const auto first = entry.find('/');
              // Without a first slash there is no second either, and the test below then stops
              // before it uses the positions. An entry such as 32/25.5/192 yields 32, 25.5 and
              // 192.
              const auto second = first == std::string_view::npos ? first : entry.find('/', first + 1);
              SimFixedVariable fixed;
              parsed = second != std::string_view::npos && Parse(entry.substr(0, first), fixed.units) &&
                       Parse(entry.substr(first + 1, second - first - 1), fixed.value) &&
                       Parse(entry.substr(second + 1), fixed.status);
              read[code] = fixed;
            }
            // Replaces the whole set at once, and only if every entry was read.
            if (parsed) c.fixedVariables = read;
            return std::nullopt;
          }};
}

// Limits the length in bytes alone; unlike PackedText it accepts any character.
Holds<std::string> Bytes(int bytes) {
  return [bytes](const std::string& text) -> std::optional<std::string> {
    if (text.size() <= static_cast<std::size_t>(bytes)) return std::nullopt;
    return "longer than the " + std::to_string(bytes) + " bytes the device holds";
  };
}

Holds<std::uint8_t> AtMost(std::uint8_t highest) {
  return [highest](const std::uint8_t& value) -> std::optional<std::string> {
    if (value <= highest) return std::nullopt;
    return "more than the device holds (0 to " + std::to_string(highest) + ")";
  };
}

Holds<std::uint8_t> Within(std::uint8_t lowest, std::uint8_t highest) {
  return [lowest, highest](const std::uint8_t& value) -> std::optional<std::string> {
    if (value >= lowest && value <= highest) return std::nullopt;
    return "outside what the device holds (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")";
  };
}

// Does for a member of one sensor's setup what Member does for the configuration itself. The index
// counts from 0 but the name from 1, so index 0 gives names such as "sensor1.type".
template <class T>
Field SensorMember(std::size_t sensor, const std::string& name, T SimSensorSetup::*member) {
  std::string fullName("sensor");
  fullName.append(std::to_string(sensor + 1)).append(".").append(name);
  return {std::move(fullName), [sensor, member](const SimConfiguration& c) { return Text(c.sensors[sensor].*member); },
          [sensor, member](SimConfiguration& c, std::string_view text, bool& parsed) -> std::optional<std::string> {
            parsed = Parse(text, c.sensors[sensor].*member);
            return std::nullopt;
          }};
}

// Built on the first call and kept until the program ends, so pointers to its fields and views of
// their names stay valid. The order here is the order of the written lines, though loading accepts
// any order. A member without an entry is neither saved nor loaded, and renaming an entry makes
// older saved states fail on that line.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = [] {
    using C = SimConfiguration;
    std::vector<Field> list = {
        Member("tag", &C::tag, PackedText(kTagCharacters)),
        Member("descriptor", &C::descriptor, PackedText(kDescriptorCharacters)),
        Member("message", &C::message, PackedText(kMessageCharacters)),
        Member("longTag", &C::longTag, Bytes(kLongTagBytes)),
        Member("dateDay", &C::dateDay, Within(1, 31)),
        Member("dateMonth", &C::dateMonth, Within(1, 12)),
        Member("dateYear", &C::dateYear),
        Member("finalAssemblyNumber", &C::finalAssemblyNumber),
        Member("pollingAddress", &C::pollingAddress, AtMost(kMaxPollingAddress)),
        Member("loopCurrentMode", &C::loopCurrentMode),
        Member("dynamicVariableCodes", &C::dynamicVariableCodes),
        Member("units", &C::units),
        Member("upperRangeValue", &C::upperRangeValue),
        Member("lowerRangeValue", &C::lowerRangeValue),
        Member("transferFunction", &C::transferFunction),
        Member("damping", &C::damping),
        Member("sensorSerialNumbers", &C::sensorSerialNumbers),
        Member("lockCode", &C::lockCode),
        Member("loopCurrentZeroTrim", &C::loopCurrentZeroTrim),
        Member("loopCurrentGainTrim", &C::loopCurrentGainTrim),
        Member("alarmSelection", &C::alarmSelection),
        Member("writeProtect", &C::writeProtect),
        Member("configChangeCounter", &C::configChangeCounter),
        Member("configurationChanged", &C::configurationChanged),
        FixedLoopCurrent(),
        FixedVariables(),
        Member("deviceOptions", &C::deviceOptions),
        Member("powerFilter", &C::powerFilter),
        Member("meterOption", &C::meterOption),
        Member("meterDecimalPoint", &C::meterDecimalPoint),
        Member("meterBarGraph", &C::meterBarGraph),
        Member("suspendNonPvAlarm", &C::suspendNonPvAlarm),
        Member("openSensorHoldoff", &C::openSensorHoldoff),
        Member("calibratorMode", &C::calibratorMode),
        Member("outputResponseMode", &C::outputResponseMode),
        Member("outputResponseThreshold", &C::outputResponseThreshold),
        Member("loggedStatus", &C::loggedStatus),
        Member("driftLimitUnits", &C::driftLimitUnits),
        Member("driftAlertMode", &C::driftAlertMode),
        Member("driftLimit", &C::driftLimit),
        Member("driftDamping", &C::driftDamping),
        Member("highAlarmLevel", &C::highAlarmLevel),
        Member("lowAlarmLevel", &C::lowAlarmLevel),
        Member("highSaturationLevel", &C::highSaturationLevel),
        Member("lowSaturationLevel", &C::lowSaturationLevel),
    };
    for (std::size_t sensor = 0; sensor < 2; ++sensor) {
      using S = SimSensorSetup;
      // The elements of a braced list are const, so the loop takes each by value to have something
      // it can move into the list.
      for (auto field : {SensorMember(sensor, "type", &S::type), SensorMember(sensor, "connection", &S::connection),
                         SensorMember(sensor, "calibrationMode", &S::calibrationMode),
                         SensorMember(sensor, "upperTrimValue", &S::upperTrimValue),
                         SensorMember(sensor, "lowerTrimValue", &S::lowerTrimValue),
                         SensorMember(sensor, "twoWireOffset", &S::twoWireOffset),
                         SensorMember(sensor, "specialCoefficients", &S::specialCoefficients),
                         SensorMember(sensor, "trimUnits", &S::trimUnits),
                         SensorMember(sensor, "degradationThreshold", &S::degradationThreshold),
                         SensorMember(sensor, "degradationMode", &S::degradationMode),
                         SensorMember(sensor, "resistanceMode", &S::resistanceMode),
                         SensorMember(sensor, "resistanceTriggerCode", &S::resistanceTriggerCode),
                         SensorMember(sensor, "resistanceTriggerLevel", &S::resistanceTriggerLevel),
                         SensorMember(sensor, "resistanceBaseline", &S::resistanceBaseline)}) {
        list.push_back(std::move(field));
      }
    }
    return list;
  }();
  return fields;
}

// Marked as not returning because callers go on to use values that are valid only if no refusal
// took place.
[[noreturn]] void Refuse(std::size_t line, const std::string& why) {
  throw ComError(E_INVALIDARG, kSource, "line " + std::to_string(line) + ": " + why);
}

}  // namespace

// Writes every field, whether or not it differs from a default. The closing line lets the reader
// notice a text that was cut off between two lines.
std::string SimConfigurationText(const SimConfiguration& configuration) {
  std::string text(kFirstLine);
  text += "\n";
  for (const auto& field : Fields())
    text.append(field.name).append("=").append(field.write(configuration)).append("\n");
  return text.append(kLastLine) + "\n";
}

void ReadSimConfigurationText(std::string_view text, SimConfiguration& configuration) {
  std::map<std::string_view, const Field*> byName;
  for (const auto& field : Fields()) byName[field.name] = &field;
  std::map<std::string_view, std::size_t> lineOf;  // the line that set each field
  // Starts from the configuration passed in, so a field the text does not mention keeps its
  // present value.
  SimConfiguration read = configuration;
  std::size_t number = 0;
  bool ended = false;
  while (!text.empty()) {
    // A last line without its line end is read first, so that its own fault is the one named.
    const auto end = text.find('\n');
    const bool cutShort = end == std::string_view::npos;
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);  // a file kept with CRLF line ends
    // Moves past the line and its line feed; the last line without one consumes the rest, which
    // ends the loop.
    text.remove_prefix(cutShort ? text.size() : end + 1);
    ++number;
    // Even an empty line after the end line is refused.
    if (ended) Refuse(number, "text after the end");
    if (number == 1) {
      if (line != kFirstLine) Refuse(number, "not a simulated transmitter state of this version");
    } else if (line == kLastLine) {
      ended = true;
    } else {
      // Only the first equals sign separates name and value, so a long tag of "A=B" is read whole.
      const auto equals = line.find('=');
      const auto found = equals == std::string_view::npos ? byName.end() : byName.find(line.substr(0, equals));
      if (found == byName.end()) Refuse(number, "not a setting");
      const std::string& name = found->second->name;
      // The emplace fails if the name is already there and then yields the earlier entry, which
      // supplies the line number for the message.
      if (const auto [earlier, first] = lineOf.emplace(name, number); !first) {
        Refuse(number, name + " set again (first on line " + std::to_string(earlier->second) + ")");
      }
      bool parsed = false;
      const auto cannotHold = found->second->read(read, line.substr(equals + 1), parsed);
      // Tested before cannotHold, since that result says nothing about a value that could not be
      // parsed.
      if (!parsed) {
        Refuse(number,
               BeyondFloat(line.substr(equals + 1)) ? name + " beyond what a float holds" : "not a value of " + name);
      }
      if (cannotHold) Refuse(number, name + " " + *cannotHold);
    }
    if (cutShort) Refuse(number, "cut short (no line end)");
  }
  if (number == 0) Refuse(1, "not a simulated transmitter state of this version");
  if (!ended) Refuse(number + 1, "cut short (no \"end\" line)");
  // The three parts can come in any order and each may be valid alone, such as day 31 and month 2,
  // so the date is checked only when all lines are read.
  if (!IsValidSimDate(read.dateDay, read.dateMonth, read.dateYear)) {
    std::size_t dateLine = 0;
    for (const char* field : {"dateDay", "dateMonth", "dateYear"}) {
      // Of the lines that set a part of the date, the last one is named, as that is where the date
      // became complete.
      if (const auto at = lineOf.find(field); at != lineOf.end()) dateLine = std::max(dateLine, at->second);
    }
    Refuse(dateLine, "no date the device holds (day " + std::to_string(read.dateDay) + " of month " +
                         std::to_string(read.dateMonth) + " of " + std::to_string(1900 + read.dateYear) + ")");
  }
  // The only write to the caller's configuration; every refusal above throws before it is reached.
  configuration = std::move(read);
}

}  // namespace qv
