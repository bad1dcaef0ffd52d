#pragma once
// IStaticDisplayCtrl: what the static display control offers beyond IBaseDisplayCtrl, as the header
// reaches its fields: the state icon's position, the header's value window, header mode and the
// status variable.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

class IStaticDisplayCtrl : public virtual Object {
public:
  // position: an enStatePosition.
  virtual HRESULT SetStatePosition(std::int32_t position) = 0;
  virtual HRESULT ModifyStyleStatic(std::uint32_t add, std::uint32_t remove, std::uint32_t flags) = 0;
  // header: the header as IBaseDisplayDlg, which then stands for the display dialog.
  virtual HRESULT SetInHeader(std::int32_t inHeader, const ObjectPtr& header) = 0;
  virtual HRESULT SetStatusVarRef(const std::string& statusVarRef) = 0;
};

}  // namespace qv::display
