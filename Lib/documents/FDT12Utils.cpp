#include "Lib/documents/FDT12Utils.h"

#include <charconv>
#include <optional>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/clsFDT12PersistData.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/StoredValueMisfit.h"

namespace qv::FDT12Utils {

namespace {

constexpr const char* kDagger = "\xE2\x80\xA0";
constexpr std::size_t kHeadLength = 4 + 3;  // four letters and the three bytes of "†"

void TraceReadError(const IDDWorkerDBPtr& database, const std::string& name, const std::string& description) {
  TryStep([&] {
    auto model = database->ComponentModel();
    auto gui = model ? model->DDGUI() : nullptr;
    auto tracer = gui ? gui->TraceObject() : nullptr;
    if (tracer) tracer->TraceText(-1, "Error reading persistent variable:" + name + "\r\n" + description);
  });
}

// A text with its letters a-z in upper case, as packed ASCII holds them.
std::string UpperCase(std::string text) {
  for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

// The shortest decimal text of a date number that reads back exactly, with "." as the point.
std::string DateNumberText(double date) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, date);
  return std::string(text, result.ptr);
}

// A date number written with "." or "," as the decimal point; Type mismatch (13) otherwise.
double ReadDateNumber(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) RaiseVbError(VbErrorCode::TypeMismatch);
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text.substr(first), &used);
  } catch (const std::exception&) {
    RaiseVbError(VbErrorCode::TypeMismatch);
  }
  if (text.find_first_not_of(' ', first + used) != std::string::npos || !std::isfinite(value))
    RaiseVbError(VbErrorCode::TypeMismatch);
  return value;
}

}  // namespace

std::string EmptyMarker() { return std::string(1, '\0') + "Empty"; }

std::string NullMarker() { return std::string(1, '\0') + "Null"; }

bool HoldsNoValue(const Variant& datum) {
  return datum.IsEmpty() || datum.IsNull() ||
         (datum.IsString() && (datum.AsString() == EmptyMarker() || datum.AsString() == NullMarker()));
}

std::shared_ptr<clsFDT12PersistData> FindRecord(const Collection& records, const std::string& key) {
  const Variant* record = records.Find(key);
  return record ? record->As<clsFDT12PersistData>() : nullptr;
}

void AddPersistRecord(Collection& records, const std::string& key, const Variant& datum) {
  auto record = std::make_shared<clsFDT12PersistData>();
  record->SetName(key);
  record->Setdata(datum);
  records.Add(Variant(record), Variant(key));
}

void AddVariableRecords(Collection& records, const DDVariable& variable, bool online) {
  const std::string name = kRecordPrefix + variable.Definition()->Name();
  const Variant& value = variable.Value();
  AddPersistRecord(records, name,
                   value.IsEmpty()  ? Variant(EmptyMarker())
                   : value.IsNull() ? Variant(NullMarker())
                                    : value);
  std::string attributes(1, '\0');
  attributes.reserve(64 + variable.Unit().size() + variable.ErrorText().size());
  auto add = [&attributes](const char* letters, std::string_view text) {
    attributes.append(letters).append(kDagger).append(text).push_back('\0');
  };
  add("Avai", (online ? variable.ValueValid() : variable.Available()) ? "1" : "0");
  add("TBWr", variable.ToBeWritten() ? "1" : "0");
  add("Unit", variable.Unit());
  add("ErrC", std::to_string(variable.ErrorCode()));
  add("ErrT", variable.ErrorText());
  if (online) add("DATE", DateNumberText(variable.TimeStamp()));
  AddPersistRecord(records, name + kAttributeSuffix, Variant(attributes));
}

void ReadPersistentVariables(Collection& records, const IDDWorkerDBPtr& database, const DDDataSet& definitions,
                             bool online) {
  // The stored entries by name, read in place: saving only reads them.
  std::unordered_map<std::string, DDObjectPtr> stored;
  for (const auto& entry : database->NewEnum())
    if (const auto definition = entry ? entry->ObjectDefinition() : nullptr)
      stored.emplace(Collection::FoldKey(definition->Name()), entry);
  for (const auto& definition : definitions) {
    try {
      const auto found = stored.find(Collection::FoldKey(definition->Name()));
      auto variable = found == stored.end() ? nullptr : found->second->MakeVariable();
      if (!variable) throw ComError(E_FAIL, "FDT12Utils", "The data set holds no such variable.");
      AddVariableRecords(records, *variable, online);
    } catch (const ComError& e) {
      TraceReadError(database, definition->Name(), e.Description());
    }
  }
}

