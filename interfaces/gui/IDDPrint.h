#pragma once
// IDDPrint: printing of a function's view through the frame.

#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class IDDPrint : public virtual Object {
public:
  ~IDDPrint() override;

  // Prints a menu entry's view in a format such as "BMP,640,480" (PrintResult out: the file).
  virtual bool DoPrint(const std::string& FunctionId, const std::string& PrintType, Variant& PrintResult) = 0;
};

}  // namespace qv
