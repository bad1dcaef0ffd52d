#pragma once
// IDDComponents: the component container of one component model. Every part of the model reaches
// the others only through it.

#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDComponents : public virtual Object {
public:
  ~IDDComponents() override;

  // The kernel itself (nullptr before initialisation and after termination).
  virtual IDDKernelPtr DDKernel() = 0;
  // The error-trapping kernel facade, or the kernel when the container runs without one.
  virtual IDDKernelPtr DDKernelExtension() = 0;
  // The device data model's kernel information.
  virtual IKernelInformationPtr KernelInformation() = 0;
  // A new builtin library for one method run, attached to this container and bound to the run.
  virtual IDDBuiltinLibPtr DDBuiltinLib(const DDObjectPtr& CurrentObject,
                                        const std::string& CurrentMethodName) = 0;
  // The parameter database.
  virtual IDDWorkerDBPtr DDWorkerDB() = 0;
  // The GUI manager.
  virtual IDDDTMGUIPtr DDGUI() = 0;
  // The HART communication wrapper.
  virtual IDDCommWrapperPtr HARTComm() = 0;
  // Reads a menu's variables from the device; Menu in and out (nullptr: the upload menu, stored back).
  virtual void Upload(DDDefinitionPtr& Menu) = 0;
  // Writes a menu's writable variables to the device; Menu in and out as for Upload.
  virtual void Download(DDDefinitionPtr& Menu) = 0;
  // Writes every variable marked to be written.
  virtual void WriteChanges() = 0;
};

}  // namespace qv
