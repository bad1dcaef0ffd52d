#pragma once
// IFdtModelProvider: what the business object offers the other parts of one DTM instance (job
// handler, communication wrapper, audit trail, documents, controls).

#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IFdtModelProvider : public virtual Object {
public:
  ~IFdtModelProvider() override;

  // The system tag the frame gave the DTM.
  virtual std::string systemTag() = 0;
  // The frame's container (query it for the frame's event interface).
  virtual IFdtContainerPtr ParentContainer() = 0;
  // The communication channel the frame assigned, or nullptr.
  virtual IFdtCommunicationPtr ParentComm() = 0;
  // The frame's folder of FDT XML schemas.
  virtual std::string SchemaPath() = 0;
  // Whether the DTM may open its own dialogs.
  virtual bool PrivateDialogsEnabled() = 0;
  // The library's version, "major.minor.revision".
  virtual std::string LocalVersion() = 0;
  // The online component model (the device), built on first use.
  virtual IDDComponentsPtr OnlineComponentsObject() = 0;
  // The offline component model (the data set), built on first use.
  virtual IDDComponentsPtr OfflineComponentsObject() = 0;
  // The device data model's kernel information, or nullptr.
  virtual IKernelInformationPtr InformationObject() = 0;
  // The SDK manager, or nullptr.
  virtual ISDKManagerPtr SdkManager() = 0;
};

}  // namespace qv
