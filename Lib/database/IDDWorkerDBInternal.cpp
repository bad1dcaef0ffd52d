/*
 * Finds a database's internal services by a dynamic cast that shares ownership; null or another
 * type gives nullptr.
 */
#include "Lib/database/IDDWorkerDBInternal.h"

#include "interfaces/dd/IDDWorkerDB.h"

namespace qv {

IDDWorkerDBInternal::~IDDWorkerDBInternal() = default;

IDDWorkerDBInternalPtr InternalServicesOf(const IDDWorkerDBPtr& Database) {
  return std::dynamic_pointer_cast<IDDWorkerDBInternal>(Database);
}

}  // namespace qv
