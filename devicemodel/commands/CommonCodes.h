#pragma once
// The response codes of the universal and common-practice commands, named once. A command whose
// code has another type or text keeps that code in its own row.

#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/ResponseCodeTexts.h"

namespace qv::CommonCode {

inline constexpr ResponseCodeSpec kSuccess{0, 0, ResponseCodeText::kNoSpecificError};
inline constexpr ResponseCodeSpec kInvalidSelection{2, 3, ResponseCodeText::kInvalidSelection};
inline constexpr ResponseCodeSpec kCalculatedOutputsSingleSensor{2, 3,
                                                                 ResponseCodeText::kCalculatedOutputsSingleSensor};
inline constexpr ResponseCodeSpec kInvalidPollAddress{2, 3, ResponseCodeText::kInvalidPollAddress};
inline constexpr ResponseCodeSpec kValueTooHigh{3, 3, ResponseCodeText::kValueTooHigh};
inline constexpr ResponseCodeSpec kValueTooLow{4, 3, ResponseCodeText::kValueTooLow};
inline constexpr ResponseCodeSpec kTooFewDataBytes{5, 3, ResponseCodeText::kTooFewDataBytes};
inline constexpr ResponseCodeSpec kDeviceSpecific{6, 6, ResponseCodeText::kFieldDeviceSpecificError};
inline constexpr ResponseCodeSpec kWriteProtected{7, 4, ResponseCodeText::kInWriteProtectMode};
inline constexpr ResponseCodeSpec kSetToNearestValue{8, 1, ResponseCodeText::kSetToNearestValue};
inline constexpr ResponseCodeSpec kBurstConditionConflict{8, 2, ResponseCodeText::kBurstConditionConflict};
inline constexpr ResponseCodeSpec kUpdatePeriodIncreased{8, 2, ResponseCodeText::kUpdatePeriodIncreased};
inline constexpr ResponseCodeSpec kUpdateTimeAdjusted{8, 2, ResponseCodeText::kUpdateTimeAdjusted};
inline constexpr ResponseCodeSpec kUpdateFail{8, 2, ResponseCodeText::kUpdateFail};
inline constexpr ResponseCodeSpec kUpdateInProgress{8, 2, ResponseCodeText::kUpdateInProgress};
inline constexpr ResponseCodeSpec kInvalidBurstMessage{9, 3, ResponseCodeText::kInvalidBurstMessage};
inline constexpr ResponseCodeSpec kLowerRangeTooHigh{9, 3, ResponseCodeText::kLowerRangeTooHigh};
inline constexpr ResponseCodeSpec kInvalidDate{9, 3, ResponseCodeText::kInvalidDateCode};
inline constexpr ResponseCodeSpec kNotInFixedCurrentMode{9, 4, ResponseCodeText::kNotInFixedCurrentMode};
inline constexpr ResponseCodeSpec kUnableToSquawk{9, 4, ResponseCodeText::kUnableToSquawk};
inline constexpr ResponseCodeSpec kInsufficientBandwidth{9, 4, ResponseCodeText::kInsufficientBandwidth};
inline constexpr ResponseCodeSpec kAppliedProcessTooHigh{9, 5, ResponseCodeText::kAppliedProcessTooHigh};
inline constexpr ResponseCodeSpec kInvalidBurstMessageMisc{9, 6, ResponseCodeText::kInvalidBurstMessage};
inline constexpr ResponseCodeSpec kCounterMismatch{9, 6, ResponseCodeText::kCounterMismatch};
inline constexpr ResponseCodeSpec kInvalidLockCode{10, 3, ResponseCodeText::kInvalidLockCode};
inline constexpr ResponseCodeSpec kInvalidWriteDeviceVariableCode{10, 3,
                                                                  ResponseCodeText::kInvalidWriteDeviceVariableCode};
inline constexpr ResponseCodeSpec kLowerRangeTooLow{10, 3, ResponseCodeText::kLowerRangeTooLow};
inline constexpr ResponseCodeSpec kAppliedProcessTooLow{10, 5, ResponseCodeText::kAppliedProcessTooLow};
inline constexpr ResponseCodeSpec kInvalidClassification{11, 3, ResponseCodeText::kInvalidClassification};
inline constexpr ResponseCodeSpec kInvalidDeviceVariableCode11{11, 3, ResponseCodeText::kInvalidDeviceVariableCode};
inline constexpr ResponseCodeSpec kUpperRangeTooHigh{11, 3, ResponseCodeText::kUpperRangeTooHigh};
inline constexpr ResponseCodeSpec kInMultidropMode{11, 4, ResponseCodeText::kInMultidropMode};
inline constexpr ResponseCodeSpec kCannotLockDevice{11, 4, ResponseCodeText::kCannotLockDevice};
inline constexpr ResponseCodeSpec kExcessCorrection{11, 6, ResponseCodeText::kExcessCorrection};
inline constexpr ResponseCodeSpec kInvalidUnit12{12, 3, ResponseCodeText::kInvalidUnit};
inline constexpr ResponseCodeSpec kUpperRangeTooLow{12, 3, ResponseCodeText::kUpperRangeTooLow};
inline constexpr ResponseCodeSpec kInvalidMode{12, 4, ResponseCodeText::kInvalidModeSelection};
inline constexpr ResponseCodeSpec kInvalidBurstTriggerMode{13, 3, ResponseCodeText::kInvalidBurstTriggerMode};
inline constexpr ResponseCodeSpec kRangeValuesOutOfLimits{13, 3, ResponseCodeText::kRangeValuesOutOfLimits};
inline constexpr ResponseCodeSpec kComputationalError{13, 6, ResponseCodeText::kComputationalError};
inline constexpr ResponseCodeSpec kSpanTooSmall{14, 1, ResponseCodeText::kSpanTooSmall};
inline constexpr ResponseCodeSpec kUpperRangePushedOverLimit{14, 1, ResponseCodeText::kUpperRangePushedOverLimit};
inline constexpr ResponseCodeSpec kDynamicVariablesReturned{14, 2, ResponseCodeText::kDynamicVariablesReturned};
inline constexpr ResponseCodeSpec kStatusMismatch{14, 2, ResponseCodeText::kStatusBytesMismatch};
inline constexpr ResponseCodeSpec kAccessRestricted{16, 4, ResponseCodeText::kAccessRestricted};
inline constexpr ResponseCodeSpec kInvalidDeviceVariableCode17{17, 3, ResponseCodeText::kInvalidDeviceVariableCode};
inline constexpr ResponseCodeSpec kInvalidUnit18{18, 3, ResponseCodeText::kInvalidUnit};
inline constexpr ResponseCodeSpec kDeviceVariableNotAllowed{19, 3, ResponseCodeText::kDeviceVariableNotAllowed};
inline constexpr ResponseCodeSpec kInvalidSpan{29, 3, ResponseCodeText::kInvalidSpan};
inline constexpr ResponseCodeSpec kResponseTruncated{30, 2, ResponseCodeText::kResponseTruncated};
inline constexpr ResponseCodeSpec kBusy{32, 4, ResponseCodeText::kBusy};
inline constexpr ResponseCodeSpec kDelayedInitiated{33, 4, ResponseCodeText::kDelayedResponseInitiated};
inline constexpr ResponseCodeSpec kDelayedRunning{34, 4, ResponseCodeText::kDelayedResponseRunning};
inline constexpr ResponseCodeSpec kDelayedDead{35, 4, ResponseCodeText::kDelayedResponseDead};
inline constexpr ResponseCodeSpec kDelayedConflict{36, 4, ResponseCodeText::kDelayedResponseConflict};
inline constexpr ResponseCodeSpec kCommandNotImplemented{64, 4, ResponseCodeText::kCommandNotImplemented};

}  // namespace qv::CommonCode
