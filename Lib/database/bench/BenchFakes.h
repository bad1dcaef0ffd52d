/*
 * Supplies just enough of a component model for database code to run without a real user
 * interface, device or communication. The container hands out whatever its public members hold,
 * while the kernel reaches the database through a link of its own, so both have to be set to the
 * same database. Calls outside that path return fixed answers or do nothing.
 */
#pragma once
// Plain stand-ins of the component model's parts for the database benchmarks: a GUI manager that
// counts what it is shown, a kernel whose GetVariable reads the database, and a container.

#include <memory>
#include <string>

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/testing/NullDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv::bench {

class CountingGui : public IDDDTMGUI {
public:
  // Counts ShowObject calls only; hiding an object does not lower it.
  long shown = 0;
  void SetErrorHandler(const IDDErrorHandlerPtr&) override {}
  IDDErrorHandlerPtr ErrorHandler() override { return nullptr; }
  void SetComponentModel(const IDDComponentsPtr&) override {}
  IDDComponentsPtr ComponentModel() override { return nullptr; }
  void SetLanguageID(const std::string&) override {}
  std::string LanguageID() override { return "en"; }
  // With no tracer on offer, COptCommandData drops its pending messages when it runs against this
  // GUI.
  IDDDebugTracerPtr TraceObject() override { return nullptr; }
  void ShowObject(const DDObjectPtr&) override { ++shown; }
  void HideObject(const DDObjectPtr&) override {}
  void ObjectError(const DDObjectPtr&, std::int32_t) override {}
  void ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override {}
  void EvaluationError(const std::string&) override {}
  Variant GetObjectValue(const DDObjectPtr&) override { return Variant::Null(); }
  // Answers at once, so code that asks the user does not wait.
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&, const std::string&,
                                            const std::string&, std::int32_t, const DDVariablePtr&) override {
    return UserMessageAnswer::Confirmed;
  }
  void HideUserMessage(std::int32_t) override {}
  void LifeSignal(LifeSignalKind::Kind, Variant&) override {}
  void StopCurrentEditing() override {}
  // No lock state is kept: the number is always 1, and IsUILocked stays false even after this
  // call.
  std::int32_t SetUILock() override { return 1; }
  bool IsUILocked() override { return false; }
  void ReleaseUILock(std::int32_t) override {}
};

class ReadingKernel : public NullDDKernel {
public:
  // Weak, so the kernel does not keep the database alive. It must be set, and the database still
  // owned elsewhere, whenever GetVariable runs, because the locked pointer is used directly.
  std::weak_ptr<IDDWorkerDB> database;
  DDVariablePtr ReadVariable(const DDDefinitionPtr& d) override { return GetVariable(d); }
  DDVariablePtr GetVariable(const DDDefinitionPtr& d) override {
    const auto entry = database.lock()->ReadObject(d);
    return entry ? entry->MakeVariable() : nullptr;
  }
  bool GetVariableValidity(const DDDefinitionPtr&) override { return true; }
  bool GetMethodValidity(const DDDefinitionPtr&) override { return true; }
};

class PlainComponents : public IDDComponents {
public:
  IDDKernelPtr kernel;
  IDDWorkerDBPtr database;
  IDDDTMGUIPtr gui;
  IDDKernelPtr DDKernel() override { return kernel; }
  IDDKernelPtr DDKernelExtension() override { return kernel; }
  // Without kernel information COptDataReader reports an error and returns false, so no
  // optimisation lists are loaded through this container.
  IKernelInformationPtr KernelInformation() override { return nullptr; }
  IDDBuiltinLibPtr DDBuiltinLib(const DDObjectPtr&, const std::string&) override { return nullptr; }
  IDDWorkerDBPtr DDWorkerDB() override { return database; }
  IDDDTMGUIPtr DDGUI() override { return gui; }
  IDDCommWrapperPtr HARTComm() override { return nullptr; }
  void Upload(DDDefinitionPtr&) override {}
  void Download(DDDefinitionPtr&) override {}
  void WriteChanges() override {}
};

}  // namespace qv::bench
