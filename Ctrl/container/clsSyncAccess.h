#pragma once
// clsSyncAccess: the component model as a started view gets it from its container. Every member
// is the model's own; while the object lives it holds the container's synchronous-process lock,
// which it takes in Initialize and gives back when its last reference goes.

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IGuiContainer.h"

namespace qv {

class clsSyncAccess : public IDDComponents {
public:
  clsSyncAccess() = default;
  ~clsSyncAccess() override;
  clsSyncAccess(const clsSyncAccess&) = delete;
  clsSyncAccess& operator=(const clsSyncAccess&) = delete;

  // Keeps both references and sets the container's SyncProcessLock.
  void Initialize(const IGuiContainerPtr& MainGui, const IDDComponentsPtr& ComponentModel);

  IDDKernelPtr DDKernel() override { return Model().DDKernel(); }
  IDDKernelPtr DDKernelExtension() override { return Model().DDKernelExtension(); }
  IKernelInformationPtr KernelInformation() override { return Model().KernelInformation(); }
  IDDBuiltinLibPtr DDBuiltinLib(const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName) override {
    return Model().DDBuiltinLib(CurrentObject, CurrentMethodName);
  }
  IDDWorkerDBPtr DDWorkerDB() override { return Model().DDWorkerDB(); }
  IDDDTMGUIPtr DDGUI() override { return Model().DDGUI(); }
  IDDCommWrapperPtr HARTComm() override { return Model().HARTComm(); }
  void Upload(DDDefinitionPtr& Menu) override { Model().Upload(Menu); }
  void Download(DDDefinitionPtr& Menu) override { Model().Download(Menu); }
  void WriteChanges() override { Model().WriteChanges(); }

private:
  IDDComponents& Model() const;

  IGuiContainerPtr mainGui_;
  IDDComponentsPtr componentModel_;
};

}  // namespace qv
