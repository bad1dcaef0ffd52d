/*
 * Builds the rows of the device-variable members that are alike across blocks, and holds the help
 * texts that go with them. Each function returns a new VarSpec by value, so a caller may alter its
 * row without affecting another. The enumerated rows list bare codes and name the code table that
 * supplies the descriptions. Where blocks need different labels, the label is a parameter; the
 * rest of the row is fixed here. The functions share only constants, so they can be called in any
 * order.
 */
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"

#include <cstdint>

#include "platform/fieldtypes/DDCodes.h"

namespace qv {

namespace DeviceVariableText {

// A const object at namespace scope is local to its file unless it was first declared extern, so
// each of these texts needs such a declaration in the header to be usable elsewhere. The pointers
// are set by constant initialization and are therefore ready before any code runs.
const char* const kUnitsHelp =
    "Field Device Variable Unit- Engineering unit to be displayed with the Digital Value representation, Minimum "
    "Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and Upper Sensor Limit."
    "|fr|Unité de variable d'instrument- Unité physique à afficher avec la représentation numérique, l'étendue de "
    "mesure réglée minimum, la valeur haute d'échelle, la valeur basse d'échelle, le maxi de gamme et le mini de "
    "gamme."
    "|de|Einheit Variable Feldgerät- Physikal.Einheit angezeigt mit dem digitalen Wert für min.Meßspanne, Meßende, "
    "Meßanfang, untere Meßbereichsgrenze und obere Meßbereichsgrenze."
    "|kt|fwi-rudodebaisu bariaburu tanni - tanniha dezitaruti, saisyousupann, .b.Upper .e.rennziti, .b.Lower "
    ".e.rennziti, .b.Lower .e.sennsa-rimiltuto, .b.Upper .e.sennsa-rimiltutono hyouzini siyousaremasu.";

const char* const kValueHelp =
    "Field Device Variable Value- Digital value that changes magnitude with respect to time with no user "
    "intervention."
    "|fr|Valeur de variable d'instrument- Valeur numérique qui varie dans le temps sans l'intervention de "
    "l'utilisateur."
    "|de|Wert Variable Feldgerät- digitaler Wert, der sich ohne Zutun des Anwenders zeitweise verändert."
    "|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha "
    "eikyousaremasenn.";

const char* const kUpperSensorLimitHelp =
    "Upper Sensor Limit Value- Defines the maximum usable value for the Upper Range Value."
    "|fr|Maxi de gamme de capteur- Valeur maximum qu'on peut donner à la valeur haute de l'échelle."
    "|de|Wert obere Meßbereichsgrenze- bestimmt den max.nutzbaren Wert für das Meßende."
    "|kt|.b.USL.e.ti (altupa- sennsa- rimiltutoti) - .b.Upper .e.rennzitide siyoudekiru saikouno ataiwo "
    "simesiteimasu.";

const char* const kLowerSensorLimitHelp =
    "Lower Sensor Limit Value- Defines the minimum usable value for the Lower Range Value."
    "|fr|Mini de gamme de capteur- Valeur maximum qu'on peut donner à la valeur basse de l'échelle."
    "|de|Wert untere Meßbereichsgrenze- bestimmt den min.nutzbaren Wert für den Meßanfang."
    "|kt|.b.LSL.e.ti (roua- sennsa- rimiltutoti) - .b.Lower .e.rennzitide siyoudekiru saisyouno ataiwo "
    "simesiteimasu.";

const char* const kMinimumSpanHelp =
    "Minimum Span Value- Defines the smallest allowable difference between the Upper Range Value and the Lower "
    "Range Value."
    "|fr|Etendue de mesure réglée minimum- Ecart minimum admissible entre les valeurs haute et basse de l'échelle."
    "|de|Wert min.Meßspanne- bestimmt die kleinste zulässige Differenz zwischen Meßanfang und Meßende."
    "|kt|saisyou supann - .b.Lower .e.rennzitikara .b.Upper .e.rennzitimadeno siyoudekiru saisyouhabawo "
    "simesiteimasu.";

// Speaks of the damping of an analog output. The computed variables carry their own damping helps
// instead, because their damping comes on top of that of each sensor.
const char* const kDampingHelp =
    "Damping Value- Damping time constant applied to both the Digital Value representation and Analog Value of the "
    "respective Analog Output. The units of this variable are always in seconds."
    "|fr|Amortissement- Constante de temps d'amortissement appliquée à la représentation numérique et à la valeur "
    "analogique de la sortie analogique correspondante. Cette variable est toujours exprimée en secondes."
    "|de|Dämpfungswert- Dämpfungszeit, die auf den digitalen Ausgangswert als auch auf den entsprechenden analogen "
    "Ausgang wirkt. Die Angabe erfolgt immer in Sekunden."
    "|kt|dannpinngu - dannpinngu taimuha dezitaruhyouzito anarogusyuturyokunikannkeisuru anarogubaryu-no ryouhouni "
    "sayousimasu. tannihatuneni byoude arawasimasu.";

const char* const kSerialNumberHelp =
    "Sensor Serial Number- Uniquely identifies the sensor from which the Digital Value representation or Field "
    "Device variable is primarily derived."
    "|fr|Numéro de série de capteur- Identifie de façon unique le capteur pour lequel la représentation numérique "
    "ou la variable d'instrument sont définies."
    "|de|Sensor Seriennummer- bestimmt eindeutig den Sensor von dem der digitale Wert oder die Variable des "
    "Feldgerätes hauptsächlich erlangt wird.";

// This text and the three after it are English only and have no language tags.
const char* const kDataQualityHelp =
    "Process Data Quality- Indicates the overall process data quality of the device variable value.";
const char* const kLimitStatusHelp =
    "Limit Status- Indicates whether the device variable is limited (i.e., not responding to a process).";
const char* const kFamilyStatusHelp =
    "Device Family Status- Indicates additional status information on a device variable for a specific device "
    "family.";
const char* const kClassificationHelp =
    "Classification- Indicates the unit code expansion table used for a particular dynamic or device variable.";

}  // namespace DeviceVariableText

namespace {

// Bit 3 of the status byte. It serves both as the mask of the whole variable and as the mask of
// its single entry in FamilyStatusMember.
constexpr std::int32_t kMoreFamilyStatusMask = 8;
constexpr std::int32_t kMoreStatusClass = 13;
// One second is 32000 counts: 32000 x 0.00003125 = 1. The full four-byte range reaches about
// 134217 seconds, or roughly 37 hours.
constexpr double kUpdatePeriodScaling = 0.00003125;  // 1/32 ms in seconds
// Equals 16777215, the largest unsigned number that three bytes can hold. It has to change
// together with the size in SerialNumberMember.
constexpr std::int32_t kLargestSerialNumber = 0xFFFFFF;  // 3 bytes

// Entries 0..last whose descriptions come from the code table.
std::vector<EnumEntrySpec> CopiedValues(std::int32_t last) {
  // The bound is inclusive: 3 gives the four entries 0, 1, 2 and 3, and 0 gives the single entry
  // 0. A negative bound would give an empty list.
  std::vector<EnumEntrySpec> entries;
  for (std::int32_t value = 0; value <= last; ++value) entries.push_back({value});
  return entries;
}

}  // namespace

// The only row in this file that can be written. The type is filled in field by field because it
// needs a size, two formats and an upper limit. The label comes from the caller, since blocks name
// their serial numbers differently.
VarSpec SerialNumberMember(const char* label) {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Unsigned;
  type.size = 3;
  type.displayFormat = "1u";
  type.editFormat = "8u";
  // Ties the limit to the three-byte size, so that a larger number does not count as valid. The
  // largest value has eight digits, which matches the width in the edit format.
  type.maxValue = Variant(kLargestSerialNumber);
  return VarSpec{
      .label = label,
      .help = DeviceVariableText::kSerialNumberHelp,
      .classFlags = {DDClassFlag::Device, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = std::move(type),
  };
}

// The number 3 appears twice, as the highest code and as the end of the entry list; both must
// change together if the code table gains a value. The class is Dynamic because the quality
// changes along with the measured value.
VarSpec DataQualityMember(const char* label) {
  return VarSpec{
      .label = label,
      .help = DeviceVariableText::kDataQualityHelp,
      .classFlags = {DDClassFlag::Input, DDClassFlag::Dynamic},
      .handling = {DDHandling::Read},
      .type = EnumType(1, 3, CopiedValues(3), "process_data_status"),
  };
}

// Also covers the codes 0 to 3, but with its own code table, an empty label and the class Device
// in place of Input and Dynamic.
VarSpec LimitStatusMember() {
  return VarSpec{
      .label = "",
      .help = DeviceVariableText::kLimitStatusHelp,
      .classFlags = {DDClassFlag::Device},
      .handling = {DDHandling::Read},
      .type = EnumType(1, 3, CopiedValues(3), "limit_status"),
  };
}

// A bit enumeration and not a plain one, so the byte is read by mask: a value of 0x0A contains the
// entry, since 0x0A & 8 = 8, while 0x02 does not. Only this one bit is described, and its text
// comes from the device_family_status table.
VarSpec FamilyStatusMember() {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::BitEnumerated;
  type.size = 1;
  type.maxValueOrMask = kMoreFamilyStatusMask;
  type.bits = {BitEntrySpec{.mask = kMoreFamilyStatusMask, .statusClasses = {kMoreStatusClass}}};
  type.codeTable = "device_family_status";
  return VarSpec{
      .label = "",
      .help = DeviceVariableText::kFamilyStatusHelp,
      .classFlags = {DDClassFlag::Input, DDClassFlag::Dynamic},
      .handling = {DDHandling::Read},
      .type = std::move(type),
  };
}

// Label and help are left unset, so the row offers no text to display; it is just a readable
// unsigned byte.
VarSpec DeviceFamilyMember() {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Unsigned;
  type.size = 1;
  return VarSpec{.classFlags = {DDClassFlag::Contained}, .handling = {DDHandling::Read}, .type = std::move(type)};
}

// Only code 0 is listed, because CopiedValues(0) yields one entry. Supporting further
// classifications means raising both zeros.
VarSpec ClassificationMember() {
  return VarSpec{
      .label = "",
      .help = DeviceVariableText::kClassificationHelp,
      .classFlags = {DDClassFlag::Device},
      .handling = {DDHandling::Read},
      .type = EnumType(1, 0, CopiedValues(0), "device_variable_classification_codes"),
  };
}

// The variable is stored as an unsigned count of four bytes, and the scaling factor turns it into
// seconds. The unit text "s" is correct only with that factor, so neither may be changed alone.
VarSpec UpdatePeriodMember() {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Unsigned;
  type.size = 4;
  type.scalingFactor = Variant(kUpdatePeriodScaling);
  return VarSpec{
      .label = "Temperature Update Period",
      .help = "",
      .classFlags = {DDClassFlag::Device},
      .handling = {DDHandling::Read},
      .type = std::move(type),
      .constantUnit = "s",
  };
}

}  // namespace qv
