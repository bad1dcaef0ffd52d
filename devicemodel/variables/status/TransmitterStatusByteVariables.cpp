// Status bytes of the transmitter: the six current device status bytes of command 48 and the
// five bytes of its status log. Each is a one-byte bit enumeration with fixed texts; a current byte
// gets its flags and handling ahead of its bits, a logged one behind them.

#include <array>
#include <cstddef>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// Named by their fields: the number, then F or T for the two booleans. The first is used for open
// and shorted sensors, the second for electronics and terminal failures.
constexpr OutputClassRow kOutput1FT[] = {{1, false, true}};
constexpr OutputClassRow kOutput3FT[] = {{3, false, true}};

// Fixes the length of every table below. A ninth row does not compile, but a table with fewer than
// eight rows does, and ends in default-initialized rows.
constexpr std::size_t kBitsPerByte = 8;
using StatusBits = std::array<BitRow, kBitsPerByte>;

// All eight bits share output class {3, false, true} and the status classes 0, 7 and 10; the
// fourth class is 12, except for 0x80, which has 11. The current and the logged memory byte both
// use this table, so an edit changes both. The outer braces belong to std::array, the inner ones
// to the array it wraps.
constexpr StatusBits kMemoryBits = {{
    {0x01, "Invalid Configuration", "|en|Invalid Configuration - The DATA in memory is not valid. Return the device to the manufacturer.", CodeBits({0, 7, 10, 12}), kOutput3FT},
    {0x02, "RAM Failure", "|en|The device software has detected a RAM failure. Cycle thepower on the device and if the problem persists, return thedevice to the manufacturer.", CodeBits({0, 7, 10, 12}), kOutput3FT},
    {0x04, "|en|ROM Failure", "|en|ROM Failure - The device software has detected a problem with the onboard ROM. Return the device to the manufacturer.", CodeBits({0, 7, 10, 12}), kOutput3FT},
    {0x08, "|en|NV Write Failure", "|en|NV Write Failure - The device software has detected a problem writing to the NV. Return the device to the manufacturer.", CodeBits({0, 7, 10, 12}), kOutput3FT},
    {0x10, "|en|Register Failure", "|en|Register Failure - The device software has detected a problem with the onboard registers. Return the device to the manufacturer.", CodeBits({0, 7, 10, 12}), kOutput3FT},
    {0x20, "|en|ALU Failure", "|en|ALU Failure - The device software has detected a problem with the onboard ALU. Return the device to the manufacturer.", CodeBits({0, 7, 10, 12}), kOutput3FT},
    {0x40, "|en|Static Data Failure", "|en|Static Data Failure - The device software has detected a problem with static data. Return the device to the manufacturer.", CodeBits({0, 7, 10, 12}), kOutput3FT},
    {0x80, "|en|NV Failure", "|en|An NV Failure has occured. Return the device to the manufacturer.", CodeBits({0, 7, 10, 11}), kOutput3FT},
}};

// Every bit has the same classes, 0, 7, 8 and 12, and the same output class. The reserved bits
// 0x20 and 0x80 have full rows too, so they are described and classified like the named ones. Used
// unchanged for the logged byte.
constexpr StatusBits kAdAsicBits = {{
    {0x01, "|en|A/D Receive Failure", "|en|The device software detected an error in the A/D communications.", CodeBits({0, 7, 8, 12}), kOutput3FT},
    {0x02, "|en|A/D Transmit Failure", "|en|The device software detected an error in the A/D communications.", CodeBits({0, 7, 8, 12}), kOutput3FT},
    {0x04, "|en|A/D Conversion Failure", "|en|The device software detected that the A/D converter had a conversion overflow.", CodeBits({0, 7, 8, 12}), kOutput3FT},
    {0x08, "|en|A/D Reference Failure", "|en|The device software detected that the A/D converter reference is out of range.", CodeBits({0, 7, 8, 12}), kOutput3FT},
    {0x10, "|en|A/D Interrupt Failure", "|en|The A/D interupt timing was invalid.", CodeBits({0, 7, 8, 12}), kOutput3FT},
    {0x20, "|en|Reserved", "|en|The device has detected a problem in the A/D Hardware Errors Byte.", CodeBits({0, 7, 8, 12}), kOutput3FT},
    {0x40, "|en|A/D Calibration Failure", "|en|The device software detected an error in the A/D calibration.", CodeBits({0, 7, 8, 12}), kOutput3FT},
    {0x80, "|en|Reserved", "|en|The device has detected a problem in the A/D Hardware Errors Byte.", CodeBits({0, 7, 8, 12}), kOutput3FT},
}};

