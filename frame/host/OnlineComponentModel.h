#pragma once
// The frame host's online component model: built by the DTM library's component-model factory
// (created by ProgID), with the library's GUI manager, and released (its parts detached) when this
// object goes. The host's user may change the device's configuration.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/InterfacesFwd.h"

namespace qv {

class IFDTCommWrapper;

class OnlineComponentModel {
public:
  static constexpr const char* kDataModelClass = "TxDevDesc.DDDataModel";
  static constexpr const char* kFactoryClass = "DtmCoreLib.CComponentModelFactory";
  // The user level the host gives the DTM (__KVX__FDTUserLevel: 3 Planning Engineer).
  static constexpr std::int16_t kPlanningEngineer = 3;

  // Raises the ComError of the first part that cannot be created or initialised.
  explicit OnlineComponentModel(const std::string& dataModelClass = kDataModelClass);
  ~OnlineComponentModel();
  OnlineComponentModel(const OnlineComponentModel&) = delete;
  OnlineComponentModel& operator=(const OnlineComponentModel&) = delete;

  IDDComponentsPtr Components() const { return components_; }
  // The kernel facade callers use.
  IDDKernelPtr Kernel() const;
  IDDCommWrapperPtr CommWrapper() const;
  std::shared_ptr<IFDTCommWrapper> FdtCommWrapper() const;
  // The model's GUI manager, with which windows and consoles register.
  IDDDTMGUIManagerPtr GuiManager() const;

private:
  IComponentModelFactoryPtr factory_;
  IDDComponentsPtr components_;
};

}  // namespace qv
