#pragma once
// A small component model for looking at a device model offline: it holds a parameter database
// and nothing else; every other operation raises E_NOTIMPL.

#include "interfaces/dd/IDDComponents.h"

namespace qv {

class COfflineComponentModel : public IDDComponents {
public:
  explicit COfflineComponentModel(IDDWorkerDBPtr database) : database_(std::move(database)) {}

  IDDKernelPtr DDKernel() override { return nullptr; }
  IDDKernelPtr DDKernelExtension() override { return nullptr; }
  IKernelInformationPtr KernelInformation() override { return nullptr; }
  IDDBuiltinLibPtr DDBuiltinLib(const DDObjectPtr&, const std::string&) override;
  IDDWorkerDBPtr DDWorkerDB() override { return database_; }
  IDDDTMGUIPtr DDGUI() override { return nullptr; }
  IDDCommWrapperPtr HARTComm() override { return nullptr; }
  void Upload(DDDefinitionPtr&) override;
  void Download(DDDefinitionPtr&) override;
  void WriteChanges() override;

private:
  IDDWorkerDBPtr database_;
};

}  // namespace qv