// No bit here has an output class. Six of them have classes 3, 7 and 9; the exceptions are the two
// trim problems, 0x08 with 4, 6, 9 and 12, and 0x10 with 0, 7, 8 and 12. The order of the rows
// matters: LoggedOperationBits picks the row of 0x02 by its position, not by its mask.
constexpr StatusBits kOperationBits = {{
    {0x01, "|en|Hot Backup Active", "|en|The device software detected the primary sensor failed. It has switch the primary variable output to the secondary sensor.", CodeBits({3, 7, 9}), {}},
    {0x02, "|en|Sensor Drift Alert Active", "|en|The device software has detected that the difference between snsr 1 and snsr 2 has exceeded the drift alert limit.", CodeBits({3, 7, 9}), {}},
    {0x04, "|en|Sensor 1 Degraded", "|en|A sensor diagnostic has detected a degraded sensor.", CodeBits({3, 7, 9}), {}},
    {0x08, "|en|Excessive Correction Sensor 1", "|en|The device software detected an attempt to apply too much correction during a trim. The trim did not complete.", CodeBits({4, 6, 9, 12}), {}},
    {0x10, "|en|Calibration Error", "|en|The trim could not be completed due to missed sensor updates.", CodeBits({0, 7, 8, 12}), {}},
    {0x20, "|en|Sensor 2 Degraded", "|en|The device has detected a problem in the Operation Status Byte.", CodeBits({3, 7, 9}), {}},
    {0x40, "|en|Excess EMF Sensor 2", "|en|The sensor(s) has an excessive amount of thermal EMFs.", CodeBits({3, 7, 9}), {}},
    {0x80, "|en|Excess EMF Sensor 1", "|en|The sensor(s) has an excessive amount of thermal EMFs.", CodeBits({3, 7, 9}), {}},
}};

// Bits 0x01 and 0x10 get status class 15 behind their output class.
constexpr StatusBits kSummaryBits = {{
    {0x01, "|en|Electronics Summary", "|en|The device has detected an electronics hardware failure.", CodeBits({0, 7, 10, 11}), kOutput3FT, true, CodeBits({15})},
    {0x02, "|en|Reserved", "|en|The device has detected a problem in the Status Summary Byte.", CodeBits({4, 7, 9, 11}), {}},
    {0x04, "|en|Operation Summary", "|en|One or more bits in the Operation Status byte are set.", CodeBits({4, 7, 9, 11, 15}), {}},
    {0x08, "|en|Sensor Summary", "|en|The device software detected an open,shorted or an incorrectly connected sensor. Check the connections of the sensor.", CodeBits({0, 7, 10, 11, 15}), {}},
    {0x10, "|en|Housing Summary", "|en|The device software detected that the sensor in the device terminal block has failed.", CodeBits({0, 7, 10, 11}), kOutput3FT, true, CodeBits({15})},
    {0x20, "|en|Reserved", "|en|The device has detected a problem in the Status Summary Byte.", CodeBits({4, 7, 9, 11}), {}},
    {0x40, "|en|Reserved", "|en|The device has detected a problem in the Status Summary Byte.", CodeBits({4, 7, 9, 11}), {}},
    {0x80, "|en|Reserved", "|en|The device has detected a problem in the Status Summary Byte.", CodeBits({4, 7, 9, 11}), {}},
}};

