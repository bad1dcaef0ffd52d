// Status bytes of HART 7 devices as bit-enumerations whose texts are copied from their code tables
// at every evaluation: extended device status, standardized status 0 to 3 and the saturated and
// fixed flags of the further analog channels. Every bit carries status classes of its own.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "devicemodel/variables/status/StandardizedStatusRows.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace status_rows;

// The extended and standardized status bytes differ only in label, help, code table and rows, so
// everything else is set here once. The results initialize constexpr constants, so label and help
// must be known at compile time; a text put together at run time does not compile here.
constexpr VariableBlock StatusBlock(const char* label, const char* help) {
  return VariableBlock{.label = label,
                       .help = help,
                       .classFlags = CodeBits({DDClassFlag::Hart, DDClassFlag::Dynamic, DDClassFlag::Diagnostic}),
                       .handling = VarHandling::Read,
                       .size = 1};
}

constexpr VariableBlock kExtendedFieldDeviceStatus = StatusBlock(
    "Ext dev status", "Extended Field Device Status- This provides additional Device Status information");

// In descending order of mask.
constexpr CopiedBitRow kExtendedFieldDeviceStatusBits[] = {
    {0x04, CodeBits({0, 15})},
    {0x02, CodeBits({1, 15})},
    {0x01, CodeBits({0, 15})},
};

// Seven rows belong to this byte, 0x40 down to 0x01; 0x80 has none. Every row carries class 15
// besides its own classes: 0x08, for example, has 0, 1 and 15. The mask and latched value of the
// byte use a separate table in StatusMaskVariables.cpp with the same classes but without 15, so a
// class changed here does not reach them.
constexpr VariableBlock kStandardizedStatus0 = StatusBlock("Device Diagnostic Status 0", "");

// In descending order of mask.
constexpr CopiedBitRow kStandardizedStatus0Bits[] = {
    {0x40, CodeBits({0, 15})}, {0x20, CodeBits({5, 15})},    {0x10, CodeBits({0, 15})}, {0x08, CodeBits({0, 1, 15})},
    {0x04, CodeBits({0, 15})}, {0x02, CodeBits({0, 15})},    {0x01, CodeBits({3, 15})},
};

// The rows of standardized status 1 to 3 come from StandardizedStatusRows.h and are also used by
// the masks and latched values. Changing one there changes three variables at once: the status
// byte, its mask and its latched value.
constexpr VariableBlock kStandardizedStatus1 = StatusBlock("Device Diagnostic Status 1", "");

constexpr VariableBlock kStandardizedStatus2 = StatusBlock("I/O and Subdevice Status", "");

// The rows for this byte are not contiguous: 0x01 has class 4, 0x04 and 0x08 have class 5, and
// 0x02 has no row.
constexpr VariableBlock kStandardizedStatus3 = StatusBlock("WirelessHART Status", "");

// Differs from StatusBlock in one attribute: the class is Device where the HART status bytes have
// Hart.
constexpr VariableBlock AnalogChannelBlock(const char* label, const char* help) {
  return VariableBlock{.label = label,
                       .help = help,
                       .classFlags = CodeBits({DDClassFlag::Device, DDClassFlag::Dynamic, DDClassFlag::Diagnostic}),
                       .handling = VarHandling::Read,
                       .size = 1};
}

