// The computed device variables: the differential (sensor 1 minus sensor 2), the average of both
// sensors and the first good sensor. Each is a block of thirteen members with the same attributes;
// the blocks differ only in the units, value and damping helps and in the value and serial-number
// labels. Each procedure builds its row from the block's texts and the member rows below; the unit
// of the value, the limits and the minimum span comes from the block's unit relation.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// The enumerators double as indexes into the texts array in TextsOf, so their order must match the
// order of its entries.
enum class DerivedBlock : std::uint8_t { Differential, Average, FirstGood };

// Used only as case labels and macro arguments, so the order carries no meaning here. A new member
// needs an enumerator, a case in MemberRow and a line in QV_DERIVED_BLOCK.
enum class DerivedMember : std::uint8_t {
  DigitalUnits,
  DigitalValue,
  UpperSensorLimit,
  LowerSensorLimit,
  MinimumSpan,
  DampingValue,
  SerialNumber,
  DataQuality,
  LimitStatus,
  FamilyStatus,
  FamStatus,
  Classification,
  UpdatePeriod,
};

// Must equal the number of DerivedBlock enumerators. If it were larger than the number of
// initializers, the extra entries would hold null pointers; if smaller, the array would not
// compile.
constexpr std::size_t kBlockCount = 3;

// The texts that differ between the blocks.
struct BlockTexts {
  const char* unitsHelp;
  const char* valueLabel;
  const char* valueHelp;
  const char* dampingHelp;
  const char* serialNumberLabel;
};

// The array is a function-local static, built on the first call and kept until the program ends,
// so the returned reference stays valid for callers. Average and FirstGood use the shared value
// help, while Differential has its own because it must warn about compatible units.
const BlockTexts& TextsOf(DerivedBlock block) {
  static const BlockTexts texts[kBlockCount] = {
      {
          .unitsHelp = "Differential Units- Choose units that are compatible between snsr1 and snsr2.(mV-mV, "
                       "Ohms-Ohms, Deg-Deg)",
          .valueLabel = "|en|Differential Value",
          .valueHelp = "The difference (snsr1 - snsr2).  It is up to the user to make sure that the units are "
                       "compatible between the 2 sensors",
          .dampingHelp = "Additional Damping applied to the Result of (S1-S2). This is after each sensor's value "
                         "has had it's individual damping already applied.",
          .serialNumberLabel = "|en|Diff S/N  NA",
      },
      {
          .unitsHelp = "Averaging Units- Choose units that are compatible between snsr1 and snsr2.  (mV-mV, "
                       "Ohms-Ohms, Deg-Deg)",
          .valueLabel = "|en|Average Value",
          .valueHelp = DeviceVariableText::kValueHelp,
          .dampingHelp = "Additional Damping applied to the Average of sensor 1 and sensor 2. This is after each "
                         "sensor's value has had its individual damping already applied.",
          .serialNumberLabel = "|en|Ave S/N  NA",
      },
      {
          .unitsHelp = "First Good Units- Choose units that are compatible between snsr1 and snsr2.  (mV-mV, "
                       "Ohms-Ohms, Deg-Deg)",
          .valueLabel = "|en|First Good Value",
          .valueHelp = DeviceVariableText::kValueHelp,
          .dampingHelp = "Additional Damping applied to the First Good sensor value. This is after each sensor's "
                         "value has had its individual damping already applied.",
          .serialNumberLabel = "|en|1st Good S/N  NA",
      },
  };
  // The block must be one of the three enumerators, since its number is the index: Average is 1
  // and selects the second entry.
  return texts[static_cast<std::size_t>(block)];
}

// The temperature units, millivolts and ohms; texts copied from the units table.
constexpr std::int32_t kFirstUnitCode = 32;  // degC
// The range is inclusive, so 32 to 37 yields six units. This constant ends the loop in UnitsRow
// and is also passed to EnumType there, which keeps the two in step.
constexpr std::int32_t kLastUnitCode = 37;   // Ohms
// A 16-bit constant, so that the upper damping limit goes into a Variant of the same type as the
// lower limit, std::int16_t{0}.
constexpr std::int16_t kLongestDamping = 32;  // seconds

// These vectors are filled during the dynamic initialization of this file. A row must not be built
// from another file's static initializer, which could run earlier and find them not yet
// constructed.
const std::vector<std::int32_t> kReadOnly = {DDHandling::Read};
const std::vector<std::int32_t> kReadWrite = {DDHandling::Read, DDHandling::Write};

// Lists the codes alone, without texts, and names units_code as the table that supplies them. The
// row is writable, and it names the method for the post-edit step, so renaming that method means
// changing the string here too.
VarSpec UnitsRow(const BlockTexts& texts) {
  std::vector<EnumEntrySpec> units;
  for (std::int32_t code = kFirstUnitCode; code <= kLastUnitCode; ++code) units.push_back({code});
  return VarSpec{
      .label = "|en|Units",
      .help = texts.unitsHelp,
      .classFlags = {DDClassFlag::Contained, DDClassFlag::Service},
      .handling = kReadWrite,
      .type = EnumType(1, kLastUnitCode, std::move(units), "units_code"),
      .postEditMethod = "METHOD_change_sensor_units",
  };
}

// Every row built here is read-only; a float that the user may change needs its own function, as
// damping has. The flags and the type are taken by value and moved on, so callers can pass
// temporaries without a further copy.
VarSpec FloatRow(const char* label, const char* help, std::vector<std::int32_t> classFlags, VarTypeSpec type) {
  return VarSpec{.label = label, .help = help, .classFlags = std::move(classFlags), .handling = kReadOnly,
                 .type = std::move(type)};
}