// Open and shorted bits of both sensors have output class {1, false, true}, the terminal failure
// 0x40 has {3, false, true}, and the three out-of-range bits have none and use classes 2, 7 and 9.
// Bits 0x01 to 0x04 belong to sensor 1 and 0x08 to 0x20 to sensor 2, in the same order, so 0x09
// means that both sensors are open.
constexpr StatusBits kSensorBits = {{
    {0x01, "|en|Sensor 1 Open", "|en|The device software detected a failure in the attached sensor. Check the connections and verify the sensor integrity.", CodeBits({0, 7, 9, 12}), kOutput1FT},
    {0x02, "|en|Sensor 1 Shorted", "|en|The device software detected a failure in the attached sensor. Check the connections and verify the sensor integrity.", CodeBits({0, 7, 9, 12}), kOutput1FT},
    {0x04, "|en|Sensor 1 Out of Operating Range", "|en|The computed sensor value is outside the sensor limits.", CodeBits({2, 7, 9}), {}},
    {0x08, "|en|Sensor 2 Open", "|en|The device software detected a failure in the attached sensor. Check the connections and verify the sensor integrity.", CodeBits({0, 7, 9, 12}), kOutput1FT},
    {0x10, "|en|Sensor 2 Shorted", "|en|The device software detected a failure in the attached sensor. Check the connections and verify the sensor integrity.", CodeBits({0, 7, 9, 12}), kOutput1FT},
    {0x20, "|en|Sensor 2 Out of Operating Range", "|en|The computed sensor value is outside the sensor limits.", CodeBits({2, 7, 9}), {}},
    {0x40, "|en|Terminal Temperature Failure", "|en|The terminal block sensor has failed.", CodeBits({0, 7, 10, 12}), kOutput3FT},
    {0x80, "|en|Terminal Temperature Out of Operating Range", "|en|The terminal block temperature is outside the device operating limits.", CodeBits({2, 7, 9}), {}},
}};

// The labels count bits from one: 0x01 is 5-1 and 0x80 is 5-8. All bits have class 5, an empty
// help and no output class. Only the current byte 5 uses this table; the log ends at byte 4.
constexpr StatusBits kGroup5Bits = {{
    {0x01, "Fld dev stat5-1|fr|Etat instr 5-1|de|Feldg. Stat.5-1|kt|fwi-rudodebaisu sute-tasu5-1", "", CodeBits({5}), {}},
    {0x02, "Fld dev stat5-2|fr|Etat instr 5-2|de|Feldg. Stat.5-2|kt|fwi-rudodebaisu sute-tasu5-2", "", CodeBits({5}), {}},
    {0x04, "Fld dev stat5-3|fr|Etat instr 5-3|de|Feldg. Stat.5-3|kt|fwi-rudodebaisu sute-tasu5-3", "", CodeBits({5}), {}},
    {0x08, "Fld dev stat5-4|fr|Etat instr 5-4|de|Feldg. Stat.5-4|kt|fwi-rudodebaisu sute-tasu5-4", "", CodeBits({5}), {}},
    {0x10, "Fld dev stat5-5|fr|Etat instr 5-5|de|Feldg. Stat.5-5|kt|fwi-rudodebaisu sute-tasu5-5", "", CodeBits({5}), {}},
    {0x20, "Fld dev stat5-6|fr|Etat instr 5-6|de|Feldg. Stat.5-6|kt|fwi-rudodebaisu sute-tasu5-6", "", CodeBits({5}), {}},
    {0x40, "Fld dev stat5-7|fr|Etat instr 5-7|de|Feldg. Stat.5-7|kt|fwi-rudodebaisu sute-tasu5-7", "", CodeBits({5}), {}},
    {0x80, "Fld dev stat5-8|fr|Etat instr 5-8|de|Feldg. Stat.5-8|kt|fwi-rudodebaisu sute-tasu5-8", "", CodeBits({5}), {}},
}};

// In the log, the operation byte's bit 0x02 is described differently.
constexpr StatusBits LoggedOperationBits() {
  // Works on a copy, since kOperationBits is constant and still describes the current byte.
  StatusBits bits = kOperationBits;
  // Index 1 is the row of mask 0x02, whose text in the current byte is "Sensor Drift Alert
  // Active". Help and classes stay as they are. A row inserted ahead of it would move the new text
  // to another bit without a compile error.
  bits[1].description = "|en|Sensor Drift Alert";
  return bits;
}

