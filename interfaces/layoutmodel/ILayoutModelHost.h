#pragma once
// What the layout model shows its host while it reads: progress messages, delivered synchronously
// inside the reading, and the modal message box, whose call returns when the user closed it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv::layout {

class ILayoutProgress : public virtual Object {
public:
  // One QX_MESSAGES progress message (PBM_QX_SETRANGE, PBM_QX_SETSTEP, PBM_QX_STEPIT).
  virtual void SendProgress(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam) = 0;
};

class ILayoutMessageBox : public virtual Object {
public:
  // A modal box with an OK button and no owner window.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};

}  // namespace qv::layout
