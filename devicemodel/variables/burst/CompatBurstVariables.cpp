// The variables of the compatible burst messages: the burst mode and slots 1 to 7 of message 0,
// and of messages 1 and 2 their content, mode, eight slots with local copies of the first four,
// update periods and trigger; besides them the local choice of the message to configure.

#include <array>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/burst/BurstVariableRows.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr const char* kSlotHelp = "Burst Variable Slot - Device variable code assigned to the slot to be read in burst mode.";
constexpr const char* kSlotCodeLabel = "Burst Variable Code";

template <std::size_t Message>
std::vector<std::int32_t> ByContent(const IDDKernelPtr& Kernel) {
  static constexpr std::array<const char*, 3> kContent = {"burst_command_number", "compat_burst_cmd_1",
                                                          "compat_burst_cmd_2"};
  return HandlingByContent(Kernel, kContent[Message]);
}

// Slot texts of messages 1 and 2; the first slot of either indexes the burst device variables.
struct SlotTexts {
  const char* label;
  const char* help;
};

constexpr std::array<SlotTexts, 8> kMessage1Slots = {{{"First and Trigger Variable", kSlotHelp},
                                                      {"Second Variable", kSlotHelp},
                                                      {"Third Variable", kSlotHelp},
                                                      {"Fourth Variable", kSlotHelp},
                                                      {kSlotCodeLabel, kSlotHelp},
                                                      {kSlotCodeLabel, kSlotHelp},
                                                      {kSlotCodeLabel, kSlotHelp},
                                                      {kSlotCodeLabel, kSlotHelp}}};

constexpr std::array<SlotTexts, 8> kMessage2Slots = {{
    {"Burst var 1 is", "Burst Variable Slot 1- Device variable code assigned to slot 1 to be read in burst mode."},
    {"Burst var 2 is", "Burst Variable Slot 2- Device variable code assigned to slot 2 to be read in burst mode."},
    {"Burst var 3 is", "Burst Variable Slot 3- Device variable code assigned to slot 3 to be read in burst mode."},
    {"Burst var 4 is", "Burst Variable Slot 4- Device variable code assigned to slot 4 to be read in burst mode."},
    {"Burst var 5 is", "Burst Variable Slot 5- Device variable code assigned to slot 5 to be read in burst mode."},
    {"Burst var 6 is", "Burst Variable Slot 6- Device variable code assigned to slot 6 to be read in burst mode."},
    {"Burst var 7 is", "Burst Variable Slot 7- Device variable code assigned to slot 7 to be read in burst mode."},
    {"Burst var 8 is", "Burst Variable Slot 8- Device variable code assigned to slot 8 to be read in burst mode."},
}};

const char* SlotArray(std::size_t slot) { return slot == 0 ? "burst_deviceVariables" : "deviceVariables"; }

// Slot of message 1 or 2: the first four follow the content, the others set no handling.
template <std::size_t Message>
VarSpec MessageSlot(std::size_t slot) {
  const auto& texts = Message == 1 ? kMessage1Slots[slot] : kMessage2Slots[slot];
  return SlotRow(texts.label, texts.help, SlotArray(slot), DDClassFlag::Device,
                 slot < 4 ? SlotHandling::ByContent : SlotHandling::None, &ByContent<Message>);
}

// The local copy of slot 0 to 3 of message 1 or 2, always read and write.
template <std::size_t Message>
VarSpec LocalSlot(std::size_t slot) {
  const auto& texts = Message == 1 ? kMessage1Slots[slot] : kMessage2Slots[slot];
  return SlotRow(texts.label, texts.help, SlotArray(slot), DDClassFlag::Local, SlotHandling::ReadWrite);
}

// Slots 1 to 7 of message 0: all index the device variables; 1 to 3 follow the content.
VarSpec Message0Slot(std::size_t slot) {
  static constexpr std::array<const char*, 3> kLabels = {"|en|Second Variable", "|en|Third Variable",
                                                         "|en|Fourth Variable"};
  const bool followsContent = slot <= 3;
  return SlotRow(followsContent ? kLabels[slot - 1] : kSlotCodeLabel, kSlotHelp, "deviceVariables", DDClassFlag::Device,
                 followsContent ? SlotHandling::ByContent : SlotHandling::None, &ByContent<0>);
}

VarSpec SelectMessages() {
  return VarSpec{
      .label = "",
      .classFlags = {DDClassFlag::Local},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = EnumType(
          1, 3, {{0, "View Current Configuration"}, {1, "Burst Message 2"}, {2, "Burst Message 3"}, {3, "Exit"}})};
}

// The rows that messages 1 and 2 share.
VarSpec UpdatePeriod() { return UpdatePeriodRow("Trigger Update Rate (0.5-3600 sec)", "Update period for burst message"); }
VarSpec MaxUpdatePeriod() {
  return UpdatePeriodRow("Default Update Rate (0.5-3600 sec)", "Maxium update period for burst message");
}
VarSpec TriggerMode() { return TriggerModeRow("Trigger Mode", DDClassFlag::Device); }
VarSpec TriggerClass() { return TriggerClassificationRow("Burst Trigger Class", DDClassFlag::Device); }
VarSpec TriggerUnits() { return TriggerUnitsRow("Burst Trigger Units", DDClassFlag::Device); }
VarSpec TriggerLevel() { return TriggerLevelRow("Trigger Level"); }

}  // namespace

