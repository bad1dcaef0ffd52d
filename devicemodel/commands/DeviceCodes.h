#pragma once
// The response codes that the device's own commands (136 to 208) share. A command whose code has
// another type or text keeps that code in its own row.

#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/ResponseCodeTexts.h"

namespace qv::DeviceCode {

inline constexpr ResponseCodeSpec kSuccess{0, 0, ResponseCodeText::kNoSpecificError};
inline constexpr ResponseCodeSpec kInvalidSelection{2, 6, ResponseCodeText::kInvalidSelection};
inline constexpr ResponseCodeSpec kTooHigh{3, 3, ResponseCodeText::kValueTooHigh};
inline constexpr ResponseCodeSpec kTooLow{4, 3, ResponseCodeText::kValueTooLow};
inline constexpr ResponseCodeSpec kTooFewDataBytes{5, 6, ResponseCodeText::kTooFewDataBytes};
inline constexpr ResponseCodeSpec kWriteProtected{7, 4, ResponseCodeText::kInWriteProtectMode};
inline constexpr ResponseCodeSpec kSetToNearest{8, 1, ResponseCodeText::kSetToNearestValue};
inline constexpr ResponseCodeSpec kInvalidSensorNumber{9, 3, ResponseCodeText::kInvalidSensorNumber};
inline constexpr ResponseCodeSpec kInvalidDriftConfig{10, 3, "|en|Invalid Config for Drift Alert"};
inline constexpr ResponseCodeSpec kInvalidSensorType{11, 3,
                                                     "Invalid sensor type code"
                                                     "|fr|Mauvais code type de capteur"
                                                     "|de|Ung?lt.Code:Typ Sensor"
                                                     "|kt|mukouna sennsa-taipu ko-dodesu"};
inline constexpr ResponseCodeSpec kInvalidUnit{12, 3, ResponseCodeText::kInvalidUnit};
inline constexpr ResponseCodeSpec kInvalidDriftMode{13, 3, "|en|Invalid Drift Alert Mode"};
inline constexpr ResponseCodeSpec kAccessRestricted{16, 4, ResponseCodeText::kAccessRestricted};
inline constexpr ResponseCodeSpec kInvalidVariableCode{17, 3, ResponseCodeText::kInvalidDeviceVariableCode};
inline constexpr ResponseCodeSpec kBusy{32, 4, ResponseCodeText::kBusy};

}  // namespace qv::DeviceCode