// One string holds all languages: the English text comes first without a marker, then each
// translation follows its own marker, such as |fr| or |de|. The compiler joins the adjacent
// literals with nothing in between, so the blank at the end of a piece is needed to keep two words
// apart.
constexpr VariableBlock kAnalogChannelSaturated = AnalogChannelBlock(
    "AO saturated|fr|Sortie ana saturée|de|Analogausg.gesätt|kt|.b.AO.e.ha hurikireteimasu",
    "Field Device Specific Dynamic Variable Analog Output Saturated- Data that indicates which of the Analog "
    "Outputs are, or are not, saturated. The analog and digital Analog Outputs for the Dynamic Variable are beyond "
    "their limits and no longer represent the true applied process."
    "|fr|Sortie analogique de variable dynamique d'instrument saturée- Information indiquant les sorties "
    "analogiques qui sont saturées ou non. Les sorties analogiques correspondant à la variable dynamique sont "
    "hors limites et ne correspondent plus à la réalité du procédé."
    "|de|Feldgerätespezifische dynamische Variable Analogausgang gesättigt- Daten, die anzeigen welcher analoge "
    "Ausgange gesättigt, oder nicht gesättigt ist. Die analogen und digitalen Analogausgänge liegen außerhalb der "
    "Grenzen und zeigen nicht den wahren Prozeßzustand an.");

// The rows behind this block mirror those of the saturated flags: the same four masks, 0x01 to
// 0x08, but with output class {2, true, false} instead of {2, false, true}.
constexpr VariableBlock kAnalogChannelFixed = AnalogChannelBlock(
    "AO fixed|fr|Sortie ana const|de|An.ausg.Festwert|kt|.b.AO.e.ha koteisareteimasu",
    "Field Device Specific Dynamic Variable Analog Output Fixed- Data that indicates which of the Analog Outputs "
    "are, or are not, Fixed. The analog and digital Analog Outputs for the Dynamic Variable are held at a constant "
    "value (depending on the Mode of the Field Device). They will not respond to the applied process."
    "|fr|Sortie analogique de variable dynamique d'instrument constante- Information indiquant les sorties "
    "analogiques qui sont constantes ou non. Les sorties analogiques correspondant à la variable dynamique sont "
    "maintenues à une valeur constante (selon le mode de fonctionnement de l'instrument). Elles ne réagiront pas à "
    "l'évolution du procédé."
    "|de|Feldgerätespezifische dynamische Variable auf Festwert- Daten, d. anzeigen welche an. Ausgänge a. "
    "Festwert, bzw. nicht a. Festwert eingest. sind. Die an. und dig. an. Ausgänge f. die dyn. Variablen werden "
    "auf festem Wert gehalten (nach Betriebsart des Feldg.). Es erfolgt keine Signaländerg bei einer "
    "Prozeßänderg.");

// Also passed for the analog channel flags, whose rows have 0 as status classes and carry only an
// output class.
constexpr BitStatusForm kWithClasses = BitStatusForm::WithClasses;

}  // namespace

QV_VAR_ATTRS(extended_fld_device_status) {
  // The code table is named by a string, so a misspelled name still compiles; the block and the
  // rows are checked by the compiler.
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kExtendedFieldDeviceStatus,
                                   "extended_device_status_codes", kExtendedFieldDeviceStatusBits, kWithClasses);
}

QV_VAR_ATTRS(standardized_status_0) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kStandardizedStatus0, "standardized_status_0_codes",
                                   kStandardizedStatus0Bits, kWithClasses);
}

QV_VAR_ATTRS(standardized_status_1) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kStandardizedStatus1, "standardized_status_1_codes",
                                   kStandardizedStatus1Bits, kWithClasses);
}

QV_VAR_ATTRS(standardized_status_2) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kStandardizedStatus2, "standardized_status_2_codes",
                                   kStandardizedStatus2Bits, kWithClasses);
}

QV_VAR_ATTRS(standardized_status_3) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kStandardizedStatus3, "standardized_status_3_codes",
                                   kStandardizedStatus3Bits, kWithClasses);
}

QV_VAR_ATTRS(analog_channel_saturated1) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kAnalogChannelSaturated,
                                   "analog_channel_saturated_codes", kAnalogChannelSaturatedBits, kWithClasses);
}

QV_VAR_ATTRS(analog_channel_fixed1) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kAnalogChannelFixed, "analog_channel_fixed_codes",
                                   kAnalogChannelFixedBits, kWithClasses);
}

}  // namespace qv
