#pragma once
// IComponentModelFactory: builds the DTM's component models. An online model is a component
// container with kernel, kernel facade, kernel information, parameter database, GUI manager and
// communication wrapper created by their ProgIDs, the device data model loaded and the settings of its DD class applied; an offline model holds a
// parameter database only.

#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IComponentModelFactory : public virtual Object {
public:
  ~IComponentModelFactory() override;

  // Raises the ComError of the first part that cannot be created or initialised.
  // Its GUI manager (DDGUI) is the library's, created by ProgID and attached to the model; windows
  // and consoles register with it.
  virtual IDDComponentsPtr CreateOnlineModel(const std::string& DataModelClass) = 0;
  // A model whose only part is a new parameter database; its other operations raise E_NOTIMPL.
  virtual IDDComponentsPtr CreateOfflineModel() = 0;
  // Detaches the parts of a model this factory built, breaking its reference cycles; raises nothing.
  virtual void ReleaseModel(const IDDComponentsPtr& Model) noexcept = 0;
};

}  // namespace qv
