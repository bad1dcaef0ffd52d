#pragma once
// ICommunicationHost: what the transaction object and the data-exchange evaluation need of the
// communication wrapper that owns them: its DDL error report, its last status, data and result,
// the connection's communication reference and the component model. The communication wrapper
// implements it beside IDDCommWrapper (the members of the same name are the same operations).

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/StatusBytes.h"
#include "platform/automation/Object.h"

namespace qv {

class ICommunicationHost : public virtual Object {
public:
  ~ICommunicationHost() override;

  // Reports a DDL error of packing or unpacking: code of the string table, level 1 warning,
  // 2 critical (the command fails, LastResult -1); parameters fill "%{s}" from the key "s".
  virtual void ReportDDLError(std::int32_t Code, std::int16_t Level, const CollectionPtr& Parameters) = 0;
  virtual StatusBytes LastStatus() = 0;
  virtual void SetLastStatus(const StatusBytes& Status) = 0;
  virtual std::int32_t LastResult() = 0;
  // Stores and publishes a result (as IDDCommWrapper::SetLastResult).
  virtual void SetLastResult(std::int32_t Value) = 0;
  // The bytes of the last evaluated reply: response code, device status, data bytes.
  virtual void SetLastData(const std::vector<std::uint8_t>& Bytes) = 0;
  // The communicationReference of the connection ("" while not connected).
  virtual std::string CommunicationReference() = 0;
  virtual IDDComponentsPtr ComponentModel() = 0;
};

using ICommunicationHostPtr = std::shared_ptr<ICommunicationHost>;

}  // namespace qv
