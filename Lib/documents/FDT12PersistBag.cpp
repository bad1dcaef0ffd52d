#include "Lib/documents/FDT12PersistBag.h"

#include <optional>
#include <string_view>
#include <vector>

#include "Lib/common/API32Helpers.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/documents/clsFDT12PersistData.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv::FDT12PersistBag {

namespace {

// "Cannot read persistent data." followed by the damage found.
[[noreturn]] void CannotRead(const std::string& damage) {
  throw ComError(FRAME_E_TEXT, FrameErrorSource, GetResourceString(25000) + " " + damage);
}

// Runs a step of reading the entry; its error becomes the damage of that entry.
template <class Step>
auto ReadEntry(const std::string& entry, Step&& step) -> decltype(step()) {
  try {
    return step();
  } catch (const ComError& e) {
    if (e.Number() == FRAME_E_TEXT) throw;
    CannotRead("The entry \"" + entry + "\" is damaged: " + e.Description());
  }
}

void WriteRecords(PropertyBag& bag, const std::string& prefix, const Collection& records) {
  bag.Write(prefix + "_COUNT", Variant(records.Count()));
  std::int32_t n = 0;
  for (const Variant& item : records) {
    const auto record = item.As<clsFDT12PersistData>();
    const std::string number = std::to_string(++n);
    bag.Write(prefix + "_NAME" + number, Variant(record->Name()));
    bag.Write(prefix + "_TYPE" + number, Variant(static_cast<std::int32_t>(record->data().VarType())));
    bag.Write(prefix + "_DATA" + number, record->data());
  }
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The highest record number n of an entry prefix_NAME n, _TYPE n or _DATA n in the bag, 0 without one.
std::int64_t HighestRecordNumber(const PropertyBag& bag, const std::string& prefix, std::string& entryFound) {
  std::int64_t highest = 0;
  for (const auto& [name, value] : bag.Entries()) {
    for (const char* key : {"_NAME", "_TYPE", "_DATA"}) {
      const std::string head = prefix + key;
      if (name.size() <= head.size() || !name.starts_with(head)) continue;
      const std::string_view digits = std::string_view(name).substr(head.size());
      if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
      const std::int64_t n = std::stoll(std::string(digits));
      if (n > highest) {
        highest = n;
        entryFound = name;
      }
    }
  }
  return highest;
}

// The record count, which must match the records stored: a missing count reads as 0.
std::int16_t RecordCount(const PropertyBag& bag, const std::string& prefix) {
  const std::string countEntry = prefix + "_COUNT";
  const bool counted = bag.Contains(countEntry);
  const std::int16_t count =
      ReadEntry(countEntry, [&] { return CInt(bag.Read(countEntry, Variant(std::int16_t{0}))); });
  if (count < 0)
    CannotRead("The entry \"" + countEntry + "\" holds a negative record count (" + std::to_string(count) + ").");
  std::string entryFound;
  if (HighestRecordNumber(bag, prefix, entryFound) > count) {
    CannotRead("The entry \"" + countEntry + "\" " +
               (counted ? "counts " + std::to_string(count) + " record(s)" : std::string("is missing")) +
               ", but the data set holds more (\"" + entryFound + "\").");
  }
  return count;
}

// A variant type code of a value the layout stores.
bool IsStoredTypeCode(std::int16_t type) {
  switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UI1:
    case VT_I8:
    case VT_ARRAY | VT_VARIANT:
    case VT_ARRAY | VT_UI1:
      return true;
    default:
      return false;
  }
}

bool SameRecordName(const std::string& name, const std::string& other) {
  return Collection::FoldKey(name) == Collection::FoldKey(other);
}

// Whether a record stands where the save puts it, its name in any letter case: the address
// record first and the tag record second, a variable's value record right before its attribute
// record, the attribute record right after it; any other record anywhere.
bool StandsInItsPlace(const std::vector<std::string>& names, std::size_t at) {
  const std::string name = Collection::FoldKey(names[at]);
  if (SameRecordName(name, FDT12Utils::kAddressRecord)) return at == 0;
  if (SameRecordName(name, FDT12Utils::kTagRecord)) return at == 1;
  const std::string prefix = Collection::FoldKey(FDT12Utils::kRecordPrefix);
  const std::string suffix = Collection::FoldKey(FDT12Utils::kAttributeSuffix);
  if (!name.starts_with(prefix) || SameRecordName(name, FDT12Utils::kSynchronizedFlagRecord)) return true;
  if (name.ends_with(suffix))
    return at > 0 && SameRecordName(names[at - 1], name.substr(0, name.size() - suffix.size()));
  return at + 1 < names.size() && SameRecordName(names[at + 1], name + suffix);
}

// The record at `at` repeats the name of one before it: refused at the record that was changed,
// the earlier one when it is out of its place and the later stands in its own, else the later one.
[[noreturn]] void RefuseRecordStoredTwice(const std::vector<std::string>& names, std::size_t at,
                                          const std::string& prefix) {
  std::size_t earlier = 0;
  while (!SameRecordName(names[earlier], names[at])) ++earlier;
  const std::size_t changed = !StandsInItsPlace(names, earlier) && StandsInItsPlace(names, at) ? earlier : at;
  RefuseEntry(prefix + "_NAME" + std::to_string(changed + 1), "the record \"" + names[changed] + "\" is stored twice.");
}

void ReadRecords(const PropertyBag& bag, const std::string& prefix, bool trimNames, Collection& records) {
  const std::string countEntry = prefix + "_COUNT";
  const std::int16_t count = RecordCount(bag, prefix);
  // The first record whose name the records held already, once met.
  std::optional<std::size_t> storedTwice;
  const std::string namePrefix = prefix + "_NAME";
  const std::string typePrefix = prefix + "_TYPE";
  const std::string dataPrefix = prefix + "_DATA";
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    const std::string nameEntry = namePrefix + number;
    std::string name = ReadEntry(nameEntry, [&] { return CStr(bag.Read(nameEntry, Variant(""))); });
    if (trimNames) name = Trimmed(name);
    if (name.empty()) {
      CannotRead("The entry \"" + nameEntry + "\" holds no record name (" + countEntry + " is " +
                 std::to_string(count) + ").");
    }
    const std::string typeEntry = typePrefix + number;
    const std::string dataEntry = dataPrefix + number;
    const Variant datum = ReadEntry(dataEntry, [&] { return bag.Read(dataEntry); });
    // The type entry names the kind of the data stored, as the save writes it.
    if (!bag.Contains(typeEntry)) CannotRead("The entry \"" + typeEntry + "\" is missing.");
    const std::int16_t type = ReadEntry(typeEntry, [&] { return CInt(bag.Read(typeEntry)); });
    if (!IsStoredTypeCode(type)) {
      CannotRead("The entry \"" + typeEntry + "\" is damaged: " + std::to_string(type) +
                 " is not a type of the data stored in \"" + dataEntry + "\".");
    }
    if (type != datum.VarType()) {
      CannotRead("The entry \"" + typeEntry + "\" is damaged: " + std::to_string(type) +
                 " is not the type of the data stored in \"" + dataEntry + "\" (" + std::to_string(datum.VarType()) +
                 ").");
    }
    if (storedTwice) continue;
    // The records refuse a name they hold already (in any case of its letters): the refusal names
    // the record that was changed, once every entry was read.
    ReadEntry(nameEntry, [&] {
      try {
        FDT12Utils::AddPersistRecord(records, name, datum);
      } catch (const ComError& e) {
        if (e.Number() != VbError(VbErrorCode::KeyAlreadyAssociated)) throw;
        storedTwice = static_cast<std::size_t>(n - 1);
      }
    });
  }
  if (!storedTwice) return;
  // Every name was read and is readable: they are read again for the refusal alone.
  std::vector<std::string> names;
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::string name = CStr(bag.Read(namePrefix + std::to_string(n), Variant("")));
    names.push_back(trimNames ? Trimmed(name) : name);
  }
  RefuseRecordStoredTwice(names, *storedTwice, prefix);
}

