/*
 * Simulates the measuring side of the transmitter, from process temperatures to variables, loop
 * current and status bytes. Sample turns the process values into readings in degrees Celsius by
 * adding drift and noise; Variable converts a reading into the reporting units and rates it,
 * DynamicVariable picks the variable assigned to a slot, and PercentOfRange and LoopCurrent follow
 * from the first slot. Readings stay the same until the next Sample, while sensor failures in the
 * process act at once. StatusReported and AdditionalStatusRead change what later status bytes
 * show, so they belong after the reply they concern.
 */
#include "frame/simdevice/SimDeviceState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/Q480VariableCodes.h"

namespace qv {

namespace {

// Built from its bits so that this exact pattern reaches the reply; a NaN from the standard
// library usually has other bits.
const float kNotANumber = std::bit_cast<float>(0x7FA00000u);

constexpr std::uint8_t kMillivoltUnit = 36;
constexpr std::uint8_t kOhmUnit = 37;
// The limits and spans are in degrees Celsius and apply to every sensor type; Variable converts
// them into the units it reports.
constexpr double kSensorUpperLimit = 850.0;
constexpr double kSensorLowerLimit = -200.0;
constexpr double kSensorMinimumSpan = 10.0;
constexpr double kTerminalUpperLimit = 85.0;
constexpr double kTerminalLowerLimit = -40.0;
constexpr double kTerminalMinimumSpan = 1.0;
// The widest difference two sensors within their limits can show: 850 - (-200).
constexpr double kDifferentialLimit = 1050.0;
constexpr std::uint32_t kUpdatePeriod = 500 * 32;  // 0.5 s in 1/32 ms

constexpr float kLoopMinimum = 4.0f;
constexpr float kLoopSpan = 16.0f;

// The linear sensor signals: a PT100's resistance and a type K thermocouple's voltage.
constexpr double kOhmsAtZero = 100.0;
constexpr double kOhmsPerDegC = 0.385;
constexpr double kMillivoltsPerDegC = 0.041;
// Sensor type codes: 0 is a plain ohm input, 1 to 16 are resistance thermometers, 128 is a plain
// millivolt input and 129 to 143 are thermocouples.
constexpr std::uint8_t kOhmInput = 0;
constexpr std::uint8_t kLastResistanceThermometer = 16;
constexpr std::uint8_t kMillivoltInput = 128;
constexpr std::uint8_t kFirstThermocouple = 129;
constexpr std::uint8_t kLastThermocouple = 143;

// Converts a difference, so the offsets of ToUnits are left out: 10 degC is a span of 18 degF, not
// 50. Kelvin takes the default branch because its step equals that of Celsius.
double DeltaToUnits(double degC, std::uint8_t units) {
  switch (units) {
    case HartUnit::DegF:
    case HartUnit::DegR:
      return degC * 1.8;
    case kOhmUnit:
      return degC * kOhmsPerDegC;
    case kMillivoltUnit:
      return degC * kMillivoltsPerDegC;
    default:
      return degC;
  }
}

constexpr double kTwoPi = 6.283185307179586;
constexpr double kTerminalDriftShare = 0.2;
// The drift phases come from a generator of their own, so that the noise of a seed stays as it was.
constexpr std::uint64_t kDriftSeedMix = 0x9E3779B97F4A7C15ull;

// Device-specific status bits (bytes 2 to 4 of command 48).
constexpr std::uint8_t kDriftAlertDisabled = 2;
constexpr std::uint8_t kDriftAlertActive = 0x02;  // byte 2
constexpr std::uint8_t kOperationSummary = 0x04;  // byte 3
constexpr std::uint8_t kSensorSummary = 0x08;     // byte 3
constexpr std::uint8_t kSensor1Open = 0x01;       // byte 4
constexpr std::uint8_t kSensor1OutOfRange = 0x04;
constexpr std::uint8_t kSensor2Open = 0x08;
constexpr std::uint8_t kSensor2OutOfRange = 0x20;
constexpr std::uint8_t kTerminalOutOfRange = 0x80;
// The out-of-range bits 0x04, 0x20 and 0x80 are not part of this mask, so they do not raise the
// sensor summary.
constexpr std::uint8_t kSensorFailures = 0x01 | 0x02 | 0x08 | 0x10;
// The log keeps the first five of the nine bytes AdditionalStatus returns.
constexpr std::size_t kLoggedBytes = 5;

bool Outside(double value, double lower, double upper) { return value < lower || value > upper; }

}  // namespace

// The readings start at the bare process values, so variables can be read before the first Sample.
SimDeviceState::SimDeviceState(SimIdentity identityIn, SimConfiguration configurationIn, SimProcess processIn,
                               std::uint64_t seed)
    : identity(std::move(identityIn)), configuration(std::move(configurationIn)), process(processIn), random_(seed),
      sensor1_(process.sensor1), sensor2_(process.sensor2), terminal_(process.terminal) {
  std::mt19937_64 phases(seed ^ kDriftSeedMix);
  // The upper 53 bits of a draw, scaled by 2^-53, give a fraction from 0 to just below 1, here of
  // a full turn.
  for (double& phase : driftPhase_) phase = kTwoPi * static_cast<double>(phases() >> 11) * 0x1.0p-53;
  // Trigger units not set start as the PV's, as a device out of the factory has them.
  const std::uint8_t pvUnits = DynamicVariable(0).units;
  for (auto& message : configuration.burstMessages) {
    // Units already set are kept. A PV in ohms or millivolts, or no PV at all, leads to degrees
    // Celsius.
    if (message.triggerUnits == HartUnit::NotUsed)
      message.triggerUnits = IsTemperatureUnit(pvUnits) ? pvUnits : HartUnit::DegC;
  }
}

double SimDeviceState::Noise() {
  // Uniform in [-noise, +noise], from the raw 64-bit draws so that a seed gives the same values
  // with every standard library.
  const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53;
  // A draw is used up even when the noise is 0, so the amplitude does not shift the position in
  // the sequence.
  return process.noise * (2.0 * unit - 1.0);
}

void SimDeviceState::Sample() {
  const std::uint64_t now = Now();
  const auto drift = [&](std::size_t which, double amplitude) {
    // Also keeps the remainder below from dividing by zero.
    if (process.driftPeriodMs == 0) return 0.0;
    // The remainder is taken in integers, so the angle stays precise however large the time grows.
    const double angle = kTwoPi * static_cast<double>(now % process.driftPeriodMs) / process.driftPeriodMs;
    // Subtracting the sine of the phase makes the drift 0 at the start of each period, where the
    // reading equals the process value apart from noise. The swing is therefore one-sided for some
    // phases: at a quarter turn it runs from 0 down to minus twice the amplitude.
    return amplitude * (std::sin(angle + driftPhase_[which]) - std::sin(driftPhase_[which]));
  };
  // The three noise draws are made in this order; swapping the lines would give other readings for
  // the same seed.
  sensor1_ = process.sensor1 + drift(0, process.driftAmplitude) + Noise();
  sensor2_ = process.sensor2 + drift(1, process.driftAmplitude) + Noise();
  terminal_ = process.terminal + drift(2, process.driftAmplitude * kTerminalDriftShare) + Noise();
  // Follows the new readings, as the range and drift bits are derived from them. Bits are only
  // added to the log, so a short fault stays visible until the log is cleared, and this happens
  // even with min/max tracking off.
  const auto status = AdditionalStatus();
  for (std::size_t i = 0; i < kLoggedBytes; ++i) configuration.loggedStatus[i] |= status[i];
  if (configuration.minMaxTrackingMode == 0) return;
  for (SimMinMaxTracking& tracking : configuration.minMax) {
    const auto variable = Variable(tracking.code);
    // Passes over unknown codes, failed sensors and unused variables. A NaN stored as the first
    // minimum would stay for good, since no later value compares below it.
    if (!variable || std::isnan(variable->value)) continue;
    // The first value after a clear becomes both minimum and maximum. Later on, a value equal to
    // the extreme does not move its time.
    if (!tracking.minimum || variable->value < *tracking.minimum) {
      tracking.minimum = variable->value;
      tracking.minimumTime = now;
    }
    if (!tracking.maximum || variable->value > *tracking.maximum) {
      tracking.maximum = variable->value;
      tracking.maximumTime = now;
    }
  }
}

void SimDeviceState::ClearMinMax(std::size_t parameter) {
  // An index outside the table throws std::out_of_range. The variable being tracked stays
  // assigned; just its extremes and times go.
  auto& tracking = configuration.minMax.at(parameter);
  tracking.minimum.reset();
  tracking.maximum.reset();
  tracking.minimumTime = tracking.maximumTime = 0;
}

// For 25 degC this gives 77 degF, 536.67 degR, 298.15 K, 109.625 ohm or 1.025 mV. Any other unit
// code passes the value through as Celsius.
double SimDeviceState::ToUnits(double degC, std::uint8_t units) {
  switch (units) {
    case HartUnit::DegF:
      return degC * 1.8 + 32.0;
    case HartUnit::DegR:
      return (degC + 273.15) * 1.8;
    case HartUnit::Kelvin:
      return degC + 273.15;
    case kOhmUnit:
      return kOhmsAtZero + degC * kOhmsPerDegC;
    case kMillivoltUnit:
      return degC * kMillivoltsPerDegC;
    default:
      return degC;
  }
}

// The inverse of ToUnits, case by case, so a change to one needs the same change in the other.
double SimDeviceState::FromUnits(double value, std::uint8_t units) {
  switch (units) {
    case HartUnit::DegF:
      return (value - 32.0) / 1.8;
    case HartUnit::DegR:
      return value / 1.8 - 273.15;
    case HartUnit::Kelvin:
      return value - 273.15;
    case kOhmUnit:
      return (value - kOhmsAtZero) / kOhmsPerDegC;
    case kMillivoltUnit:
      return value / kMillivoltsPerDegC;
    default:
      return value;
  }
}

bool SimDeviceState::IsTemperatureUnit(std::uint8_t units) {
  // Relies on the four temperature unit codes being consecutive.
  return units >= HartUnit::DegC && units <= HartUnit::Kelvin;
}

bool SimDeviceState::IsSensorUnit(std::uint8_t units) {
  return IsTemperatureUnit(units) || units == kMillivoltUnit || units == kOhmUnit;
}

bool SimDeviceState::SensorTypeTakesUnits(std::uint8_t type, std::uint8_t units) {
  // Tested before the resistance thermometers, whose range check would also take in type 0 and
  // allow it temperature units.
  if (type == kOhmInput) return units == kOhmUnit;
  if (type == kMillivoltInput) return units == kMillivoltUnit;
  if (type <= kLastResistanceThermometer) return IsTemperatureUnit(units) || units == kOhmUnit;
  if (type >= kFirstThermocouple && type <= kLastThermocouple)
    return IsTemperatureUnit(units) || units == kMillivoltUnit;
  // Types outside the ranges above, 17 to 127 and from 144 up, take any sensor unit.
  return IsSensorUnit(units);
}

bool SimDeviceState::VariableTakesUnits(std::uint8_t code, std::uint8_t units) const {
  const auto& sensors = configuration.sensors;
  switch (code) {
    case Q480Variable::Sensor1:
    case Q480Variable::Sensor2:
      return SensorTypeTakesUnits(sensors[code - Q480Variable::Sensor1].type, units);
    case Q480Variable::Differential:
    case Q480Variable::Average:
    case Q480Variable::FirstGood:
      // A value formed from both sensors needs units both can deliver. A resistance thermometer
      // beside a thermocouple leaves the temperature units, as one refuses millivolts and the
      // other ohms.
      return SensorTypeTakesUnits(sensors[0].type, units) && SensorTypeTakesUnits(sensors[1].type, units);
    default:
      return IsTemperatureUnit(units);
  }
}

std::uint8_t SimDeviceState::UnitsOf(std::uint8_t code) const {
  // The terminal temperature stays a temperature while the sensors measure ohms or millivolts.
  if (code == Q480Variable::TerminalTemperature && !IsTemperatureUnit(configuration.units)) return HartUnit::DegC;
  // A sensor whose type does not measure in the device's units reports in its own (an ohm or
  // millivolt input beside a temperature sensor).
  if (code == Q480Variable::Sensor1 || code == Q480Variable::Sensor2) {
    const std::uint8_t type = configuration.sensors[code - Q480Variable::Sensor1].type;
    if (type != Q480Variable::NotUsed && !SensorTypeTakesUnits(type, configuration.units)) {
      // With the device set to millivolts, a resistance thermometer ends up in ohms; with the
      // device set to ohms, a thermocouple ends up in millivolts.
      for (const std::uint8_t own : {kOhmUnit, kMillivoltUnit}) {
        if (SensorTypeTakesUnits(type, own)) return own;
      }
    }
  }
  return configuration.units;
}

std::optional<std::uint8_t> SimDeviceState::UnitsAsPrimary(std::uint8_t code) const {
  // The device's present units come first, so they are kept where possible. Nothing fits, for
  // example, the differential of an ohm input and a millivolt input, and the result is then empty.
  for (const std::uint8_t units : {configuration.units, HartUnit::DegC, kOhmUnit, kMillivoltUnit}) {
    if (VariableTakesUnits(code, units)) return units;
  }
  return std::nullopt;
}

bool SimDeviceState::HasVariable(std::uint8_t code) {
  return code < kSimVariableCount || code == Q480Variable::NotUsed;
}

bool SimDeviceState::SensorUsed(int sensor) const {
  return configuration.sensors[static_cast<std::size_t>(sensor)].type != Q480Variable::NotUsed;
}

bool SimDeviceState::BothSensorsUsed() const { return SensorUsed(0) && SensorUsed(1); }

bool SimDeviceState::DriftAlertOn() const { return configuration.driftAlertMode != kDriftAlertDisabled; }

// Tests for non-zero because command 161 stores 2 for on.
bool SimDeviceState::HotBackupOn() const { return configuration.suspendNonPvAlarm != 0; }

std::optional<SimVariableValue> SimDeviceState::Variable(std::uint8_t code) const {
  if (code >= Q480Variable::PrimaryVariable && code <= Q480Variable::QuaternaryVariable) {
    SimVariableValue value = DynamicVariable(code - Q480Variable::PrimaryVariable);
    // The caller gets back the code it asked for, not that of the variable assigned to the slot.
    value.code = code;
    return value;
  }
  const std::uint8_t units = UnitsOf(code);
  SimVariableValue v;
  v.code = code;
  v.classification = HartClassification::Temperature;
  v.family = HartDeviceFamily::Temperature;
  v.updatePeriod = kUpdatePeriod;
  v.units = units;
  // The per-variable tables end at this count, and codes above it, such as NotUsed, still come
  // through here.
  if (code < kSimVariableCount) {
    v.damping = configuration.damping[code];
    v.sensorSerialNumber = configuration.sensorSerialNumbers[code];
  }
  double value = 0.0;
  bool bad = false;
  double upper = kSensorUpperLimit;
  double lower = kSensorLowerLimit;
  double span = kSensorMinimumSpan;
  switch (code) {
    case Q480Variable::Differential:
      bad = process.sensor1Failed || process.sensor2Failed;
      // Converting each side first lets the offsets cancel: 30 and 10 degC give 86 - 50 = 36 degF.
      value = ToUnits(sensor1_, units) - ToUnits(sensor2_, units);
      upper = kDifferentialLimit;
      lower = -kDifferentialLimit;
      break;
    case Q480Variable::TerminalTemperature:
      value = ToUnits(terminal_, units);
      upper = kTerminalUpperLimit;
      lower = kTerminalLowerLimit;
      span = kTerminalMinimumSpan;
      break;
    case Q480Variable::Sensor1:
      bad = process.sensor1Failed;
      value = ToUnits(sensor1_, units);
      break;
    case Q480Variable::Sensor2:
      bad = process.sensor2Failed;
      value = ToUnits(sensor2_, units);
      break;
    case Q480Variable::Average:
      // With one sensor failed the other stands in alone, so the average turns bad only when both
      // have failed.
      if (process.sensor1Failed && process.sensor2Failed) bad = true;
      else if (process.sensor1Failed) value = ToUnits(sensor2_, units);
      else if (process.sensor2Failed) value = ToUnits(sensor1_, units);
      else value = (ToUnits(sensor1_, units) + ToUnits(sensor2_, units)) / 2.0;
      break;
    case Q480Variable::FirstGood:
      bad = process.sensor1Failed && process.sensor2Failed;
      value = ToUnits(process.sensor1Failed ? sensor2_ : sensor1_, units);
      break;
    case Q480Variable::NotUsed:
      v.classification = HartClassification::NotClassified;
      v.family = HartDeviceFamily::NotUsed;
      v.updatePeriod = 0;
      v.units = HartUnit::NotUsed;
      v.value = v.upperSensorLimit = v.lowerSensorLimit = v.minimumSpan = v.damping = kNotANumber;
      v.status = HartVariableStatus::Bad | HartVariableStatus::Constant;
      // Returns before the table of fixed variables is indexed with this code.
      return v;
    default:
      return std::nullopt;
  }
  // The differential's limits are themselves differences: 1050 degC becomes 1890 degF, where
  // ToUnits would give 1922.
  if (code == Q480Variable::Differential) {
    v.upperSensorLimit = static_cast<float>(DeltaToUnits(upper, units));
    v.lowerSensorLimit = static_cast<float>(DeltaToUnits(lower, units));
  } else {
    v.upperSensorLimit = static_cast<float>(ToUnits(upper, units));
    v.lowerSensorLimit = static_cast<float>(ToUnits(lower, units));
  }
  v.minimumSpan = static_cast<float>(DeltaToUnits(span, units));
  // Comes before the failure check, so a fixed variable keeps its value and status while its
  // sensor has failed.
  if (const auto& fixed = configuration.fixedVariables[code]) {
    v.units = fixed->units;
    v.value = fixed->value;
    v.status = fixed->status;
    return v;
  }
  if (bad) {
    v.value = kNotANumber;
    v.status = HartVariableStatus::Bad;
    return v;
  }
  // Narrowed before the comparison, so value and limits are rounded alike and a value right on a
  // limit is still good.
  v.value = static_cast<float>(value);
  if (v.value > v.upperSensorLimit) v.status = HartVariableStatus::PoorAccuracy | HartVariableStatus::HighLimited;
  else if (v.value < v.lowerSensorLimit) v.status = HartVariableStatus::PoorAccuracy | HartVariableStatus::LowLimited;
  else v.status = HartVariableStatus::Good;
  return v;
}

SimVariableValue SimDeviceState::DynamicVariable(int slot) const {
  // The mask keeps the index within the four slots; slot 4 would wrap to 0.
  const std::uint8_t code = configuration.dynamicVariableCodes[static_cast<std::size_t>(slot & 3)];
  // Variable calls back into this method for the dynamic codes, so a slot assigned to one of them
  // counts as unused here instead of recursing without end.
  if (code < Q480Variable::PrimaryVariable)
    if (auto value = Variable(code)) return *value;
  return *Variable(Q480Variable::NotUsed);
}

float SimDeviceState::PercentOfRange() const {
  const SimVariableValue pv = DynamicVariable(0);
  if (std::isnan(pv.value)) return kNotANumber;
  const double span = static_cast<double>(configuration.upperRangeValue) - configuration.lowerRangeValue;
  // Avoids a division by zero when both range values are equal.
  if (span == 0.0) return 0.0f;
  // Not limited to 0 to 100, so that LoopCurrentSaturated can see the excess. A reversed range
  // works too: with 100 as lower and 0 as upper value, a PV of 25 gives 75 percent.
  double percent = (pv.value - configuration.lowerRangeValue) / span * 100.0;
  // The square root turns 25 percent into 50. Negative values become 0 first, as their root would
  // be NaN and look like a failed PV.
  if (configuration.transferFunction == 1) percent = percent <= 0.0 ? 0.0 : std::sqrt(percent / 100.0) * 100.0;
  return static_cast<float>(percent);
}

float SimDeviceState::LoopCurrent() const {
  // The order sets the priority: a fixed current overrides the loop mode, and mode 0 holds 4 mA
  // even when the PV has failed.
  if (configuration.fixedLoopCurrent) return *configuration.fixedLoopCurrent;
  if (configuration.loopCurrentMode == 0) return kLoopMinimum;
  const float percent = PercentOfRange();
  if (std::isnan(percent))
    return configuration.alarmSelection == 1 ? configuration.lowAlarmLevel : configuration.highAlarmLevel;
  // 50 percent gives 12 mA; 110 percent gives 21.6 mA, which is then cut to the high saturation
  // level. The clamp needs the low level not above the high one, which the ranges of command 155
  // ensure.
  const float current = kLoopMinimum + kLoopSpan * percent / 100.0f;
  return std::clamp(current, configuration.lowSaturationLevel, configuration.highSaturationLevel);
}

bool SimDeviceState::LoopCurrentSaturated() const {
  if (configuration.fixedLoopCurrent || configuration.loopCurrentMode == 0) return false;
  const float percent = PercentOfRange();
  // A failed PV drives the current to an alarm level, which does not count as saturation.
  if (std::isnan(percent)) return false;
  // Computed again without the clamp, since the result of LoopCurrent never lies beyond the
  // levels.
  const float current = kLoopMinimum + kLoopSpan * percent / 100.0f;
  return current < configuration.lowSaturationLevel || current > configuration.highSaturationLevel;
}

std::uint8_t SimDeviceState::DeviceStatus() const {
  std::uint8_t status = 0;
  const SimVariableValue pv = DynamicVariable(0);
  // The top two status bits hold the quality, and Bad is zero there, so it takes a comparison
  // instead of a bit test. An unused PV is also marked bad but is no malfunction.
  const bool pvBad = (pv.status & 0xC0) == HartVariableStatus::Bad && pv.code != Q480Variable::NotUsed;
  if (pvBad) status |= HartDeviceStatus::Malfunction;
  if (configuration.configurationChanged) status |= HartDeviceStatus::ConfigurationChanged;
  if (configuration.coldStart) status |= HartDeviceStatus::ColdStart;
  // Any difference from the last bytes read counts, so a condition that has gone away raises the
  // flag as well.
  if (AdditionalStatus() != lastReadAdditionalStatus_) status |= HartDeviceStatus::MoreStatusAvailable;
  if (configuration.fixedLoopCurrent || configuration.loopCurrentMode == 0)
    status |= HartDeviceStatus::LoopCurrentFixed;
  if (LoopCurrentSaturated()) status |= HartDeviceStatus::LoopCurrentSaturated;
  // Constant consists of both limit bits, so this mask also catches values limited just high or
  // just low.
  if (!pvBad && (pv.status & HartVariableStatus::Constant) != 0 && pv.code != Q480Variable::NotUsed)
    status |= HartDeviceStatus::PrimaryOutOfLimits;
  for (int slot = 1; slot < 4; ++slot) {
    const SimVariableValue other = DynamicVariable(slot);
    if (other.code != Q480Variable::NotUsed && (other.status & 0xC0) != HartVariableStatus::Bad &&
        (other.status & HartVariableStatus::Constant) != 0)
      status |= HartDeviceStatus::NonPrimaryOutOfLimits;
  }
  return status;
}

void SimDeviceState::StatusReported() {
  // A pending restart sets the flag for the next reply; the call after that reply clears it.
  configuration.coldStart = restartPending_;
  restartPending_ = false;
}

void SimDeviceState::MarkConfigurationChanged() {
  configuration.configurationChanged = true;
  // Wraps from 65535 to 0.
  configuration.configChangeCounter = static_cast<std::uint16_t>(configuration.configChangeCounter + 1);
}

// Derives the status bits that follow from the present readings and failures. The drift alert
// needs two working sensors in use: with a limit of 5 degF, readings 3 degC apart count as 5.4 and
// raise it.
std::array<std::uint8_t, 6> SimDeviceState::ImpliedSpecificStatus() const {
  std::array<std::uint8_t, 6> bytes{};
  const bool second = SensorUsed(1);
  if (process.sensor1Failed) bytes[4] |= kSensor1Open;
  if (second && process.sensor2Failed) bytes[4] |= kSensor2Open;
  // A failed sensor reports as open, not as out of range too, whatever its reading.
  if (!process.sensor1Failed && Outside(sensor1_, kSensorLowerLimit, kSensorUpperLimit)) bytes[4] |= kSensor1OutOfRange;
  if (second && !process.sensor2Failed && Outside(sensor2_, kSensorLowerLimit, kSensorUpperLimit))
    bytes[4] |= kSensor2OutOfRange;
  if (Outside(terminal_, kTerminalLowerLimit, kTerminalUpperLimit)) bytes[4] |= kTerminalOutOfRange;
  // The drift alert compares the sensors in the limit's units.
  if (DriftAlertOn() && second && !process.sensor1Failed && !process.sensor2Failed &&
      DeltaToUnits(std::fabs(sensor1_ - sensor2_), configuration.driftLimitUnits) > configuration.driftLimit)
    bytes[2] |= kDriftAlertActive;
  // The summaries come last because they are built from bytes 4 and 2.
  if ((bytes[4] & kSensorFailures) != 0) bytes[3] |= kSensorSummary;
  if (bytes[2] != 0) bytes[3] |= kOperationSummary;
  return bytes;
}

std::array<std::uint8_t, 9> SimDeviceState::AdditionalStatus() const {
  std::array<std::uint8_t, 9> bytes{};
  const auto implied = ImpliedSpecificStatus();
  // Stored bits and derived bits are merged, so a bit set in the configuration shows even when the
  // process gives no cause for it.
  for (std::size_t i = 0; i < 6; ++i) bytes[i] = configuration.deviceSpecificStatus[i] | implied[i];
  bytes[6] = configuration.extendedDeviceStatus;
  bytes[7] = configuration.operatingMode;
  bytes[8] = configuration.standardizedStatus0;
  return bytes;
}

// The bytes are computed anew here, so a Sample between building the reply and this call could
// mark a change as read that the reply did not contain.
void SimDeviceState::AdditionalStatusRead() { lastReadAdditionalStatus_ = AdditionalStatus(); }

}  // namespace qv
