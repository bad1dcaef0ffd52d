// The device commands of whole-device settings: 150 and 151 (A/D power line filter), 152 and 153
// (meter), 155 (alarm and saturation levels), 160 and 161 (suspension of non-PV alarms). Their
// items name their variables directly.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "devicemodel/commands/DeviceCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace DeviceCode;

std::vector<DataItemSpec> Vars(std::initializer_list<const char*> names) {
  std::vector<DataItemSpec> items;
  for (const char* name : names) items.push_back(Var(name));
  return items;
}

// A read of the variables, without request data.
CommandSpec SettingRead(std::int32_t number, std::initializer_list<const char*> names) {
  return CommandSpec{number, DDOperation::Read, {{0, {}, Vars(names)}}, {kSuccess, kAccessRestricted, kBusy}};
}

// A write of the variables, echoed in the reply.
CommandSpec SettingWrite(std::int32_t number, std::initializer_list<const char*> names,
                         std::vector<ResponseCodeSpec> codes) {
  return CommandSpec{number, DDOperation::Write, {{0, Vars(names), Vars(names)}}, std::move(codes)};
}

}  // namespace

QV_CMD_ROW(read_a_to_d_conversion_info, SettingRead(150, {"a_to_d_conversion_info"}))

QV_CMD_ROW(write_a_to_d_conversion_info, SettingWrite(151, {"a_to_d_conversion_info"},
                                                      {kSuccess, CommonCode::kInvalidSelection, kTooFewDataBytes,
                                                       kWriteProtected, kAccessRestricted, kBusy}))

QV_CMD_ROW(read_meter_configuration, SettingRead(152, {"meter_option", "meter_decimal_point", "meter_bar_graph"}))

QV_CMD_ROW(write_meter_configuration, SettingWrite(153, {"meter_option", "meter_decimal_point", "meter_bar_graph"},
                                                   {kSuccess,
                                                    kTooFewDataBytes,
                                                    kWriteProtected,
                                                    {11, 3, "|en|Invalid decimal point option"},
                                                    {13, 3, "|en|Invalid meter display code"},
                                                    kAccessRestricted,
                                                    kBusy}))

QV_CMD_ROW(write_alarm_levels,
           SettingWrite(155, {"high_alarm_level", "low_alarm_level", "high_saturation_level", "low_saturation_level"},
                        {kSuccess,
                         kTooFewDataBytes,
                         kWriteProtected,
                         {10, 3, "|en|Invalid High Alarm Value"},
                         {11, 3, "|en|Invalid High Saturation Value"},
                         {12, 3, "|en|Invalid Low Alarm Value"},
                         {13, 3, "|en|Invalid Low Saturation Value"},
                         kAccessRestricted,
                         kBusy}))

QV_CMD_ROW(read_suspend_non_pv_alarm_mode, SettingRead(160, {"suspend_non_pv_alarm_mode"}))

// Code 2 is a miscellaneous error here.
QV_CMD_ROW(write_suspend_non_pv_alarm_mode, SettingWrite(161, {"suspend_non_pv_alarm_mode"},
                                                         {kSuccess,
                                                          kInvalidSelection,
                                                          kTooFewDataBytes,
                                                          kWriteProtected,
                                                          {10, 4, "|en|Invalid Config for Hot Backup"},
                                                          kAccessRestricted,
                                                          kBusy}))

}  // namespace qv
