#pragma once
// FDT12Utils: the variables of a data set as persistence records and back.
//
// A record collection is a Collection of clsFDT12PersistData objects keyed by their names (case
// ignored). Per variable there is a value record "KVX†name" (the value; Empty and Null as the
// markers "\0Empty" and "\0Null") and right after it an attribute record "KVX†name†Attrs†": a
// text of entries "Avai†", "TBWr†", "Unit†", "ErrC†", "ErrT†" and, for online records, "DATE†",
// each followed by its value and a U+0000. The time stamp is written with "." as the decimal
// point, whatever the locale, and read with "." or ",", so a data set moves between locales
// unchanged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

class Collection;
class DDDataSet;
class clsFDT12PersistData;

namespace FDT12Utils {

inline constexpr const char* kRecordPrefix = "KVX\xE2\x80\xA0";  // "KVX†"
inline constexpr const char* kAttributeSuffix =
    "\xE2\x80\xA0"
    "Attrs\xE2\x80\xA0";  // "†Attrs†"
inline constexpr const char* kSynchronizedFlagRecord =
    "KVX\xE2\x80\xA0"
    "DB\xE2\x80\xA0SynchronizedFlag";

// The markers that stand for an Empty and a Null value.
std::string EmptyMarker();
std::string NullMarker();
// Whether a stored datum is no value: Empty, a Null, or either marker.
bool HoldsNoValue(const Variant& datum);

void AddPersistRecord(Collection& records, const std::string& key, const Variant& datum);
void AddVariableRecords(Collection& records, const DDVariable& variable, bool online);
// Reads each listed variable from the database and adds its records; a failure is traced
// ("Error reading persistent variable:") and the next variable follows.
void ReadPersistentVariables(Collection& records, const IDDWorkerDBPtr& database, const DDDataSet& definitions,
                             bool online);
void WriteSynchronizedFlag(Collection& records, const IDataBaseExtensionPtr& database);
void RestoreVariable(const Collection& records, DDVariable& variable);
// The address records of the offline records.
inline constexpr const char* kAddressRecord = "POLLADDRESS";
inline constexpr const char* kTagRecord = "TAGNAME";

// Why the stored value cannot be the variable's honestly (qv::StoredValueMisfit: its kind, size
// and characters), or "" when it can; the Empty and Null markers fit every variable. The
// variable's attributes must be computed.
std::string StoredValueMisfit(const DDVariable& variable, const Variant& datum);
// Refuses, naming the bag's entry and why as a damaged data set (FDT12PersistBag): a record
// whose name is none the save writes (prefix "_NAME" n: not an address record or the
// synchronized flag among the offline records, or "KVX†" and a variable the database does not
// hold, or an attribute record not right after its value record), and a value its variable
// cannot hold (prefix "_DATA" n; the type the database's entry holds, else computed by its kernel).
void CheckPersistentVariables(const Collection& records, const IDDWorkerDBPtr& database, const std::string& prefix);
// Refuses an address record that the device cannot take: a tag that "tag" cannot hold, a polling
// address that "polling_address" cannot hold or that is outside its range.
void CheckAddressRecords(const Collection& records, const IDDKernelPtr& kernel);
// Refuses the two records of the tag (TAGNAME, the address the device is reached by, and the tag
// variable's value record) when they hold different tags; padding blanks and the case of letters
// do not count, as packed ASCII holds neither.
void CheckTagRecords(const Collection& records);
// A stored tag as the device holds it: packed ASCII in upper case, without its padding blanks;
// nothing for a datum that is no text or no value (Empty, a Null, a marker).
std::optional<std::string> TagText(const Variant& datum);
// The four checks above on a data set's offline and online records, against the model's database
// and kernel.
void CheckDataSetRecords(const Collection& offline, const Collection& online, const IDDComponentsPtr& model);
// Restores every variable with a value record that the database holds, writes it back and
// announces it to the GUI manager.
void ReadAllPersistentVariables(const Collection& records, const IDDWorkerDBPtr& database);
std::string OnlineStateName(std::int32_t state);

// The record under the key, or null.
std::shared_ptr<clsFDT12PersistData> FindRecord(const Collection& records, const std::string& key);

}  // namespace FDT12Utils
}  // namespace qv
