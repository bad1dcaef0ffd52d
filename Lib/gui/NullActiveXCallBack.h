#pragma once
// The library's own class of the function-window callbacks: it does nothing and refuses every
// function. The business object gives the real answers.

#include "interfaces/dtm/IActiveXCallBack.h"

namespace qv {

class NullActiveXCallBack : public IActiveXCallBack {
public:
  bool ActiveXControlInit(std::int32_t) override { return false; }
  bool ActiveXControlRelease(std::int32_t) override { return false; }
  void ActiveXControlOpened(const std::string&) override {}
  void ActiveXControlClosed(const std::string&) override {}
  bool AXInitialize(std::int32_t, const std::string&) override { return false; }
  bool AXRelease(std::int32_t, const std::string&) override { return false; }
};

}  // namespace qv
