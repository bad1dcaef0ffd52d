#pragma once
// Rows shared by the variables of the burst messages: trigger units, classification and mode
// copied from their code tables, update periods, trigger level, the burst mode and content help
// texts, and the slot variables (an index into a device-variable array, writable where the
// message's content carries device variables).

#include <cstdint>

#include "devicemodel/variables/VariableBuilder.h"

namespace qv {

extern const char* const kBurstModeSelectHelp;
extern const char* const kBurstOptionHelp;

// The 169 unit codes of a trigger, texts copied from units_code.
VarSpec TriggerUnitsRow(const char* label, std::int32_t classFlag);
// Classification 0 and 64 to 91, texts copied from device_variable_classification_codes.
VarSpec TriggerClassificationRow(const char* label, std::int32_t classFlag);
// Trigger modes 0 to 4, texts copied from burst_message_trigger_mode_codes.
VarSpec TriggerModeRow(const char* label, std::int32_t classFlag);
// A count of 1/32 ms shown in seconds, handling untouched.
VarSpec UpdatePeriodRow(const char* label, const char* help);
// A float without unit, read and write, on a new type.
VarSpec TriggerLevelRow(const char* label);
// Burst mode disabled (0) or enabled (1).
VarSpec BurstModeRow(const char* label);
// The burst content: the HART command numbers 1 to 110 in ascending order.
VarSpec BurstContentRow(const char* label);

// How a slot sets its handling: not at all, always read and write, or read and also write while
// the content variable holds 9 or 33 (device variables, process variables).
enum class SlotHandling : std::uint8_t { None, ReadWrite, ByContent };

// A slot: an index into array, class Device (Local for a local copy); handling after the type.
// contentVariable names the content variable a ByContent slot reads.
VarSpec SlotRow(const char* label, const char* help, const char* array, std::int32_t classFlag,
                SlotHandling handling, HandlingChoice byContent = nullptr);

// Read, and write too when the named content variable holds 9 or 33; the variable is read once
// per comparison.
std::vector<std::int32_t> HandlingByContent(const IDDKernelPtr& Kernel, const char* contentVariable);

}  // namespace qv
