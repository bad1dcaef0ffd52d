#pragma once
// DatabaseServices: the library-internal services of a component model's database, as a part of
// the model (kernel, builtins, communication wrapper) keeps them: queried once per database, when
// the part first needs them after its model got the database, and again only when the model holds
// another one. It holds neither the database nor its services alive.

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
  std::weak_ptr<IDDWorkerDBInternal> services_;
};

}  // namespace qv
