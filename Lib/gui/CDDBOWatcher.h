#pragma once
// CDDBOWatcher: lets a DD method start a DTM function. Registered with a GUI manager, it watches
// the standard variable __KVX__INVOKEFUNCTIONID; when it changes to a function identifier other
// than 0 and the last one invoked, the business object is asked to invoke that function under a
// new invoke identifier ("INTERNAL" and a GUID). Every other notification is ignored.

#include <cstdint>
#include <string>

#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class CDDBOWatcher : public NullDDDTMGUI {
public:
  // ModelKind: 0 offline, 1 online (kept, not used).
  void Initialize(const IDtmInternalFunctionsPtr& BusinessObject, const IDDComponentsPtr& ComponentModel,
                  std::int32_t ModelKind);
  void Terminate();
  std::int32_t LastFunctionId() const noexcept { return lastFunctionId_; }
  std::int32_t ModelKind() const noexcept { return modelKind_; }

  void ShowObject(const DDObjectPtr& Obj) override;

private:
  IDDComponentsPtr componentModel_;
  IDtmInternalFunctionsPtr businessObject_;
  std::int32_t lastFunctionId_ = 0;
  std::int32_t modelKind_ = 0;
};

}  // namespace qv
