#pragma once
// DatabaseServices: the library-internal services of a component model's database, as a part of
// the model (kernel, builtins, communication wrapper) keeps them: queried once per database, when
// the part first needs them after its model got the database, and again only when the model holds
// another one. It holds neither the database nor its services alive: the services are the
// database object itself under another interface, handed out as a share of the database the
// caller holds, so that a call for the same database neither looks them up nor locks anything.

#include <memory>

#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class DatabaseServices {
public:
  // The services of Database; nullptr when there is none or it offers none.
  IDDWorkerDBInternalPtr Of(const IDDWorkerDBPtr& Database);

private:
  std::weak_ptr<IDDWorkerDB> database_;
  IDDWorkerDBInternal* services_ = nullptr;  // of database_; lives while a holder of it does
};

}  // namespace qv
