#pragma once
// gmock stand-in for the component container (IDDComponents), and FakeDDComponents, a plain
// container whose parts a test sets directly.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IMethodOutcomeRecord.h"

namespace qv::testing {

class MockDDComponents : public IDDComponents {
public:
  MockDDComponents();  // out of line, with the mock machinery, in MockDDComponents.cpp
  ~MockDDComponents() override;
  MOCK_METHOD(IDDKernelPtr, DDKernel, (), (override));
  MOCK_METHOD(IDDKernelPtr, DDKernelExtension, (), (override));
  MOCK_METHOD(IKernelInformationPtr, KernelInformation, (), (override));
  MOCK_METHOD(IDDBuiltinLibPtr, DDBuiltinLib,
              (const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName), (override));
  MOCK_METHOD(IDDWorkerDBPtr, DDWorkerDB, (), (override));
  MOCK_METHOD(IDDDTMGUIPtr, DDGUI, (), (override));
  MOCK_METHOD(IDDCommWrapperPtr, HARTComm, (), (override));
  MOCK_METHOD(void, Upload, (DDDefinitionPtr & Menu), (override));
  MOCK_METHOD(void, Download, (DDDefinitionPtr & Menu), (override));
  MOCK_METHOD(void, WriteChanges, (), (override));
};

// A container that hands out the parts a test put into it. The kernel facade defaults to the kernel;
// DDBuiltinLib calls BuiltinFactory (nullptr result when none is set).
class FakeDDComponents : public IDDComponents, public IMethodOutcomeRecord {
public:
  IDDKernelPtr Kernel;
  IDDKernelPtr KernelExtension;
  IKernelInformationPtr Information;
  IDDWorkerDBPtr WorkerDB;
  IDDDTMGUIPtr Gui;
  IDDCommWrapperPtr Comm;
  std::function<IDDBuiltinLibPtr(const DDObjectPtr&, const std::string&)> BuiltinFactory;
  int UploadCalls = 0;
  int DownloadCalls = 0;
  int WriteChangesCalls = 0;

  IDDKernelPtr DDKernel() override { return Kernel; }
  IDDKernelPtr DDKernelExtension() override { return KernelExtension ? KernelExtension : Kernel; }
  IKernelInformationPtr KernelInformation() override { return Information; }
  IDDBuiltinLibPtr DDBuiltinLib(const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName) override {
    return BuiltinFactory ? BuiltinFactory(CurrentObject, CurrentMethodName) : nullptr;
  }
  IDDWorkerDBPtr DDWorkerDB() override { return WorkerDB; }
  IDDDTMGUIPtr DDGUI() override { return Gui; }
  IDDCommWrapperPtr HARTComm() override { return Comm; }
  void Upload(DDDefinitionPtr&) override { ++UploadCalls; }
  void Download(DDDefinitionPtr&) override { ++DownloadCalls; }
  void WriteChanges() override { ++WriteChangesCalls; }

  // Every outcome set, in order.
  std::vector<MethodOutcome> Outcomes;
  void ClearMethodOutcome() override {
    Outcomes.clear();
    FailedValue.clear();
    LastSend = {};
    Refused = {};
  }
  void SetMethodOutcome(MethodOutcome Outcome) override { Outcomes.push_back(Outcome); }
  MethodOutcome LastMethodOutcome() override { return Outcomes.empty() ? MethodOutcome::NotRun : Outcomes.back(); }
  // The value whose failed read ended the run.
  std::string FailedValue;
  void SetMethodFailedValue(const std::string& Name) override { FailedValue = Name; }
  std::string MethodFailedValue() override { return FailedValue; }
  // The run's last send.
  MethodSend LastSend;
  void SetMethodLastSend(const MethodSend& Send) override { LastSend = Send; }
  MethodSend MethodLastSend() override { return LastSend; }
  // The run's refused step.
  RefusedStep Refused;
  void SetMethodRefusedStep(const RefusedStep& Step) override { Refused = Step; }
  RefusedStep MethodRefusedStep() override { return Refused; }
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDComponents.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDComponents>;
extern template class ::testing::StrictMock<qv::testing::MockDDComponents>;
