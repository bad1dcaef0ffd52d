/*
 * Turns values read through a connected DTM into rows for display, each holding either a value or
 * the reason there is none. Public row methods open a read operation, then build rows through
 * ValueRow and DynamicRow, which pass each read outcome to Check and each raised ComError to Fail.
 * Dynamic variables take a detour: a code variable selects an element of an array, and that
 * element leads to the value and units. The names met on the way collect in one set that grows
 * over the object's life, and the DTM is held by reference, so it must outlive the readings.
 */
#include "frame/host/commands/DeviceReadings.h"

#include <utility>

#include "frame/host/session/OnlineDtm.h"
#include "frame/host/common/UnpaddedText.h"
#include "frame/host/common/ReadFailure.h"
#include "interfaces/dd/CommResult.h"
#include "platform/hart/ChannelErrors.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Variant.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";
constexpr const char* kNotDescribed = "not described by the device data model";

DDDefinitionPtr VariableDefinition(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

// For rows given up without a request: noAnswer stays false, since the device was never asked.
ReadingRow NotRead(const std::string& title, const std::string& reason) {
  return ReadingRow{title, "", "", reason, false};
}

// Also the way to start an empty row that a later Check or Fail fills in.
ReadingRow Shown(const std::string& title, const std::string& value) {
  return ReadingRow{title, value, "", std::nullopt, false};
}

}  // namespace

DeviceReadings::DeviceReadings(OnlineDtm& dtm, std::string language)
    : dtm_(dtm), texts_(CreateObjectAs<IDDDisplayText>(kDisplayTextClass)), language_(std::move(language)) {}

std::string DeviceReadings::InLanguage(const std::string& text) const { return texts_->LanguageText(text, language_); }

// Translation comes first and the padding is cut from the translated text.
std::string DeviceReadings::DisplayString(const DDVariablePtr& variable) const {
  return UnpaddedText(InLanguage(texts_->VariableDisplayString(variable)));
}

// Follows the model from code to member. If primary_variable_code holds 1, element 1 of
// deviceVariables is read, its definition names a collection, and the collection's member gives
// the definition returned. Each step passes null on when the one before found nothing, so a break
// anywhere ends in the single throw below.
DDDefinitionPtr DeviceReadings::DeviceVariableMember(const std::string& codeVariable, const std::string& member) {
  // Recorded before the read, so a code variable that fails to read is still among the shown
  // names.
  shown_.insert(codeVariable);
  const auto kernel = dtm_.Kernel();
  const auto code = dtm_.Read(codeVariable);
  const auto array = kernel->GetArray(DDDefinition::Create("deviceVariables", DDItemKind::Array));
  const auto element = array && code ? kernel->ReadArrayElement(array, code->Value()) : nullptr;
  const auto collection = element ? kernel->GetCollection(element->ObjectDefinition()) : nullptr;
  const auto entry = collection ? kernel->ReadCollectionMember(collection, Variant(member)) : nullptr;
  if (!entry) {
    throw ComError(E_FAIL, "dtmframe",
                   "No member " + member + " of the device variable selected by " + codeVariable + ".");
  }
  // The entry's own name, not the member's: "DIGITAL_VALUE" is only the key within the collection.
  shown_.insert(entry->ObjectDefinition()->Name());
  return entry->ObjectDefinition();
}

// The units' own text; a unit code its enumeration does not offer (its set follows a sensor type
// the model may not know yet) is named by the HART common units table.
std::string DeviceReadings::UnitsText(const DDVariablePtr& units) {
  const auto code = static_cast<std::int32_t>(units->Value().ToLong());
  // The variable's own enumeration goes first; the common table is consulted only for a code it
  // lacks. If the table is missing or lacks the code too, the variable's plain display string is
  // the last resort.
  if (units->TypeInfo()->FindEnumValue(code)) return DisplayString(units);
  const auto table = dtm_.Kernel()->ReadVariable(VariableDefinition("units_code"));
  const auto entry = table ? table->TypeInfo()->FindEnumValue(code) : nullptr;
  return entry ? InLanguage(entry->Description()) : DisplayString(units);
}

DDVariablePtr DeviceReadings::ReadDeviceVariableMember(const std::string& codeVariable, const std::string& member) {
  return ReadMember(codeVariable, member).variable;
}