void WriteSynchronizedFlag(Collection& records, const IDataBaseExtensionPtr& database) {
  TryStep([&] { AddPersistRecord(records, kSynchronizedFlagRecord, Variant(database->IsSynchronized() ? "1" : "0")); });
  TryStep([&] { database->SetIsDirty(false); });
}

void RestoreVariable(const Collection& records, DDVariable& variable) {
  const std::string name = kRecordPrefix + variable.Definition()->Name();
  if (auto record = FindRecord(records, name)) {
    const Variant& datum = record->data();
    // A Null, stored as itself or as its marker, is no value, as Empty is.
    variable.SetValue(HoldsNoValue(datum) ? Variant() : datum);
  }
  auto attributes = FindRecord(records, name + kAttributeSuffix);
  if (!attributes) return;
  const std::string text = CStr(attributes->data());
  const std::string_view all(text);
  std::size_t at = 0;
  while (at <= all.size()) {
    std::size_t end = all.find('\0', at);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view piece = all.substr(at, end - at);
    at = end + 1;
    if (piece.size() < kHeadLength || piece.substr(4, kHeadLength - 4) != kDagger) continue;
    const std::string_view head = piece.substr(0, 4);
    const std::string_view rest = piece.substr(kHeadLength);
    if (head == "Avai") variable.SetAvailable(!rest.empty() && rest.front() == '1');
    else if (head == "TBWr") variable.SetToBeWritten(!rest.empty() && rest.front() == '1');
    else if (head == "ErrC") variable.SetErrorCode(CLng(Variant(Val(rest))));
    else if (head == "ErrT") variable.SetErrorText(std::string(rest));
    else if (head == "Unit") variable.SetUnit(std::string(rest));
    else if (head == "DATE") variable.SetTimeStamp(ReadDateNumber(std::string(rest)));
  }
}

std::string StoredValueMisfit(const DDVariable& variable, const Variant& datum) {
  if (HoldsNoValue(datum)) return {};
  return qv::StoredValueMisfit(variable, datum);
}

namespace {

// Runs visit(n, record, variable) for each value record (at position n from 1) of a variable that
// the database holds.
template <class Visit>
void ForEachStoredVariable(const Collection& records, const IDDWorkerDBPtr& database, Visit&& visit) {
  const std::string prefix = kRecordPrefix;
  std::int32_t n = 0;
  for (const Variant& item : records) {
    ++n;
    auto record = item.As<clsFDT12PersistData>();
    if (!record || record->Name().rfind(prefix, 0) != 0) continue;
    const std::string name = record->Name().substr(prefix.size());
    if (name.find(kDagger) != std::string::npos) continue;
    auto entry = TryValue([&] { return database->ReadObject(DDDefinition::Create(name, 0)); }).value_or(nullptr);
    auto variable = entry ? entry->MakeVariable() : nullptr;
    if (variable) visit(n, *record, variable);
  }
}

// The database's entry of the variable a record names, read in place, or null when the database
// holds no variable of that name.
DDObjectPtr StoredVariable(const IDDWorkerDBInternalPtr& database, std::string_view name) {
  const auto entry = database->FindEntry(name);
  return entry && entry->MakeVariable() ? entry : nullptr;
}

// Why a record's name is none the save writes ("" when it is one): the address records and the
// synchronized flag among the offline records, and per variable of the model its value record and
// its attribute record right after it.
std::string RecordNameMisfit(const std::string& name, const std::string& before, bool offline,
                             const IDDWorkerDBInternalPtr& database) {
  if (offline && (name == kAddressRecord || name == kTagRecord || name == kSynchronizedFlagRecord)) return {};
  const std::string_view prefix = kRecordPrefix;
  if (!name.starts_with(prefix)) return "the record name \"" + name + "\" is none a data set holds";
  std::string_view variable = std::string_view(name).substr(prefix.size());
  const bool attributes = variable.ends_with(kAttributeSuffix);
  if (attributes) variable.remove_suffix(std::string_view(kAttributeSuffix).size());
  if (!StoredVariable(database, variable)) {
    return "the record \"" + name + "\" names " + std::string(variable) + ", which is no variable of the device";
  }
  if (attributes && before != std::string(prefix) + std::string(variable)) {
    return "the record \"" + name + "\" holds the attributes of " + std::string(variable) +
           ", but does not follow its value record";
  }
  return {};
}

// Whether a datum is a whole number stored as a number: an integer, or a real without a fraction.
bool IsStoredWholeNumber(const Variant& datum) {
  switch (datum.VarType()) {
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
      return true;
    case VT_R4:
    case VT_R8: {
      const double number = datum.ToDouble();
      return std::isfinite(number) && number == std::floor(number);
    }
    default:
      return false;
  }
}

// The stored variable with its type: the database's entry when it holds one, else computed.
DDVariablePtr TypedVariable(const DDObject& entry, const IDDKernelPtr& kernel) {
  auto variable = entry.MakeVariable();
  const auto type = variable->TypeInfo();
  if (entry.AttributesAvailable() && type && type->TypeCode() != DDTypeCode::Unknown) return variable;
  return kernel->GetVariable(variable->Definition());
}

}  // namespace