QV_VAR_ROW(select_messages_local, SelectMessages())
QV_VAR_ROW(compat_burst_mode_0, BurstModeRow("Burst Message 1"))
QV_VAR_ROW(compat_burst_cmd_1, BurstContentRow("Message 2 Content"))
QV_VAR_ROW(compat_burst_mode_1, BurstModeRow("Burst Message 2"))
QV_VAR_ROW(compat_burst_cmd_2, BurstContentRow("Message 3 Content"))
QV_VAR_ROW(compat_burst_mode_2, BurstModeRow("Burst Message 3"))

QV_VAR_ROW(compat_burst_vars_1_0, Message0Slot(1))
QV_VAR_ROW(compat_burst_vars_2_0, Message0Slot(2))
QV_VAR_ROW(compat_burst_vars_3_0, Message0Slot(3))
QV_VAR_ROW(compat_burst_vars_4_0, Message0Slot(4))
QV_VAR_ROW(compat_burst_vars_5_0, Message0Slot(5))
QV_VAR_ROW(compat_burst_vars_6_0, Message0Slot(6))
QV_VAR_ROW(compat_burst_vars_7_0, Message0Slot(7))

QV_VAR_ROW(compat_burst_vars_0_1, MessageSlot<1>(0))
QV_VAR_ROW(compat_burst_vars_1_1, MessageSlot<1>(1))
QV_VAR_ROW(compat_burst_vars_2_1, MessageSlot<1>(2))
QV_VAR_ROW(compat_burst_vars_3_1, MessageSlot<1>(3))
QV_VAR_ROW(compat_burst_vars_4_1, MessageSlot<1>(4))
QV_VAR_ROW(compat_burst_vars_5_1, MessageSlot<1>(5))
QV_VAR_ROW(compat_burst_vars_6_1, MessageSlot<1>(6))
QV_VAR_ROW(compat_burst_vars_7_1, MessageSlot<1>(7))
QV_VAR_ROW(compat_burst_vars_0_1_local, LocalSlot<1>(0))
QV_VAR_ROW(compat_burst_vars_1_1_local, LocalSlot<1>(1))
QV_VAR_ROW(compat_burst_vars_2_1_local, LocalSlot<1>(2))
QV_VAR_ROW(compat_burst_vars_3_1_local, LocalSlot<1>(3))

QV_VAR_ROW(compat_burst_vars_0_2, MessageSlot<2>(0))
QV_VAR_ROW(compat_burst_vars_1_2, MessageSlot<2>(1))
QV_VAR_ROW(compat_burst_vars_2_2, MessageSlot<2>(2))
QV_VAR_ROW(compat_burst_vars_3_2, MessageSlot<2>(3))
QV_VAR_ROW(compat_burst_vars_4_2, MessageSlot<2>(4))
QV_VAR_ROW(compat_burst_vars_5_2, MessageSlot<2>(5))
QV_VAR_ROW(compat_burst_vars_6_2, MessageSlot<2>(6))
QV_VAR_ROW(compat_burst_vars_7_2, MessageSlot<2>(7))
QV_VAR_ROW(compat_burst_vars_0_2_local, LocalSlot<2>(0))
QV_VAR_ROW(compat_burst_vars_1_2_local, LocalSlot<2>(1))
QV_VAR_ROW(compat_burst_vars_2_2_local, LocalSlot<2>(2))
QV_VAR_ROW(compat_burst_vars_3_2_local, LocalSlot<2>(3))

QV_VAR_KEPT_ROW(compat_update_per_int_1, UpdatePeriod)
QV_VAR_KEPT_ROW(compat_max_update_per_int_1, MaxUpdatePeriod)
QV_VAR_KEPT_ROW(compat_burst_trig_mode_1, TriggerMode)
QV_VAR_KEPT_ROW(compat_burst_trig_class_1, TriggerClass)
QV_VAR_KEPT_ROW(compat_burst_trig_units_1, TriggerUnits)
QV_VAR_KEPT_ROW(compat_burst_trig_level_1, TriggerLevel)
QV_VAR_KEPT_ROW(compat_update_per_int_2, UpdatePeriod)
QV_VAR_KEPT_ROW(compat_max_update_per_int_2, MaxUpdatePeriod)
QV_VAR_KEPT_ROW(compat_burst_trig_mode_2, TriggerMode)
QV_VAR_KEPT_ROW(compat_burst_trig_class_2, TriggerClass)
QV_VAR_KEPT_ROW(compat_burst_trig_units_2, TriggerUnits)
QV_VAR_KEPT_ROW(compat_burst_trig_level_2, TriggerLevel)

}  // namespace qv
