#pragma once
// IDtm: the life cycle of a DTM instance as the frame drives it. XML documents are UTF-8 text.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtContainer;
class IFdtCommunication;

class IDtm : public virtual Object {
public:
  // Takes the frame's system tag and container (kept until PrepareToRelease); True when the DTM can run.
  virtual bool Environment(const std::string& systemTag, const std::shared_ptr<IFdtContainer>& container) = 0;
  // Creates a new data set for the device-type document.
  virtual bool InitNew(const std::string& deviceType) = 0;
  // Takes the user-information document.
  virtual bool Config(const std::string& userInfo) = 0;
  // Assigns the communication DTM's channel to the device.
  virtual bool SetCommunication(const std::shared_ptr<IFdtCommunication>& communication) = 0;
  // Starts giving up the channel; the frame later gets IDtmEvents::OnPreparedToReleaseCommunication.
  virtual bool PrepareToReleaseCommunication() = 0;
  // Drops the channel assigned by SetCommunication.
  virtual bool ReleaseCommunication() = 0;
  // The functions document for the operation-state document.
  virtual std::string GetFunctions(const std::string& operationState) = 0;
  // Starts a function without user interface; its end is reported with the invoke identifier.
  virtual bool InvokeFunctionRequest(const std::string& invokeId, const std::string& functionCall) = 0;
  // Switches the language (Windows locale identifier); True when the language was taken.
  virtual bool SetLanguage(std::int32_t languageId) = 0;
  // Allows or forbids dialogs of the DTM's own.
  virtual bool PrivateDialogEnabled(bool enabled) = 0;
  // The frame is about to delete the data set.
  virtual bool PrepareToDelete() = 0;
  // Starts the release; the frame later gets IDtmEvents::OnPreparedToRelease.
  virtual bool PrepareToRelease() = 0;
};

}  // namespace qv
