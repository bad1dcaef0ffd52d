#pragma once
// FakeAuditTrail: an audit-trail manager for kernel tests that records every call in Calls
// ("start:<id>", "event:<document>", "end:<id>", "device:<path>|<new>|<old>", ...).

#include <string>
#include <vector>

#include "Lib/kernel/IAuditTrailManager.h"
#include "platform/automation/Variant.h"

namespace qv::testing {

class FakeAuditTrail : public IAuditTrailManager {
public:
  std::int32_t Mode = 1;
  bool StartResult = true;
  std::vector<std::string> Calls;
  int OpenTransactions = 0;

  std::int32_t AuditTrailMode() override { return Mode; }
  bool OnStartTransaction(const std::string& InvokeID) override {
    Calls.push_back("start:" + InvokeID);
    if (StartResult) ++OpenTransactions;
    return StartResult;
  }
  void OnAuditTrailEvent(const std::string& Document) override { Calls.push_back("event:" + Document); }
  bool OnEndTransaction(const std::string& InvokeID) override {
    Calls.push_back("end:" + InvokeID);
    if (OpenTransactions > 0) --OpenTransactions;
    return true;
  }
  std::string GetAuditTrailDeviceVariableEventDocument(const DDVariablePtr&, const std::string& LabelPath,
                                                       const Variant& NewValue, const Variant& OldValue) override {
    return "device:" + LabelPath + "|" + NewValue.ToString() + "|" + OldValue.ToString();
  }
  std::string GetAuditTrailInstanceVariableEventDocument(const DDVariablePtr&, const std::string& LabelPath,
                                                         const Variant& NewValue, const Variant& OldValue) override {
    return "instance:" + LabelPath + "|" + NewValue.ToString() + "|" + OldValue.ToString();
  }
  std::string GetAuditTrailFunctionEventDocument(const std::string& Text) override { return "function:" + Text; }

  int Count(const std::string& prefix) const {
    int count = 0;
    for (const auto& call : Calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }
};

}  // namespace qv::testing
