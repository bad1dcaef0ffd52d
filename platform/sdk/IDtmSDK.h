#pragma once
// IDtmSDK, IDtmSDK2: the DTM's callbacks that the SDK manager and its user-interface modules call
// to start and stop DTM functions, ask for the frame's storage folders, and talk to the user
// through the frame.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmSDK : public virtual Object {
public:
  ~IDtmSDK() override;

  // Starts a DTM function (-2 refresh, -1 reconnect, else its window); True when started.
  virtual bool StartFunction(std::int32_t FunctionID) = 0;
  // The frame's folder of this DTM instance.
  virtual std::string GetInstanceRelatedPath() = 0;
  // The frame's folder of the project.
  virtual std::string GetProjectRelatedPath() = 0;
  // Progress shown by the frame.
  virtual void OnProgress(const std::string& bstrTitle, std::int16_t sValue, bool bEnabled) = 0;
  // A message shown by the frame.
  virtual void OnErrorMessage(const std::string& bstrMessage) = 0;
  // A user dialog held by the frame; the answer document.
  virtual std::string UserDialog(const std::string& bstrXMLDoc) = 0;
};

class IDtmSDK2 : public virtual Object {
public:
  ~IDtmSDK2() override;

  // Closes the function window opened under the invoke identifier.
  virtual bool StopFunction(std::int32_t lFunctionID, const std::string& strInvokeId) = 0;
};

}  // namespace qv
