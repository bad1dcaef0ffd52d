// Burst mode of message 0 and the burst message selection: trigger units, classification and
// mode, the burst mode and trigger code tables, burst mode select, content (command number),
// message number, update periods, trigger level and the eight variable slots.

#include <array>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/burst/BurstVariableRows.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr std::int32_t kRead = DDHandling::Read;
constexpr std::int32_t kWrite = DDHandling::Write;

constexpr const char* kReserved = "Reserved|fr|réservé|de|reserviert";

VarSpec BurstModeControlCode() {
  return VarSpec{.classFlags = {DDClassFlag::Local},
                 .type = EnumType(1, 253,
                                  {{0, "Off|fr|Arrêt|de|Aus|kt|.b.Off.e."},
                                   {1, "Enable on token-passing data link layer only"},
                                   {2, "Enable on TDMA data link layer only"},
                                   {3, "Enable on both TDMA and token-passing data link layer"},
                                   {250, kReserved},
                                   {251, kReserved},
                                   {252, kReserved},
                                   {253, kReserved}})};
}

VarSpec TriggerModeCodes() {
  return VarSpec{
      .classFlags = {DDClassFlag::Local},
      .type = EnumType(
          1, 4,
          {{0, "Continuous", "The Burst Message is published continuously at (worst case) the Minimum Update Period."},
           {1, "Window",
            "The Burst Message is triggered when the source value deviates more than the specified trigger value"},
           {2, "Rising", "The Burst Message is triggered when source value Rises Above the specified trigger value."},
           {3, "Falling",
            "The Burst Message is triggered when the source value Falls Below the specified trigger value."},
           {4, "On-change", "The Burst Message is triggered when any value in the message changes."}})};
}

// Handling is set last, write only.
VarSpec BurstModeSelect() {
  return VarSpec{
      .label = "|en|Burst Message 1",
      .help = kBurstModeSelectHelp,
      .classFlags = {DDClassFlag::Hart},
      .handling = {kWrite},
      .type = EnumType(1, 1, {{1, "|en|On"}, {0, "|en|Off"}}),
      .placement = BlockPlacement::AfterEntries};
}

VarSpec CommandNumber() {
  return VarSpec{
      .label = "|en|Message 1 Content",
      .help = kBurstOptionHelp,
      .classFlags = {DDClassFlag::Hart},
      .type = EnumType(2, 110,
                       {{110, "Dynamic Variables"},
                        {48, "Device Status"},
                        {33, "Process Variables"},
                        {9, "Device Variables"},
                        {3, "PV, SV, TV and QV"},
                        {2, "Percent of Range"},
                        {1, "PV Only"}})};
}

VarSpec MessageNumber() {
  return VarSpec{.label = "Burst Message Number",
                 .help = "",
                 .classFlags = {DDClassFlag::Local},
                 .type = IndexType(1, "compat_burst_messages")};
}

VarSpec TotalBurstMessages() {
  return VarSpec{.label = "Total Burst Msgs",
                 .help = "Total number of burst messages supported by this device",
                 .classFlags = {DDClassFlag::Device},
                 .handling = {kRead},
                 .type = ScaledUnsignedType(1)};
}

constexpr std::array<std::pair<const char*, const char*>, 8> kSlotTexts = {{
    {"|en|First Variable", "Burst Variable Slot 1- Device variable code assigned to slot 1 to be read in burst mode."},
    {"|en|Second Variable", "Burst Variable Slot 2- Device variable code assigned to slot 2 to be read in burst mode."},
    {"|en|Third Variable", "Burst Variable Slot 3- Device variable code assigned to slot 3 to be read in burst mode."},
    {"|en|Fourth Variable", "Burst Variable Slot 4- Device variable code assigned to slot 4 to be read in burst mode."},
    {"Burst var 5 is", "Burst Variable Slot 5- Device variable code assigned to slot 5 to be read in burst mode."},
    {"Burst var 6 is", "Burst Variable Slot 6- Device variable code assigned to slot 6 to be read in burst mode."},
    {"Burst var 7 is", "Burst Variable Slot 7- Device variable code assigned to slot 7 to be read in burst mode."},
    {"Burst var 8 is", "Burst Variable Slot 8- Device variable code assigned to slot 8 to be read in burst mode."},
}};

VarSpec Slot(std::size_t slot) {
  return VarSpec{.label = kSlotTexts[slot - 1].first,
                 .help = kSlotTexts[slot - 1].second,
                 .classFlags = {DDClassFlag::Hart},
                 .type = IndexType(1, "deviceVariables")};
}

}  // namespace

QV_VAR_ROW(burst_trigger_units, TriggerUnitsRow("Burst Trigger Units", DDClassFlag::Alarm))
QV_VAR_ROW(burst_mode_control_code, BurstModeControlCode())
QV_VAR_ROW(burst_trigger_classification, TriggerClassificationRow("Burst Trigger Class", DDClassFlag::Alarm))
QV_VAR_ROW(burst_message_trigger_mode_codes, TriggerModeCodes())
QV_VAR_ROW(burst_mode_select, BurstModeSelect())
QV_VAR_ROW(burst_message_trigger_mode, TriggerModeRow("Burst Msg Trigger Mode", DDClassFlag::Hart))
QV_VAR_ROW(burst_message_trigger_mode_local, TriggerModeRow("Burst Msg Trigger Mode", DDClassFlag::Local))
QV_VAR_ROW(burst_command_number, CommandNumber())
QV_VAR_ROW(burst_message_number, MessageNumber())
QV_VAR_ROW(update_period_int, UpdatePeriodRow("Update Period", "Update period for burst message"))
QV_VAR_ROW(max_update_period_int, UpdatePeriodRow("Max Update Period", "Maxium update period for burst message"))
QV_VAR_ROW(total_number_burst_messages, TotalBurstMessages())
QV_VAR_ROW(trigger_level, TriggerLevelRow("Burst Trigger Level"))
QV_VAR_ROW(burst_variable_code_1, Slot(1))
QV_VAR_ROW(burst_variable_code_2, Slot(2))
QV_VAR_ROW(burst_variable_code_3, Slot(3))
QV_VAR_ROW(burst_variable_code_4, Slot(4))
QV_VAR_ROW(burst_variable_code_5, Slot(5))
QV_VAR_ROW(burst_variable_code_6, Slot(6))
QV_VAR_ROW(burst_variable_code_7, Slot(7))
QV_VAR_ROW(burst_variable_code_8, Slot(8))

}  // namespace qv
