// The event notification masks and latched values of the HART status bytes: device status,
// extended device status, operating mode, standardized status 0 to 3 and the analog channels'
// saturated and fixed flags. A mask is read and written, a latched value only written; both of
// one byte carry the same bits.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "devicemodel/variables/status/StandardizedStatusRows.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace status_rows;

// The names spell out the three fields: the number first, then F or T for each of the two
// booleans. The last two hold the same values as kSaturatedOutput and kFixedOutput of the shared
// rows.
constexpr OutputClassRow kOutput0FT[] = {{0, false, true}};
constexpr OutputClassRow kOutput2FT[] = {{2, false, true}};
constexpr OutputClassRow kOutput2TF[] = {{2, true, false}};

// Shared by the mask and the latched value of the device status, with texts given here instead of
// copied from a code table. Each bit has either an output class or a status class, not both: 0x01
// to 0x08 describe outputs and have 0 as status classes, while 0x10 to 0x80 have class 5 or 13 and
// an empty output list. A value of 0x88, for example, combines the malfunction bit 0x80 with the
// fixed analog channel bit 0x08.
constexpr BitRow kDeviceStatusBits[] = {

    {0x01, "Process applied to the primary variable is outside the operating limits of the field device|fr|Variable primaire hors limites|de|Prozeß der Hauptvariablen ist außerhalb des Arbeitsbereiches des Feldgeräts|kt|purosesuno itizinyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu", "", 0, kOutput0FT},
    {0x02, "Process applied to the non-primary variable is outside the operating limits of the field device|fr|Variable non primaire hors lim.|de|Prozeß der Nebenvariablen ist außerhalb des Arbeitsbereiches des Feldgeräts|kt|purosesuno itiziigainonyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu", "", 0, kOutput0FT},
    {0x04, "PV Analog Channel Saturated", "", 0, kOutput2FT},
    {0x08, "PV Analog Channel Fixed", "", 0, kOutput2TF},
    {0x10, "Field device has more status available|fr|Il y a d'autres infos d'état|de|Feldgerät hat mehr Statusinformationen|kt|fwi-rudodebaisuniha madasute-tasuga nokoltuteimasu", "", CodeBits({13}), {}},
    {0x20, "A reset or self test of the field device has occurred, or power has been removed and reapplied|fr|Démarrage initial|de|Feldgerät Kaltstart oder Selbsttest erfolgt, bzw.Energiezufuhr war unterbrochen|kt|fwi-rudodebaisuwo riseltutomataha seruhutesutosuruka, denngennwo irenaositekudasai", "", CodeBits({5}), {}},
    {0x40, "A modification has been made to the configuration of the field device|fr|La configuration a changé|de|Feldgerät Konfiguration wurde verändert", "", CodeBits({5}), {}},
    {0x80, "Field device has malfunctioned due to a hardware error or failure|fr|Mauvais fonctionnement instr.|de|Fehlfunktion Feldgerät: Gerätefehler oder Ausfall|kt|fwi-rudodebaisuha ha-dowheaera- mataha kosyounotame seizyounidousasimasenn", "", CodeBits({13}), {}},
};

// Same masks and classes as the rows of the status byte itself, but in ascending order and without
// class 15.
constexpr CopiedBitRow kExtendedStatusBits[] = {{0x01, CodeBits({0})}, {0x02, CodeBits({1})}, {0x04, CodeBits({0})}};

// Hides nothing of the shared header, which has rows for standardized status 1 to 3 only. The
// classes match those of the status byte except for 15: bit 0x08 has 0 and 1 here, and 0, 1 and 15
// there.
constexpr CopiedBitRow kStandardizedStatus0Bits[] = {
    {0x01, CodeBits({3})}, {0x02, CodeBits({0})}, {0x04, CodeBits({0})}, {0x08, CodeBits({0, 1})},
    {0x10, CodeBits({0})}, {0x20, CodeBits({5})}, {0x40, CodeBits({0})},
};

// The operating mode mask's one bit has no status classes at all.
constexpr BitRow kOperatingModeMaskBits[] = {{0x01, "Not Defined", "", 0, {}, false}};
// These are whole values, not bit masks: 0 is the one value listed for the latched operating mode,
// while as a mask it would select no bit.
constexpr std::int32_t kOperatingModeLatchedValues[] = {0};

// No size is given for masks or latched values, so both keep the default of VariableBlock, unlike
// the status bytes, which set 1.
constexpr VariableBlock MaskBlock(const char* label) {
  return VariableBlock{
      .label = label, .help = "", .classFlags = CodeBits({DDClassFlag::Device}), .handling = VarHandling::ReadWrite};
}

// Besides the handling, a latched value differs from a mask in one class: it is Diagnostic as well
// as Device.
constexpr VariableBlock LatchedBlock(const char* label) {
  return VariableBlock{.label = label,
                       .help = "",
                       .classFlags = CodeBits({DDClassFlag::Device, DDClassFlag::Diagnostic}),
                       .handling = VarHandling::Write};
}

