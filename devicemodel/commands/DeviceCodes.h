#pragma once
// The response codes that the device's own commands (136 to 208) share; those equal to a common
// code are that code. A command whose code has another type or text keeps that code in its own row.

#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "devicemodel/commands/ResponseCodeTexts.h"

namespace qv::DeviceCode {

inline constexpr ResponseCodeSpec kSuccess = CommonCode::kSuccess;
inline constexpr ResponseCodeSpec kInvalidSelection{2, 6, ResponseCodeText::kInvalidSelection};
inline constexpr ResponseCodeSpec kTooHigh = CommonCode::kValueTooHigh;
inline constexpr ResponseCodeSpec kTooLow = CommonCode::kValueTooLow;
inline constexpr ResponseCodeSpec kTooFewDataBytes{5, 6, ResponseCodeText::kTooFewDataBytes};
inline constexpr ResponseCodeSpec kWriteProtected = CommonCode::kWriteProtected;
inline constexpr ResponseCodeSpec kSetToNearest = CommonCode::kSetToNearestValue;
inline constexpr ResponseCodeSpec kInvalidSensorNumber{9, 3, ResponseCodeText::kInvalidSensorNumber};
inline constexpr ResponseCodeSpec kInvalidDriftConfig{10, 3, "|en|Invalid Config for Drift Alert"};
inline constexpr ResponseCodeSpec kInvalidSensorType{11, 3,
                                                     "Invalid sensor type code"
                                                     "|fr|Mauvais code type de capteur"
                                                     "|de|Ungült.Code:Typ Sensor"
                                                     "|kt|mukouna sennsa-taipu ko-dodesu"};
inline constexpr ResponseCodeSpec kInvalidUnit = CommonCode::kInvalidUnit12;
inline constexpr ResponseCodeSpec kInvalidTrimPointUnit{12, 3, ResponseCodeText::kInvalidTrimPointUnitCode};
inline constexpr ResponseCodeSpec kInvalidDriftMode{13, 3, "|en|Invalid Drift Alert Mode"};
inline constexpr ResponseCodeSpec kAccessRestricted = CommonCode::kAccessRestricted;
inline constexpr ResponseCodeSpec kInvalidVariableCode = CommonCode::kInvalidDeviceVariableCode17;
inline constexpr ResponseCodeSpec kBusy = CommonCode::kBusy;

}  // namespace qv::DeviceCode
