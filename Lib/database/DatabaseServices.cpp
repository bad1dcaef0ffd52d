#include "Lib/database/DatabaseServices.h"

#include "interfaces/dd/IDDWorkerDB.h"

namespace qv {

IDDWorkerDBInternalPtr DatabaseServices::Of(const IDDWorkerDBPtr& Database) {
  if (!Database) return nullptr;
  // The database kept is the one given when both share an owner; a weak reference keeps its owner
  // from being reused, so a later database is never taken for it.
  const bool kept = !database_.owner_before(Database) && !Database.owner_before(database_);
  if (!kept) {
    services_ = InternalServicesOf(Database).get();
    database_ = Database;
  }
  return services_ ? IDDWorkerDBInternalPtr(Database, services_) : nullptr;
}

}  // namespace qv