// In the log, the summary byte carries no status class 15.
constexpr StatusBits LoggedSummaryBits() {
  StatusBits bits = kSummaryBits;
  // Class 15 sits in two places in the summary table: among the status classes for 0x04 and 0x08,
  // and in the late classes for 0x01 and 0x10. Both fields have to be cleared, or two of the four
  // bits would keep it.
  for (auto& bit : bits) {
    // For 0x04, classes 4, 7, 9, 11 and 15 become 4, 7, 9 and 11. A row without 15 is unchanged,
    // so the loop needs no test.
    bit.statusClasses &= ~CodeBits({15});
    // Clears the whole field, which loses nothing else because the late classes of the summary
    // table hold only 15. A further late class added there would disappear from the log as well.
    bit.lateStatusClasses = 0;
  }
  return bits;
}

// Computed at compile time and kept as constants, so no evaluation of a logged variable repeats
// the edits, and a change to the current tables carries over to the log.
constexpr StatusBits kLoggedOperationBits = LoggedOperationBits();
constexpr StatusBits kLoggedSummaryBits = LoggedSummaryBits();

// A set of class bits cannot express a sequence, so the order is given separately: Diagnostic
// comes before Dynamic here, whereas the order in which classFlags lists them has no effect. Both
// must name the same three classes.
constexpr std::int32_t kStatusClassOrder[] = {DDClassFlag::Device, DDClassFlag::Diagnostic, DDClassFlag::Dynamic};

// Everything but label, help and placement is common to current and logged bytes. Placement is a
// parameter so that the two wrappers below can differ in it while sharing the rest.
constexpr VariableBlock StatusByteBlock(const char* label, const char* help, BlockPlacement placement) {
  return VariableBlock{.label = label,
                       .help = help,
                       .classFlags = CodeBits({DDClassFlag::Device, DDClassFlag::Dynamic, DDClassFlag::Diagnostic}),
                       .handling = VarHandling::Read,
                       .size = 1,
                       .placement = placement,
                       .classOrder = kStatusClassOrder};
}

// Serves device_specific_status_0 to 5. Using it for a logged byte would still compile but would
// change the order in which the attributes are set.
constexpr VariableBlock CurrentByte(const char* label, const char* help) {
  return StatusByteBlock(label, help, BlockPlacement::BeforeEntries);
}

// Serves logged_status_0 to 4.
constexpr VariableBlock LoggedByte(const char* label, const char* help) {
  return StatusByteBlock(label, help, BlockPlacement::AfterEntries);
}

// Shared by the current byte and the logged byte of the same number, which therefore show the same
// label; the help text tells them apart. Byte 5 has no logged counterpart and writes its label in
// place.
constexpr const char* kMemoryLabel = "|en|Memory Status";
constexpr const char* kAdAsicLabel = "|en|A/D ASIC Status";
constexpr const char* kOperationLabel = "|en|Operation Status";
constexpr const char* kSummaryLabel = "|en|Status Summary";
constexpr const char* kSensorLabel = "|en|Sensor Status";

// Takes a StatusBits instead of a general list of rows, so only tables of exactly eight rows are
// accepted.
DDVariablePtr BuildStatusByte(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                              const VariableBlock& block, const StatusBits& bits) {
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, block, bits);
}

}  // namespace

// The number in the name selects the table: 0 memory, 1 A/D ASIC, 2 operation, 3 summary, 4
// sensors, 5 the generic group. The logged variables use the same numbers up to 4.
QV_VAR_ATTRS(device_specific_status_0) {
  return BuildStatusByte(
      Kernel, ComponentModel, Obj,
      CurrentByte(kMemoryLabel,
                  "|en|Field Device status information relating to: Failures, Warnings, or Status of Micro Board."),
      kMemoryBits);
}