void ReadOldRecords(const PropertyBag& bag, const std::string& prefix, Collection& records) {
  for (std::int32_t n = 1;; ++n) {
    auto record = std::make_shared<clsFDT12PersistData>();
    if (!TryStep([&] { bag.ReadObject(prefix + std::to_string(n), *record); })) break;
    TryStep([&] { FDT12Utils::AddPersistRecord(records, record->Name(), record->data()); });
  }
}

}  // namespace

void Write(PropertyBag& bag, const FDT12DataSet& dataSet) {
  bag.Write(LibraryItem::DataSetState, Variant(dataSet.dataSetState));
  bag.Write("DDCLASS", Variant(dataSet.ddClass));
  bag.Write(kVersionKey, Variant(std::int16_t{1}));
  WriteRecords(bag, "FDTDATA", *dataSet.offlineRecords);
  WriteRecords(bag, "FDTONLINEDATA", *dataSet.onlineRecords);
  if (dataSet.sdkManagerState) bag.Write("SDKManagerPersistent", *dataSet.sdkManagerState);
}

FDT12DataSet Read(const PropertyBag& bag) {
  FDT12DataSet dataSet;
  const std::int16_t version =
      TryValue([&] { return CInt(bag.Read(kVersionKey, Variant(std::int16_t{0}))); }).value_or(std::int16_t{0});
  if (version <= 0) {
    // The earlier layout reads none of the current one's records: a data set holding them would
    // open without its values, and the next save would write over them.
    for (const auto& [name, value] : bag.Entries()) {
      if (name.starts_with("FDTDATA_") || name.starts_with("FDTONLINEDATA_")) {
        CannotRead("The entry \"" + std::string(kVersionKey) + "\" " +
                   (bag.Contains(kVersionKey) ? "gives the layout version " + std::to_string(version)
                                              : std::string("is missing")) +
                   ", but the data set holds records of layout version 1 (\"" + name + "\").");
      }
    }
    ReadOldRecords(bag, "FDTDATA", *dataSet.offlineRecords);
    ReadOldRecords(bag, "FDTONLINEDATA", *dataSet.onlineRecords);
  } else if (version == 1) {
    ReadRecords(bag, "FDTDATA", true, *dataSet.offlineRecords);
    ReadRecords(bag, "FDTONLINEDATA", false, *dataSet.onlineRecords);
  } else {
    throw ComError(FRAME_E_OWN_TEXT, FrameErrorSource,
                   GetResourceString(25001) + "The entry \"" + kVersionKey + "\" gives the layout version " +
                       std::to_string(version) + ", which this program does not read.");
  }
  dataSet.ddClass = TryValue([&] { return CStr(bag.Read("DDCLASS", Variant(""))); }).value_or(std::string());
  if (bag.Contains("SDKManagerPersistent")) dataSet.sdkManagerState = bag.Read("SDKManagerPersistent");
  dataSet.dataSetState = TryValue([&] { return CLng(bag.Read(LibraryItem::DataSetState, Variant(1))); }).value_or(1);
  return dataSet;
}

void RefuseEntry(const std::string& entry, const std::string& why) {
  CannotRead("The entry \"" + entry + "\" is damaged: " + why);
}

std::string DamageOf(const ComError& error) {
  if (error.Number() != FRAME_E_TEXT && error.Number() != FRAME_E_OWN_TEXT) return {};
  // The text of 25001 ends with its blank already.
  const std::string text = error.Number() == FRAME_E_TEXT ? GetResourceString(25000) + " " : GetResourceString(25001);
  const std::string& description = error.Description();
  return description.starts_with(text) ? description.substr(text.size()) : std::string();
}

}  // namespace qv::FDT12PersistBag
