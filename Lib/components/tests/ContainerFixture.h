#pragma once
// A component container created by its ProgID over the test doubles: the model kernel under the
// default kernel class, the recording GUI manager under the GUI manager's class, a communication
// wrapper and kernel information of a test device; the real database and kernel facades.

#include <gtest/gtest.h>

#include <memory>

#include "Lib/components/CDDComponents.h"
#include "Lib/components/tests/ComponentsTestSupport.h"
#include "platform/com/CreateObject.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {

class ContainerFixture : public ::testing::Test {
protected:
  static constexpr const char* kDataModelClass = "TestDev.DDDataModel";
  static constexpr const char* kInformationClass = "TestDev.KernelInformation";
  static constexpr const char* kCommClass = "Test.CommWrapper";

  void SetUp() override {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    log = std::make_shared<EventLog>();
    kernel = std::make_shared<ModelKernel>(log);
    gui = std::make_shared<FakeGui>(log);
    comm = std::make_shared<FakeComm>(log);
    kernel->Comm = comm;
    information = std::make_shared<FakeKernelInformation>();
    classes.Provide(CDDComponents::kDefaultKernelClass, [this] { return ObjectPtr(kernel); });
    classes.Provide(CDDComponents::kGuiManagerClass, [this] { return ObjectPtr(gui); });
    classes.Provide(kCommClass, [this] { return ObjectPtr(comm); });
    classes.Provide(kInformationClass, [this] { return ObjectPtr(information); });
    container = CreateObjectAs<CDDComponents>(CDDComponents::kProgId);
    container->SetDataModelClass(kDataModelClass);
    container->SetCommWrapperClass(kCommClass);
  }

  void TearDown() override {
    if (container) container->PrepareTermination();
    container.reset();
    RegistryHive::SetDefault(nullptr);
  }

  IDDWorkerDB& Database() { return *container->DDWorkerDB(); }

  ProvidedClasses classes;
  std::shared_ptr<EventLog> log;
  std::shared_ptr<ModelKernel> kernel;
  std::shared_ptr<FakeGui> gui;
  std::shared_ptr<FakeComm> comm;
  std::shared_ptr<FakeKernelInformation> information;
  std::shared_ptr<CDDComponents> container;
};

}  // namespace qv::testing
