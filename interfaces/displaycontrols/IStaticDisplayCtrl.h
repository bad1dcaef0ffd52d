#pragma once
// IStaticDisplayCtrl: what the read-only display control ("ZUVL__000Gui.StaticDisplayCtrl") offers
// besides IBaseDisplayCtrl: its value in a plain text, its place in the header, the variable whose
// value gives its state, and where its state icon stands.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

class IStaticDisplayCtrl : public virtual Object {
public:
  // Stored only (enStatePosition).
  virtual HRESULT SetStatePosition(std::int32_t position) = 0;
  // add 0x200 shows the value as plain text instead of the framed field; any other add does nothing.
  virtual HRESULT ModifyStyleStatic(std::uint32_t add, std::uint32_t remove, std::uint32_t flags) = 0;
  // Header mode, with the header (its IBaseDisplayDlg) as the display dialog.
  virtual HRESULT SetInHeader(std::int32_t inHeader, const ObjectPtr& header) = 0;
  // The variable whose value gives a device-status display its state; empty for none.
  virtual HRESULT SetStatusVarRef(const std::string& statusVarRef) = 0;
};

}  // namespace qv::display
