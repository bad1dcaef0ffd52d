#pragma once
// A business object as the DTM's other parts see it (IFdtModelProvider), with the values a test
// sets: system tag, frame container, schema folder, private-dialog permission and models.

#include <string>

#include "interfaces/dtm/IFdtModelProvider.h"

namespace qv::testing {

class FakeFdtModelProvider : public IFdtModelProvider {
public:
  std::string Tag = "TT-301";
  IFdtContainerPtr Container;
  std::string Schemas;
  bool PrivateDialogs = true;
  IDDComponentsPtr Online;
  IDDComponentsPtr Offline;

  std::string systemTag() override { return Tag; }
  IFdtContainerPtr ParentContainer() override { return Container; }
  IFdtCommunicationPtr ParentComm() override { return nullptr; }
  std::string SchemaPath() override { return Schemas; }
  bool PrivateDialogsEnabled() override { return PrivateDialogs; }
  std::string LocalVersion() override { return "1.0.0"; }
  IDDComponentsPtr OnlineComponentsObject() override { return Online; }
  IDDComponentsPtr OfflineComponentsObject() override { return Offline; }
  IKernelInformationPtr InformationObject() override { return nullptr; }
  ISDKManagerPtr SdkManager() override { return nullptr; }
};

}  // namespace qv::testing