// A status byte whose bit texts are copied from its code table.
struct CopiedStatusByte {
  const char* codeTable;
  // A view, not a copy: the rows must outlive this object, which holds for the namespace-scope
  // arrays used below. The span also lets tables of different length, from one row to seven, share
  // this type.
  std::span<const CopiedBitRow> bits;
};

// Each constant pairs a code table with its rows, so a mask and its latched value cannot end up
// with different ones. The names of standardized status 0 to 3 also occur in
// StandardizedStatusVariables.cpp, where they are variable blocks; both sets sit in unnamed
// namespaces and do not clash.
constexpr CopiedStatusByte kExtendedStatus{"extended_device_status_codes", kExtendedStatusBits};
constexpr CopiedStatusByte kStandardizedStatus0{"standardized_status_0_codes", kStandardizedStatus0Bits};
constexpr CopiedStatusByte kStandardizedStatus1{"standardized_status_1_codes", kStandardizedStatus1Bits};
constexpr CopiedStatusByte kStandardizedStatus2{"standardized_status_2_codes", kStandardizedStatus2Bits};
constexpr CopiedStatusByte kStandardizedStatus3{"standardized_status_3_codes", kStandardizedStatus3Bits};
constexpr CopiedStatusByte kAnalogChannelSaturated{"analog_channel_saturated_codes", kAnalogChannelSaturatedBits};
constexpr CopiedStatusByte kAnalogChannelFixed{"analog_channel_fixed_codes", kAnalogChannelFixedBits};

// Splits the byte into the arguments of BuildCopiedBitEnumeration and fixes the form to
// WithClasses, so the macro below passes only a block and a byte.
DDVariablePtr BuildCopied(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                          const VariableBlock& block, const CopiedStatusByte& byte) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, block, byte.codeTable, byte.bits,
                                   BitStatusForm::WithClasses);
}

}  // namespace

QV_VAR_ATTRS(device_status_mask) {
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, MaskBlock("Device Status Mask"), kDeviceStatusBits);
}

QV_VAR_ATTRS(device_status_latched_value) {
  // Passes the same rows as the mask, so a bit has one text and one set of classes in both
  // variables.
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, LatchedBlock("Latched Device Status"),
                                   kDeviceStatusBits);
}

// The mask and the latched value of one status byte whose bit texts are copied from its code table.
#define QV_COPIED_STATUS_PAIR(byte, maskLabel, latchedLabel, rows)                                         \
  QV_VAR_ATTRS(byte##_mask) { return BuildCopied(Kernel, ComponentModel, Obj, MaskBlock(maskLabel), rows); } \
  QV_VAR_ATTRS(byte##_latched_value) {                                                                      \
    return BuildCopied(Kernel, ComponentModel, Obj, LatchedBlock(latchedLabel), rows);                     \
  }

// Each use defines two procedures by joining the first argument with a suffix: this one gives
// extended_fld_device_status_mask and extended_fld_device_status_latched_value. The full names
// therefore appear nowhere in the source, and a search has to look for the part before the suffix.
// No semicolon follows, since the macro expands to complete function definitions.
QV_COPIED_STATUS_PAIR(extended_fld_device_status, "Ext dev status Mask", "Latched Ext dev status", kExtendedStatus)
QV_COPIED_STATUS_PAIR(standardized_status_0, "Device Diagnostic Status 0 Mask", "Latched Device Diagnostic Status 0",
                      kStandardizedStatus0)
QV_COPIED_STATUS_PAIR(standardized_status_1, "Device Diagnostic Status 1 Mask", "Latched Device Diagnostic Status 1",
                      kStandardizedStatus1)
QV_COPIED_STATUS_PAIR(standardized_status_2, "Device Diagnostic Status 2 Mask", "Latched Device Diagnostic Status 2",
                      kStandardizedStatus2)
QV_COPIED_STATUS_PAIR(standardized_status_3, "Device Diagnostic Status 3 Mask", "Latched Device Diagnostic Status 3",
                      kStandardizedStatus3)
QV_COPIED_STATUS_PAIR(analog_channel_saturated1, "AO saturated Mask", "Latched AO saturated", kAnalogChannelSaturated)
QV_COPIED_STATUS_PAIR(analog_channel_fixed1, "AO fixed Mask", "Latched AO fixed", kAnalogChannelFixed)

QV_VAR_ATTRS(dev_operating_mode_mask) {
  // Operating mode stays outside the macro because its two variables are built differently: the
  // mask is a bit enumeration with a fixed text, the latched value a plain enumeration.
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, MaskBlock("Operate mode Mask"),
                                   kOperatingModeMaskBits);
}

QV_VAR_ATTRS(dev_operating_mode_latched_value) {
  // The text of value 0 is not given here; the call names the code table operating_mode_code and
  // the value to take from it.
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, LatchedBlock("Latched Operate Mode"),
                                "operating_mode_code", kOperatingModeLatchedValues);
}

}  // namespace qv
