#pragma once
// IDtmDialog: a dialog with the user that the frame shows on the DTM's behalf.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmDialog : public virtual Object {
public:
  // Shows the user-dialog document; the answer document (button pressed, value entered).
  virtual std::string UserDialog(const std::string& systemTag, const std::string& xmlDocument) = 0;
};

}  // namespace qv