QV_VAR_ATTRS(device_specific_status_1) {
  return BuildStatusByte(
      Kernel, ComponentModel, Obj,
      CurrentByte(kAdAsicLabel,
                  "|en|Field Device status information relating to: Failures, Warnings, or Status of the A/D ASIC."),
      kAdAsicBits);
}

QV_VAR_ATTRS(device_specific_status_2) {
  return BuildStatusByte(Kernel, ComponentModel, Obj,
                         CurrentByte(kOperationLabel,
                                     "|en|Field Device status information relating to: Failures, Warnings, or Status "
                                     "of the Operation of the field device."),
                         kOperationBits);
}

// Uses the summary table with class 15 still in it; the logged summary gets the reduced one.
QV_VAR_ATTRS(device_specific_status_3) {
  return BuildStatusByte(Kernel, ComponentModel, Obj, CurrentByte(kSummaryLabel, "|en|Summary of other status bytes."),
                         kSummaryBits);
}

QV_VAR_ATTRS(device_specific_status_4) {
  return BuildStatusByte(
      Kernel, ComponentModel, Obj,
      CurrentByte(kSensorLabel,
                  "|en|Field Device status information relating to: Failures, Warnings, or Status of the sensor(s)."),
      kSensorBits);
}

// The texts count differently: name and label say 5, counting from zero, while the help calls the
// same byte number 6, counting from one. Unlike the other bytes, its label and help are given in
// four languages.
QV_VAR_ATTRS(device_specific_status_5) {
  return BuildStatusByte(
      Kernel, ComponentModel, Obj,
      CurrentByte("Status group 5|fr|Groupe états 5|de|Zustandsgruppe 5|kt|sute-tasu guru-pu5",
                  "Field Device Specific Status Byte 6- Data that has Field Device status information relating to: "
                  "failures / warnings / status of process's."
                  "|fr|Octet d'état d'instrument 6- Octet contenant des informations d'état relatives à des "
                  "défaillances / des avertissements / des procédés."
                  "|de|Feldgerätspezifischer Zustand Byte 6- Daten über feldgerätespezifische Informationen wie: "
                  "Ausfall / Warnungen / Prozeßzustand."
                  "|kt|fwi-rudodebaisu supesifwiltuku sute-tasu baito 6 - kosyou / keikoku / purosesuno "
                  "sute-tasuni kannrennsuru fwi-rudodebaisu zyouhouno de-tadesu."),
      kGroup5Bits);
}

// Same label and bits as device_specific_status_0; only the help and the placement differ.
QV_VAR_ATTRS(logged_status_0) {
  return BuildStatusByte(Kernel, ComponentModel, Obj,
                         LoggedByte(kMemoryLabel, "Micro board failures that have occurred since last reset:"),
                         kMemoryBits);
}

QV_VAR_ATTRS(logged_status_1) {
  return BuildStatusByte(Kernel, ComponentModel, Obj,
                         LoggedByte(kAdAsicLabel, "A/D failures that have occurred since last reset:"), kAdAsicBits);
}

// Takes the logged table, not kOperationBits: passing the latter would compile, since both have
// the same type, but would show the current byte's text for bit 0x02.
QV_VAR_ATTRS(logged_status_2) {
  return BuildStatusByte(Kernel, ComponentModel, Obj,
                         LoggedByte(kOperationLabel, "Operation warnings that have occurred since last reset:"),
                         kLoggedOperationBits);
}

// As with the operation byte, the logged table has to be named here; with kSummaryBits, four bits
// would carry class 15 in the log.
QV_VAR_ATTRS(logged_status_3) {
  return BuildStatusByte(
      Kernel, ComponentModel, Obj,
      LoggedByte(kSummaryLabel, "Summary of warnings or failures that have occurred since last reset:"),
      kLoggedSummaryBits);
}

// Sensor, memory and A/D bits are the same in the log as in the current bytes, so these three
// logged variables share the original tables.
QV_VAR_ATTRS(logged_status_4) {
  return BuildStatusByte(Kernel, ComponentModel, Obj,
                         LoggedByte(kSensorLabel, "Sensor failures that have occurred since last reset:"),
                         kSensorBits);
}

}  // namespace qv
