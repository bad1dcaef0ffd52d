#pragma once
// Numbers of the HART protocol used by the DTM, the frame and the simulated transmitter: the
// commands they pick by number, response codes, the bits of the field device status byte and a few
// common table codes.

#include <array>
#include <cstdint>

namespace qv {

// The commands that code picks by number (a device description's own bodies keep theirs bare).
namespace HartCommand {
inline constexpr std::uint8_t ReadUniqueIdentifier = 0;
inline constexpr std::uint8_t ReadLoopCurrentAndPercent = 2;
inline constexpr std::uint8_t ReadDynamicVariables = 3;
inline constexpr std::uint8_t WritePollingAddress = 6;
inline constexpr std::uint8_t ReadLoopConfiguration = 7;
inline constexpr std::uint8_t ReadUniqueIdentifierWithTag = 11;
inline constexpr std::uint8_t ReadTagDescriptorDate = 13;
inline constexpr std::uint8_t ReadUniqueIdentifierWithLongTag = 21;
// The expansion of command numbers above 255: the request's first two bytes carry the number.
inline constexpr std::uint8_t ExpandedCommand = 31;
inline constexpr std::uint8_t EnterExitFixedCurrentMode = 40;
inline constexpr std::uint8_t ReadAdditionalDeviceStatus = 48;
inline constexpr std::uint8_t ReadDynamicVariableAssignments = 50;
}  // namespace HartCommand

namespace HartResponseCode {
inline constexpr std::uint8_t Success = 0;
inline constexpr std::uint8_t InvalidSelection = 2;
inline constexpr std::uint8_t PassedParameterTooLarge = 3;
inline constexpr std::uint8_t PassedParameterTooSmall = 4;
inline constexpr std::uint8_t TooFewDataBytes = 5;
inline constexpr std::uint8_t DeviceSpecificError = 6;
inline constexpr std::uint8_t WriteProtected = 7;
inline constexpr std::uint8_t UpdateWarning = 8;
inline constexpr std::uint8_t InvalidDateCode = 9;         // command 18
inline constexpr std::uint8_t ConfigCounterMismatch = 9;   // command 38
inline constexpr std::uint8_t InvalidModeSelection = 12;
inline constexpr std::uint8_t StatusBytesMismatch = 14;
inline constexpr std::uint8_t AccessRestricted = 16;
inline constexpr std::uint8_t Busy = 32;
// Delayed responses: the device works on the request; the same request is to be sent again.
inline constexpr std::uint8_t DelayedResponseInitiated = 33;
inline constexpr std::uint8_t DelayedResponseRunning = 34;
inline constexpr std::uint8_t DelayedResponseDead = 35;
inline constexpr std::uint8_t DelayedResponseConflict = 36;
inline constexpr std::uint8_t NotImplemented = 64;
// Bit 7 of the first status byte: the byte is a communication error summary, not a response code.
inline constexpr std::uint8_t CommunicationErrorFlag = 0x80;
}  // namespace HartResponseCode

// Communication error summary bits (with CommunicationErrorFlag).
namespace HartCommError {
inline constexpr std::uint8_t VerticalParity = 0x40;
inline constexpr std::uint8_t Overrun = 0x20;
inline constexpr std::uint8_t Framing = 0x10;
inline constexpr std::uint8_t LongitudinalParity = 0x08;
inline constexpr std::uint8_t BufferOverflow = 0x02;
// The first status byte reported for a channel that failed without a reply of the device: a
// summary with the flag and the framing bit.
inline constexpr std::uint8_t ChannelFailure = 0x90;
}  // namespace HartCommError

// Whether the first status byte of a reply is a communication error summary (bit 7), not a
// response code.
inline constexpr bool IsCommunicationErrorSummary(std::uint32_t firstStatusByte) {
  return (firstStatusByte & HartResponseCode::CommunicationErrorFlag) != 0;
}

// Whether a response code is a warning: the device did what was asked and says more.
inline constexpr bool IsWarningResponseCode(std::uint8_t code) {
  return code == HartResponseCode::UpdateWarning || code == HartResponseCode::StatusBytesMismatch ||
         (code >= 24 && code <= 27) || code == 30 || code == 31 || (code >= 96 && code <= 111);
}

// The status of a reply from its first status byte and the field device status: response code
// (0 beside a communication error summary), communication error summary (0 beside a response
// code), field device status.
inline constexpr std::array<std::uint8_t, 3> SplitReplyStatus(std::uint8_t firstStatusByte, std::uint8_t deviceStatus) {
  if (IsCommunicationErrorSummary(firstStatusByte)) return {0, firstStatusByte, deviceStatus};
  return {firstStatusByte, 0, deviceStatus};
}

namespace HartDeviceStatus {
inline constexpr std::uint8_t Malfunction = 0x80;
inline constexpr std::uint8_t ConfigurationChanged = 0x40;
inline constexpr std::uint8_t ColdStart = 0x20;
inline constexpr std::uint8_t MoreStatusAvailable = 0x10;
inline constexpr std::uint8_t LoopCurrentFixed = 0x08;
inline constexpr std::uint8_t LoopCurrentSaturated = 0x04;
inline constexpr std::uint8_t NonPrimaryOutOfLimits = 0x02;
inline constexpr std::uint8_t PrimaryOutOfLimits = 0x01;
}  // namespace HartDeviceStatus

namespace HartUnit {
inline constexpr std::uint8_t DegC = 32;
inline constexpr std::uint8_t DegF = 33;
inline constexpr std::uint8_t DegR = 34;
inline constexpr std::uint8_t Kelvin = 35;
inline constexpr std::uint8_t MilliAmpere = 39;
inline constexpr std::uint8_t Percent = 57;
inline constexpr std::uint8_t NotUsed = 250;
}  // namespace HartUnit

namespace HartClassification {
inline constexpr std::uint8_t NotClassified = 0;
inline constexpr std::uint8_t Temperature = 64;
}  // namespace HartClassification

namespace HartDeviceFamily {
inline constexpr std::uint8_t Temperature = 4;
inline constexpr std::uint8_t NotUsed = 250;
}  // namespace HartDeviceFamily

// Status byte of one device variable (command 9): data quality in bits 7-6, limit status in 5-4.
namespace HartVariableStatus {
inline constexpr std::uint8_t Good = 0xC0;
inline constexpr std::uint8_t ManualFixed = 0x80;
inline constexpr std::uint8_t PoorAccuracy = 0x40;
inline constexpr std::uint8_t Bad = 0x00;
inline constexpr std::uint8_t LowLimited = 0x10;
inline constexpr std::uint8_t HighLimited = 0x20;
inline constexpr std::uint8_t Constant = 0x30;
}  // namespace HartVariableStatus

}  // namespace qv