void CheckPersistentVariables(const Collection& records, const IDDWorkerDBPtr& database, const std::string& prefix) {
  // The kernel computes a variable's type that the database's entry does not hold yet.
  const auto model = database->ComponentModel();
  const auto kernel = model ? model->DDKernel() : nullptr;
  const auto stored = InternalServicesOf(database);
  if (!kernel || !stored)
    throw ComError(E_FAIL, "FDT12Utils", "The data set's values cannot be checked without a kernel.");
  const bool offline = prefix == "FDTDATA";
  const std::string valuePrefix = kRecordPrefix;
  std::string before;
  std::int32_t n = 0;
  for (const Variant& item : records) {
    const std::string number = std::to_string(++n);
    const auto record = item.As<clsFDT12PersistData>();
    if (!record) continue;
    const std::string& name = record->Name();
    if (const std::string misfit = RecordNameMisfit(name, before, offline, stored); !misfit.empty())
      FDT12PersistBag::RefuseEntry(prefix + "_NAME" + number, misfit + ".");
    before = name;
    if (!name.starts_with(valuePrefix) || name.ends_with(kAttributeSuffix) || name == kSynchronizedFlagRecord) continue;
    const auto entry = StoredVariable(stored, std::string_view(name).substr(valuePrefix.size()));
    const auto variable = TypedVariable(*entry, kernel);
    const std::string misfit = FDT12Utils::StoredValueMisfit(*variable, record->data());
    if (!misfit.empty()) FDT12PersistBag::RefuseEntry(prefix + "_DATA" + number, misfit + ".");
  }
}

void CheckAddressRecords(const Collection& records, const IDDKernelPtr& kernel) {
  std::int32_t n = 0;
  for (const Variant& item : records) {
    ++n;
    const auto record = item.As<clsFDT12PersistData>();
    const bool isTag = record && record->Name() == kTagRecord;
    if (!record || (!isTag && record->Name() != kAddressRecord)) continue;
    // A model without the variable (the wrapper then keeps the address as given) checks nothing.
    const auto variable = TryValue([&] {
                            return kernel->GetVariable(DDDefinition::Create(isTag ? "tag" : "polling_address", 0));
                          }).value_or(nullptr);
    if (!variable) continue;
    std::string misfit = FDT12Utils::StoredValueMisfit(*variable, record->data());
    // A whole number outside the variable's range is named by that range, also beyond its size.
    if ((misfit.empty() || IsStoredWholeNumber(record->data())) && !HoldsNoValue(record->data()) &&
        !variable->CheckValue(record->data(), true)) {
      misfit = "the value of " + variable->Definition()->Name() + " is " + CStr(record->data()) +
               ", outside the variable's range";
      const auto& type = *variable->TypeInfo();
      if (type.LastRangeIndex() == 0 && !type.MaxValue(0).IsNull()) {
        misfit += " (" + (type.MinValue(0).IsNull() ? std::string("0") : CStr(type.MinValue(0))) + " to " +
                  CStr(type.MaxValue(0)) + ")";
      }
    }
    if (!misfit.empty()) {
      FDT12PersistBag::RefuseEntry("FDTDATA_DATA" + std::to_string(n),
                                   "the record " + record->Name() + " is the device's address: " + misfit + ".");
    }
  }
}

