#pragma once
// clsDTMFunction: one DTM function, as the function table knows an SDK user-interface function and
// as the business object records a running function window.

#include <cstdint>
#include <string>

namespace qv {

struct clsDTMFunction {
  std::int32_t FunctionID = 0;
  std::string ID;         // the SDK module's identifier
  std::string FuncLabel;  // all languages
  bool Printable = false;
  bool RequiresOnline = false;
  bool Resizable = true;
  bool Modal = false;
  std::string InvokeID;
};

}  // namespace qv
