#pragma once
// The layout in which a DTM instance's data set is stored in the frame's property bag:
// "__KVX__DATASETSTATE", "DDCLASS", the layout version (1), then the offline records as
// "FDTDATA_COUNT" and "FDTDATA_NAME"/"_TYPE"/"_DATA" n, the online records likewise under
// "FDTONLINEDATA_...", and "SDKManagerPersistent" when an SDK manager saved a state. Bags of the
// old layout (records as persisted objects "FDTDATA" n, no version) are read, never written.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"

namespace qv {

class ComError;
class PropertyBag;

struct FDT12DataSet {
  std::int32_t dataSetState = 1;
  std::string ddClass;
  std::shared_ptr<Collection> offlineRecords = std::make_shared<Collection>();
  std::shared_ptr<Collection> onlineRecords = std::make_shared<Collection>();
  std::optional<Variant> sdkManagerState;
};

namespace FDT12PersistBag {

inline constexpr const char* kVersionKey = "PROPBAG_E7D0895C-2324-4B8A-B39D-978E13F7C62E_VERSION";

void Write(PropertyBag& bag, const FDT12DataSet& dataSet);
// Reads a data set. A later layout version fails with 0x80041006 ("Unknown persistent data
// stream version. " and the version entry with the version it gives), a damaged version-1 layout with 0x80041005
// ("Cannot read persistent data." and the damage: the entry and what is wrong with it); the old layout ignores reading
// errors.
FDT12DataSet Read(const PropertyBag& bag);
// Refuses the data set as Read refuses a damaged one, naming the entry and why.
[[noreturn]] void RefuseEntry(const std::string& entry, const std::string& why);
// The damage that an error of Read names after its text, or "".
std::string DamageOf(const ComError& error);

}  // namespace FDT12PersistBag
}  // namespace qv
