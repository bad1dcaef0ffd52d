/*
 * Validates or masks a setting, stores it in the device configuration and marks the configuration
 * changed. A write that equals the stored value leaves the mark alone.
 */
#include "frame/simdevice/SimVariableSettings.h"

#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimDeviceState.h"

namespace qv {

namespace {

constexpr float kLongestDamping = 32.0f;  // seconds

}  // namespace

std::uint8_t SetDamping(SimDeviceState& state, std::uint8_t code, float seconds) {
  if (code >= kSimVariableCount) return HartResponseCode::InvalidSelection;
  // NaN would pass both range comparisons, so it is caught by name; exactly 32 s is accepted.
  if (std::isnan(seconds) || seconds > kLongestDamping) return HartResponseCode::PassedParameterTooLarge;
  if (seconds < 0.0f) return HartResponseCode::PassedParameterTooSmall;
  if (state.configuration.damping[code] != seconds) {
    state.configuration.damping[code] = seconds;
    state.MarkConfigurationChanged();
  }
  return HartResponseCode::Success;
}

void SetSerialNumber(SimDeviceState& state, std::uint8_t code, std::uint32_t serialNumber) {
  if (code >= kSimVariableCount) return;
  // Masked before the comparison, so 0x1000005 counts as a repeat of a stored 5.
  serialNumber &= 0xFFFFFF;
  if (state.configuration.sensorSerialNumbers[code] == serialNumber) return;
  state.configuration.sensorSerialNumbers[code] = serialNumber;
  state.MarkConfigurationChanged();
}

void ChangeUnits(SimDeviceState& state, std::uint8_t units) {
  auto& config = state.configuration;
  if (units == config.units) return;
  // Converts by way of degC, reading the old units from config.units, which therefore has to be
  // overwritten after both range values: 100 degC becomes 212 degF.
  const auto convert = [&](float value) {
    return static_cast<float>(SimDeviceState::ToUnits(SimDeviceState::FromUnits(value, config.units), units));
  };
  config.upperRangeValue = convert(config.upperRangeValue);
  config.lowerRangeValue = convert(config.lowerRangeValue);
  config.units = units;
  state.MarkConfigurationChanged();
}

}  // namespace qv