// Two ways to fail: a member that cannot be resolved throws, while a read that went wrong comes
// back inside the outcome for Check to judge.
VariableReadOutcome DeviceReadings::ReadMember(const std::string& codeVariable, const std::string& member) {
  return dtm_.ReadWithOutcome(DeviceVariableMember(codeVariable, member));
}

// A missing variable or a negative type code counts as not described. A code variable that selects
// nothing throws instead of giving false, so callers need a handler.
bool DeviceReadings::Described(const std::string& codeVariable, const std::string& member) {
  const auto variable = dtm_.Kernel()->GetVariable(DeviceVariableMember(codeVariable, member));
  return variable && variable->TypeInfo()->TypeCode() >= 0;
}

// A read of a value the model holds runs no transaction: its outcome says nothing was sent, and
// only the variable's own error counts.
void DeviceReadings::Check(ReadingRow& row, const VariableReadOutcome& read) const {
  const auto& variable = read.variable;
  auto failure = ReadFailureOf(read.transaction.result, variable ? variable->ErrorCode() : 0,
                               variable ? InLanguage(variable->ErrorText()) : std::string());
  // A good read leaves the row untouched; callers test row.failure afterwards and fill in the
  // value themselves.
  if (!failure) return;
  // A status item of the exchange carries no error of its own (none, or the status byte the
  // failed exchange left, held by the model): the channel tells whether a reply came.
  const bool statusItem = !variable || variable->ErrorCode() == 0 ||
                          (variable->ErrorCode() == HartCommError::ChannelFailure &&
                           read.transaction.result == kCommNothingExecuted);
  if (failure->noAnswer && statusItem) {
    const std::string notTaken = dtm_.ReplyNotTakenCause();
    if (!notTaken.empty()) failure = ReadFailureOf(read.transaction.result, kChannelReplyNotTaken, notTaken);
  }
  // Cleared so that a row never carries a value beside a failure.
  row.value.clear();
  row.failure = failure->reason;
  row.noAnswer = failure->noAnswer;
  // A request the ended link kept from the wire was not answered because it never went out.
  const std::string neverSent = failure->noAnswer ? dtm_.NeverSentCause() : std::string();
  // Only the reason is replaced: noAnswer stays true, and neverSent tells the two cases apart.
  if (!neverSent.empty()) {
    row.failure = neverSent;
    row.neverSent = true;
  }
}

void DeviceReadings::Fail(ReadingRow& row, const std::string& reason) const {
  row.value.clear();
  row.failure = reason;
  // A read that raised left no outcome: the connection tells whether the device went.
  row.noAnswer = dtm_.OnlineState() == DTMOnlineStateNoDevice;
}

// A ComError ends up in the row instead of reaching the caller, so one bad variable does not stop
// the rows after it. The units passed in stay on a failed row.
ReadingRow DeviceReadings::ValueRow(const std::string& title, const std::string& name, const std::string& units) {
  ReadingRow row{title, "", units, std::nullopt, false};
  shown_.insert(name);
  try {
    const auto read = dtm_.ReadWithOutcome(name);
    Check(row, read);
    if (!row.failure) row.value = DisplayString(read.variable);
  } catch (const ComError& error) {
    Fail(row, error.Description());
  }
  return row;
}

ReadingRow DeviceReadings::DynamicRow(const std::string& title, const std::string& codeVariable) {
  ReadingRow row = Shown(title, "");
  shown_.insert(codeVariable);
  try {
    // Which device variable the dynamic variable is: "PV  Sensor 1"; without it there is no value.
    const auto read = dtm_.ReadWithOutcome(codeVariable);
    Check(row, read);
    if (row.failure) return row;
    const auto& code = read.variable;
    if (code && code->Available()) row.name += "  " + DisplayString(code);
    // Both members are checked before either is read, so no value is fetched that could not be
    // given its units.
    if (!Described(codeVariable, "DIGITAL_VALUE") || !Described(codeVariable, "DIGITAL_UNITS")) {
      row.failure = kNotDescribed;
      return row;
    }
    const auto value = ReadMember(codeVariable, "DIGITAL_VALUE");
    Check(row, value);
    if (row.failure) return row;
    row.value = DisplayString(value.variable);
    // If this throws, Fail also clears the value set just above: a dynamic value is not shown
    // without its units.
    row.units = UnitsText(ReadDeviceVariableMember(codeVariable, "DIGITAL_UNITS"));
  } catch (const ComError& error) {
    Fail(row, error.Description());
  }
  return row;
}

