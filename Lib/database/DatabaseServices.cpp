#include "Lib/database/DatabaseServices.h"

#include "interfaces/dd/IDDWorkerDB.h"

namespace qv {

IDDWorkerDBInternalPtr DatabaseServices::Of(const IDDWorkerDBPtr& Database) {
  if (!Database) return nullptr;
  if (database_.lock() == Database) return services_.lock();
  auto services = InternalServicesOf(Database);
  database_ = Database;
  services_ = services;
  return services;
}

}  // namespace qv
