#pragma once
// The online component model of the frame host, assembled as the business object will assemble
// it: a "DtmCoreLib.CDDComponents" container whose kernel, kernel facade, kernel information,
// database and communication wrapper are created by ProgID and wired to it, with the host's
// console GUI in place of the library's GUI manager. The device data model is loaded into the
// database and the wrapper is initialised (in emulation until a channel connects). The
// destructor detaches the parts (PrepareTermination).

#include <memory>
#include <string>

#include "interfaces/InterfacesFwd.h"

namespace qv {

class CDDComponents;
class IDDDTMGUI;
class IFDTCommWrapper;

class OnlineComponentModel {
public:
  static constexpr const char* kDataModelClass = "TxDevDesc.DDDataModel";

  // Raises the ComError of the first part that cannot be created or initialised.
  explicit OnlineComponentModel(std::shared_ptr<IDDDTMGUI> gui, const std::string& dataModelClass = kDataModelClass);
  ~OnlineComponentModel();
  OnlineComponentModel(const OnlineComponentModel&) = delete;
  OnlineComponentModel& operator=(const OnlineComponentModel&) = delete;

  IDDComponentsPtr Components() const;
  const std::shared_ptr<CDDComponents>& Container() const { return container_; }
  // The kernel facade callers use.
  IDDKernelPtr Kernel() const;
  IDDCommWrapperPtr CommWrapper() const;
  std::shared_ptr<IFDTCommWrapper> FdtCommWrapper() const;

private:
  std::shared_ptr<CDDComponents> container_;
};

}  // namespace qv
