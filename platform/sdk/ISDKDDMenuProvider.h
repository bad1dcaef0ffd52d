#pragma once
// The SDK manager's DD menu objects: one per display of the GUI layout, its rows the display's
// parameters, bound to the online or the offline model. The display dialog observes the object
// itself (attribute code 12) and hands it to every write of its controls.

#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"
#include "platform/sdk/ISDKDDProcessing.h"

namespace qv {

class ISDKDDMenuProvider : public virtual Object {
public:
  // The layout model is the display controls' (IGuiXmlModel); E_INVALIDARG without one or for a
  // display it does not know.
  virtual HRESULT GetDDMenu(const ObjectPtr& layoutModel, const std::string& moduleId, const std::string& menuId,
                            const std::string& displayId, bool online, std::shared_ptr<ISDKDDMenu>& menu) = 0;
};

}  // namespace qv