// The range is 0 to 32 seconds. The unit is a fixed text because damping is a time and must not
// follow the temperature, millivolt or ohm unit selected for the block.
VarSpec DampingRow(const BlockTexts& texts) {
  return VarSpec{
      .label = "|en|Damping",
      .help = texts.dampingHelp,
      .classFlags = {DDClassFlag::Contained, DDClassFlag::Service},
      .handling = kReadWrite,
      .type = FloatType("3.1f", "4.1f", Variant(std::int16_t{0}), Variant(kLongestDamping)),
      .constantUnit = "|en|sec",
  };
}

// Units, value, damping and serial number take something from the block's texts; the other nine
// cases ignore them and so give the same row in each block. For Average and DigitalValue the
// result is a read-only float labeled Average Value with the shared value help. There is no
// default case, which lets a compiler warn when an enumerator is not handled.
VarSpec MemberRow(const BlockTexts& texts, DerivedMember member) {
  switch (member) {
    case DerivedMember::DigitalUnits:
      return UnitsRow(texts);
    case DerivedMember::DigitalValue:
      return FloatRow(texts.valueLabel, texts.valueHelp, {DDClassFlag::Contained, DDClassFlag::Dynamic},
                      FloatType(".2f"));
    case DerivedMember::UpperSensorLimit:
      return FloatRow("|en|Upper Sensor Limit", DeviceVariableText::kUpperSensorLimitHelp, {DDClassFlag::Input},
                      FloatType("3.2f"));
    case DerivedMember::LowerSensorLimit:
      return FloatRow("|en|Lower Sensor Limit", DeviceVariableText::kLowerSensorLimitHelp, {DDClassFlag::Input},
                      FloatType("3.2f"));
    // The nullptr skips the second format so that 0.01 can be given in the same position as the
    // lower limit 0 in DampingRow.
    case DerivedMember::MinimumSpan:
      return FloatRow("|en|Minimum Span", DeviceVariableText::kMinimumSpanHelp,
                      {DDClassFlag::Input, DDClassFlag::Service}, FloatType("3.2f", nullptr, Variant(0.01)));
    case DerivedMember::DampingValue:
      return DampingRow(texts);
    case DerivedMember::SerialNumber:
      return SerialNumberMember(texts.serialNumberLabel);
    case DerivedMember::DataQuality:
      return DataQualityMember("Status");
    case DerivedMember::LimitStatus:
      return LimitStatusMember();
    case DerivedMember::FamilyStatus:
      return FamilyStatusMember();
    // Easily confused with FamilyStatus above: that one is a bit field with a help text, this one
    // a plain unsigned byte without texts.
    case DerivedMember::FamStatus:
      return DeviceFamilyMember();
    case DerivedMember::Classification:
      return ClassificationMember();
    case DerivedMember::UpdatePeriod:
      return UpdatePeriodMember();
  }
  // Reached only with a value outside the enumerators. Running off the end of a function that
  // returns a value would be undefined behavior, so an empty row is returned.
  return VarSpec{};
}

}  // namespace
}  // namespace qv

// One procedure per member of a block: <prefix><member>.
#define QV_DERIVED_MEMBER(prefix, block, member, row) \
  QV_VAR_ROW(prefix##member, qv::MemberRow(qv::TextsOf(qv::DerivedBlock::block), qv::DerivedMember::row))

// The lower-case argument is pasted to the prefix to form the procedure name, and the last
// argument picks the enumerator. With differential_ and digital_units the result is
// differential_digital_units, built by MemberRow with DigitalUnits. UpdatePeriod_int departs from
// the naming style and has to be used in exactly that spelling.
#define QV_DERIVED_BLOCK(prefix, block)                                    \
  QV_DERIVED_MEMBER(prefix, block, digital_units, DigitalUnits)            \
  QV_DERIVED_MEMBER(prefix, block, digital_value, DigitalValue)            \
  QV_DERIVED_MEMBER(prefix, block, upper_sensor_limit, UpperSensorLimit)   \
  QV_DERIVED_MEMBER(prefix, block, lower_sensor_limit, LowerSensorLimit)   \
  QV_DERIVED_MEMBER(prefix, block, minimum_span, MinimumSpan)              \
  QV_DERIVED_MEMBER(prefix, block, damping_value, DampingValue)            \
  QV_DERIVED_MEMBER(prefix, block, serial_number, SerialNumber)            \
  QV_DERIVED_MEMBER(prefix, block, data_quality, DataQuality)              \
  QV_DERIVED_MEMBER(prefix, block, limit_status, LimitStatus)              \
  QV_DERIVED_MEMBER(prefix, block, family_status, FamilyStatus)            \
  QV_DERIVED_MEMBER(prefix, block, fam_status, FamStatus)                  \
  QV_DERIVED_MEMBER(prefix, block, classification, Classification)         \
  QV_DERIVED_MEMBER(prefix, block, UpdatePeriod_int, UpdatePeriod)

// The prefix brings its own trailing underscore, since the macro adds none. The three lines define
// 3 x 13 = 39 procedures. They stand outside namespace qv, which is why the macro qualifies each
// name with qv::.
QV_DERIVED_BLOCK(differential_, Differential)
QV_DERIVED_BLOCK(average_, Average)
QV_DERIVED_BLOCK(first_good_, FirstGood)

#undef QV_DERIVED_BLOCK
#undef QV_DERIVED_MEMBER