std::vector<ReadingRow> DeviceReadings::IdentityRows() {
  // Held until the method returns, so all the reads below belong to one operation.
  const auto operation = dtm_.ReadOperation();
  std::vector<ReadingRow> rows = {ValueRow("Manufacturer", "manufacturer_id"),
                                  ValueRow("Device type", "device_type"),
                                  ValueRow("Universal revision", "universal_revision"),
                                  ValueRow("Device revision", "transmitter_revision"),
                                  ValueRow("Software revision", "software_revision"),
                                  ValueRow("Hardware revision", "hardware_revision"),
                                  ValueRow("Device id", "device_id"),
                                  ValueRow("Tag", "tag"),
                                  ValueRow("Descriptor", "descriptor"),
                                  ValueRow("Message", "message"),
                                  ValueRow("Date", "date"),
                                  ValueRow("Final assembly number", "final_assembly_number"),
                                  ValueRow("Polling address", "polling_address")};
  // The range values and the transfer function come in one reply with the primary variable's
  // units: the values are read first, so the units need no transaction of their own.
  bool rangeDescribed = true;
  // The flag starts as true, so if this check raises, the range rows are still tried and report
  // their own failures.
  TryStep([&] { rangeDescribed = Described("primary_variable_code", "DIGITAL_UNITS"); });
  const auto rangeRow = [&](const std::string& title, const std::string& name) {
    return rangeDescribed ? ValueRow(title, name) : NotRead(title, kNotDescribed);
  };
  ReadingRow upper = rangeRow("Upper range value", "upperRange_value");
  ReadingRow lower = rangeRow("Lower range value", "lowerRange_value");
  ReadingRow transfer = rangeRow("Transfer function", "transfer_function");
  if (rangeDescribed) {
    TryStep([&] {
      const auto units = ReadMember("primary_variable_code", "DIGITAL_UNITS");
      // A scratch row takes the verdict on the units, so a failed units read leaves the range
      // values standing, just without units.
      ReadingRow unitsRead;
      Check(unitsRead, units);
      // Both limits share the primary variable's units; the transfer function gets none.
      if (!unitsRead.failure) upper.units = lower.units = UnitsText(units.variable);
    });
  }
  rows.insert(rows.end(), {std::move(upper), std::move(lower), std::move(transfer)});
  return rows;
}

std::vector<ReadingRow> DeviceReadings::DeviceStatusRows() {
  const auto operation = dtm_.ReadOperation();
  ReadingRow row = Shown("Device status", "");
  shown_.insert(ReplyStatusItem::DeviceStatus);
  try {
    const auto read = dtm_.ReadWithOutcome(ReplyStatusItem::DeviceStatus);
    Check(row, read);
    if (row.failure) return {row};
    const auto& status = read.variable;
    const auto bits = static_cast<std::int32_t>(status->Value().ToLong());
    std::vector<ReadingRow> rows;
    if (const auto& entries = status->TypeInfo()->BitEnumValues()) {
      for (const auto& entry : *entries) {
        // One row for each described bit that is set. With entries for masks 1, 4 and 64, a status
        // of 65 gives two rows, for 1 and 64.
        if (entry && (bits & entry->Mask()) != 0) rows.push_back(Shown("", InLanguage(entry->Description())));
      }
    }
    if (rows.empty()) return {Shown("Device status", "no bit set")};
    // Only the first row bears the title; the others keep an empty name and read as its
    // continuation.
    rows.front().name = "Device status";
    return rows;
  } catch (const ComError& error) {
    Fail(row, error.Description());
    return {row};
  }
}

std::vector<ReadingRow> DeviceReadings::DynamicRows() {
  const auto operation = dtm_.ReadOperation();
  // Braced lists evaluate left to right, so the reads run in the order shown. The last two rows
  // have fixed units, while the four above read theirs.
  return {DynamicRow("PV", "primary_variable_code"),     DynamicRow("SV", "secondary_variable_code"),
          DynamicRow("TV", "tertiary_variable_code"),    DynamicRow("QV", "quaternary_variable_code"),
          ValueRow("Loop current", "loopCurrent", "mA"), ValueRow("Percent of range", "percentRange", "%")};
}

}  // namespace qv
