/*
 * Answers the job handler from public fields that a test may change between two pump steps, so a
 * job meets the new value at its next call. Both getters of a model return the same pointer:
 * nothing is created on demand, and a null field means there is no such model. SetDtmState writes
 * the field that DtmState reads, which lets a test choose the starting state and later check the
 * one a job left behind.
 */
#pragma once
// A business object for job tests: a model provider and job owner whose models, state and
// running functions the test sets, counting its terminations.

#include <memory>
#include <string>
#include <vector>

#include "Lib/jobs/IJobOwner.h"
#include "interfaces/dtm/IFdtModelProvider.h"

namespace qv::testing {

class FakeOwner : public IFdtModelProvider, public IJobOwner {
public:
  std::int32_t State = 5;
  IDDComponentsPtr Offline;
  IDDComponentsPtr Online;
  IKernelInformationPtr Information;
  std::vector<std::string> Functions;
  int Terminations = 0;

  std::string systemTag() override { return "DTM-1"; }
  IFdtContainerPtr ParentContainer() override { return nullptr; }
  IFdtCommunicationPtr ParentComm() override { return nullptr; }
  std::string SchemaPath() override { return ""; }
  bool PrivateDialogsEnabled() override { return true; }
  std::string LocalVersion() override { return ""; }
  IDDComponentsPtr OnlineComponentsObject() override { return Online; }
  IDDComponentsPtr OfflineComponentsObject() override { return Offline; }
  IKernelInformationPtr InformationObject() override { return Information; }
  ISDKManagerPtr SdkManager() override { return nullptr; }
  std::int32_t DtmState() override { return State; }
  void SetDtmState(std::int32_t value) override { State = value; }
  std::vector<std::string> ActiveFunctionInvokeIds() override { return Functions; }
  IDDComponentsPtr ExistingOfflineModel() override { return Offline; }
  IDDComponentsPtr ExistingOnlineModel() override { return Online; }
  void PrepareTermination() override { ++Terminations; }
  // Every online action is granted and its end leaves no trace, so this owner never holds a job
  // back.
  bool BeginOnlineAction(const std::string&, std::int32_t) override { return true; }
  void EndOnlineAction(const std::string&, std::int32_t, bool) override {}
  std::string LanguageCodeForJobs() override { return "en"; }
};

}  // namespace qv::testing
