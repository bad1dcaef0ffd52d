#pragma once
// The commands and status codes the sensor calibration methods share: the sensor set-up and trim
// commands, the calibrator mode, and what command 48 reports of a trim.

#include <cstdint>

namespace qv::trim {

inline constexpr std::int16_t kReadDeviceVariables = 33;
inline constexpr std::int16_t kReadStaticData = 140;
inline constexpr std::int16_t kReadStaticTrim = 142;
inline constexpr std::int16_t kWriteUpperTrim = 143;
inline constexpr std::int16_t kWriteLowerTrim = 144;
inline constexpr std::int16_t kWriteCalibrationMode = 145;
inline constexpr std::int16_t kReadTrimUnits = 146;
inline constexpr std::int16_t kReadCalibratorMode = 180;
inline constexpr std::int16_t kWriteCalibratorMode = 181;
inline constexpr std::int16_t kSensorNotUsed = 250;   // a sensor type
inline constexpr std::uint8_t kUpdateInProgress = 8;  // response code of command 48
// Bits of device_specific_status_2, data byte 2 of command 48.
inline constexpr int kOperationByte = 2;
inline constexpr std::uint8_t kExcessiveCorrection = 0x08;
inline constexpr std::uint8_t kCalibrationError = 0x10;

}  // namespace qv::trim
