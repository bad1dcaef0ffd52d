/*
 * Compares the range values held in the online model with sensor limits read afresh from the
 * device. The PV code selects an element of the device variables, whose members name the limit and
 * unit variables; the old limits are marked unavailable, read again and checked for errors. A
 * failed read is returned in place of a verdict, and missing data gives nothing. Only when a range
 * value lies outside is the message with units and display texts built.
 */
#include "frame/host/session/RangeWithinLimits.h"

#include <cstdio>

#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/automation/Conversions.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// The variable as this run's online model holds it, read without an error; nothing otherwise.
DDVariablePtr Held(const IDDWorkerDBPtr& database, const std::string& name) {
  const auto entry =
      TryValue([&] { return database->ReadObject(DDDefinition::Create(name, DDItemKind::Variable)); }).value_or(nullptr);
  const auto variable = entry ? entry->Variable() : nullptr;
  // All these tests must pass because callers convert the value with CDbl or use it as an array
  // index; a null result therefore stands for absent, stale, failed and non-numeric alike.
  if (!variable || !variable->Available() || variable->ErrorCode() != 0 || !variable->Value().IsNumberKind())
    return nullptr;
  return variable;
}

// The name of the member of the device variable the PV code selects; "" none.
std::string PvMember(const IDDKernelPtr& kernel, const Variant& code, const char* member) {
  // Goes from the array element the code selects to its collection, then to the member's entry,
  // whose definition names the variable. A null or an error at one of these steps ends in "",
  // which callers must test before reading by that name.
  return TryValue([&] {
           const auto array = kernel->GetArray(DDDefinition::Create("deviceVariables", DDItemKind::Array));
           const auto element = array ? kernel->ReadArrayElement(array, code) : nullptr;
           const auto collection = element ? kernel->GetCollection(element->ObjectDefinition()) : nullptr;
           const auto entry = collection ? kernel->ReadCollectionMember(collection, Variant(member)) : nullptr;
           return entry ? entry->ObjectDefinition()->Name() : std::string();
         })
      .value_or(std::string());
}

// The download's reads after its work are tried as its work's are: a device that did not answer is
// asked again for a while.
class TriesUnanswered {
public:
  explicit TriesUnanswered(const IDDComponentsPtr& online)
      : wrapper_(TryValue([&] { return online->HARTComm(); }).value_or(nullptr)) {
    Set(true);
  }
  ~TriesUnanswered() { Set(false); }
  TriesUnanswered(const TriesUnanswered&) = delete;
  TriesUnanswered& operator=(const TriesUnanswered&) = delete;

private:
  void Set(bool tries) {
    // TryStep keeps an error of the wrapper from leaving the destructor, which also comes through
    // here.
    if (wrapper_) TryStep([&] { wrapper_->SetTryUnanswered(tries); });
  }
  IDDCommWrapperPtr wrapper_;
};

// Fixed to three decimals, so 100 becomes "100.000"; snprintf cuts a longer number to the 31
// characters the buffer holds.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace

std::optional<FailedValue> RangeOutsideThePvLimits(const IDDComponentsPtr& online) {
  const auto database = online ? TryValue([&] { return online->DDWorkerDB(); }).value_or(nullptr) : nullptr;
  const auto kernel = online ? TryValue([&] { return online->DDKernel(); }).value_or(nullptr) : nullptr;
  if (!database || !kernel) return std::nullopt;
  const auto pv = Held(database, "primary_variable_code");
  const auto upper = Held(database, "upperRange_value");
  const auto lower = Held(database, "lowerRange_value");
  if (!pv || !upper || !lower) return std::nullopt;
  // Read anew, after the writes: in the units the PV now has, both by the one command that gives
  // them. A read that failed is named.
  const std::string upperName = PvMember(kernel, pv->Value(), "UPPER_SENSOR_LIMIT");
  const std::string lowerName = PvMember(kernel, pv->Value(), "LOWER_SENSOR_LIMIT");
  if (upperName.empty() || lowerName.empty()) return std::nullopt;
  // Both are marked before either is read. Marking the second after the first read would discard a
  // value that the same reply had already brought, and without the mark a limit from before the
  // writes could pass for a new one.
  for (const auto& name : {upperName, lowerName})
    TryStep([&] { database->SetVariableAvailable(DDDefinition::Create(name, DDItemKind::Variable), false); });
  std::optional<FailedValue> unread;
  // Lives until the function returns, so its destructor switches the retries off again on each
  // path out.
  const TriesUnanswered tries(online);
  const auto readAnew = [&](const std::string& name) {
    const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
    // Once one limit has failed no further request is made, and the first failure stays the one
    // reported. An error raised here is dropped; the outcome is judged from the error code the
    // variable holds afterwards.
    if (!unread) TryStep([&] { kernel->ReadVariable(definition); });
    const auto entry = TryValue([&] { return database->ReadObject(definition); }).value_or(nullptr);
    const auto variable = entry ? entry->Variable() : nullptr;
    if (variable && variable->ErrorCode() != 0 && !unread)
      unread = FailedValueOf(online, name, variable->ErrorCode(), variable->ErrorText(), false);
    return Held(database, name);
  };
  const auto upperLimit = readAnew(upperName);
  const auto lowerLimit = readAnew(lowerName);
  if (unread) return unread;
  if (!upperLimit || !lowerLimit) return std::nullopt;
  const double high = CDbl(upperLimit->Value()), low = CDbl(lowerLimit->Value());
  // The limits themselves count as inside: with -200 to 850, an upper value of 850 passes and
  // 850.5 does not. Each end is tested against both limits, so a range whose lower value exceeds
  // its upper is judged correctly too.
  const auto outside = [&](const DDVariablePtr& value) {
    const double number = CDbl(value->Value());
    return number > high || number < low;
  };
  if (!outside(upper) && !outside(lower)) return std::nullopt;
  const auto texts =
      TryValue([] { return CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText"); }).value_or(nullptr);
  const auto shown = [&](const DDVariablePtr& variable) {
    return texts && variable
               ? TryValue([&] { return texts->LanguageText(texts->VariableDisplayString(variable), "en"); })
                     .value_or(std::string())
               : std::string();
  };
  const auto unitsVariable = Held(database, PvMember(kernel, pv->Value(), "DIGITAL_UNITS"));
  std::string units;
  // The separating space belongs to the units, so a message without them reads "0.000 to 100.000
  // lies" with no double space.
  if (unitsVariable) {
    units = " ";
    units += shown(unitsVariable);
  }
  // When both ends are outside, the upper one is named; the text gives both in either case.
  const std::string name = outside(upper) ? "upperRange_value" : "lowerRange_value";
  FailedValue failed;
  failed.name = name;
  failed.caption = ValueCaption(online, name);
  failed.cause = RequestCause::OutsideLimits;
  failed.write = true;
  failed.errorText = "the range " + Number(CDbl(lower->Value())) + " to " + Number(CDbl(upper->Value())) + units +
                     " lies outside the limits of " + shown(pv) + ", " + Number(low) + " to " + Number(high) + units +
                     ", which the device gives for the PV: set a range within them";
  return failed;
}

}  // namespace qv
