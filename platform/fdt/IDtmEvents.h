#pragma once
// IDtmEvents: what a DTM tells the frame. Offered by the frame's container object.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmEvents : public virtual Object {
public:
  // The user interface of the function started with this invoke identifier has closed.
  virtual void OnApplicationClosed(const std::string& invokeId) = 0;
  // A download ended.
  virtual void OnDownloadFinished(const std::string& invokeId, bool success) = 0;
  // A message for the user.
  virtual void OnErrorMessage(const std::string& systemTag, const std::string& errorMessage) = 0;
  // The functions document changed; the frame asks IDtm::GetFunctions again.
  virtual void OnFunctionChanged(const std::string& systemTag) = 0;
  // A function started with IDtm::InvokeFunctionRequest ended.
  virtual void OnInvokedFunctionFinished(const std::string& invokeId, bool success) = 0;
  // The DTM went online (True) or offline (False).
  virtual void OnOnlineStateChanged(const std::string& systemTag, bool online) = 0;
  // The data set's parameters changed; the parameter document holds them.
  virtual void OnParameterChanged(const std::string& systemTag, const std::string& parameter) = 0;
  // The release asked by IDtm::PrepareToRelease is done.
  virtual void OnPreparedToRelease(const std::string& systemTag) = 0;
  // The release asked by IDtm::PrepareToReleaseCommunication is done.
  virtual void OnPreparedToReleaseCommunication(const std::string& systemTag) = 0;
  // Asks the frame to print a function's documentation (the text the frame hands back to GetDocumentation).
  virtual void OnPrint(const std::string& systemTag, const std::string& functionCall) = 0;
  // Progress of a long operation: title, percent and whether the bar shows.
  virtual void OnProgress(const std::string& systemTag, const std::string& title, std::int16_t percent,
                          bool show) = 0;
  // An upload ended.
  virtual void OnUploadFinished(const std::string& invokeId, bool success) = 0;
};

}  // namespace qv