std::optional<std::string> TagText(const Variant& datum) {
  if (!datum.IsString() || HoldsNoValue(datum)) return std::nullopt;
  std::string text = UpperCase(datum.AsString());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void CheckTagRecords(const Collection& records) {
  const std::string variableRecord = std::string(kRecordPrefix) + "tag";
  std::optional<std::string> first;
  std::string firstName;
  std::int32_t n = 0;
  for (const Variant& item : records) {
    ++n;
    const auto record = item.As<clsFDT12PersistData>();
    if (!record || (record->Name() != kTagRecord && record->Name() != variableRecord)) continue;
    const auto tag = TagText(record->data());
    if (!tag) continue;
    if (!first) {
      first = tag;
      firstName = record->Name();
    } else if (*first != *tag) {
      FDT12PersistBag::RefuseEntry("FDTDATA_DATA" + std::to_string(n), "the record " + record->Name() +
                                                                           " holds the tag \"" + *tag + "\", but " +
                                                                           firstName + " holds \"" + *first + "\".");
    }
  }
}

void CheckDataSetRecords(const Collection& offline, const Collection& online, const IDDComponentsPtr& model) {
  CheckPersistentVariables(offline, model->DDWorkerDB(), "FDTDATA");
  CheckPersistentVariables(online, model->DDWorkerDB(), "FDTONLINEDATA");
  CheckAddressRecords(offline, model->DDKernel());
  CheckTagRecords(offline);
}

namespace {

// A packed-ASCII text in upper case, as the device holds it (the checks took its lower-case
// letters as upper case already).
void TakePackedTextInUpperCase(DDVariable& variable, const IDDKernelPtr& kernel) {
  if (!variable.Value().IsString() || HoldsNoValue(variable.Value())) return;
  auto type = variable.TypeInfo();
  if ((!type || type->TypeCode() == DDTypeCode::Unknown) && kernel) {
    const auto typed = TryValue([&] { return kernel->GetVariable(variable.Definition()); }).value_or(nullptr);
    type = typed ? typed->TypeInfo() : nullptr;
  }
  if (!type || type->TypeCode() != DDTypeCode::PackedAscii) return;
  const std::string text = UpperCase(variable.Value().AsString());
  if (text != variable.Value().AsString()) variable.SetValue(Variant(text));
}

}  // namespace

void ReadAllPersistentVariables(const Collection& records, const IDDWorkerDBPtr& database) {
  const auto model = TryValue([&] { return database->ComponentModel(); }).value_or(nullptr);
  const auto kernel = model ? TryValue([&] { return model->DDKernel(); }).value_or(nullptr) : nullptr;
  ForEachStoredVariable(
      records, database, [&](std::int32_t, const clsFDT12PersistData& record, const DDVariablePtr& variable) {
        try {
          RestoreVariable(records, *variable);
          TakePackedTextInUpperCase(*variable, kernel);
        } catch (const ComError& e) {
          TraceReadError(database, record.Name().substr(std::string_view(kRecordPrefix).size()), e.Description());
        }
        auto restored = variable->MakeObject();
        database->WriteObject(restored);
        TryStep([&] {
          auto model = database->ComponentModel();
          if (auto gui = model ? model->DDGUI() : nullptr) gui->ShowObject(restored);
        });
      });
}

std::string OnlineStateName(std::int32_t state) {
  switch (state) {
    case DTMOnlineStateNoConnection:
      return "DTMOnlineStateNoConnection";
    case DTMOnlineStateNotConnected:
      return "DTMOnlineStateNotConnected";
    case DTMOnlineStateNoDevice:
      return "DTMOnlineStateNoDevice";
    case DTMOnlineStateWrongDevice:
      return "DTMOnlineStateWrongDevice";
    case DTMOnlineStatePrepareDisonnect:
      return "DTMOnlineStatePrepareDisonnect";
    case DTMOnlineStateDisconnecting:
      return "DTMOnlineStateDisconnecting";
    case DTMOnlineStateConnecting:
      return "DTMOnlineStateConnecting";
    case DTMOnlineStateCheckConnection:
      return "DTMOnlineStateCheckConnection";
    case DTMOnlineStateConnected:
      return "DTMOnlineStateConnected";
    default:
      return "";
  }
}

}  // namespace qv::FDT12Utils
