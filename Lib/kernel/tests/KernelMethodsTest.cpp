// Methods: evaluation with showing or hiding, running the bodies of both data models, invalid
// methods.

#include <gtest/gtest.h>

#include "Lib/kernel/tests/KernelTestModel.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

class KernelMethodsTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  std::vector<std::string> log;

  void SetUp() override {
    BuildBasicModel(bench);
    bench.Device->AddMethod("zero_trim", "Zero trim");
    bench.Device->AddMethod("disabled", "Disabled", false);
    bench.Device->AddMethod("__KVX__METHOD_REFRESH_DATASET", "Refresh");
    bench.Standard->AddMethod("__KVX__METHOD_REFRESH_DATASET", "Refresh");  // skipped: the device has it
    bench.Standard->AddMethod("__KVX__ONLY_STANDARD", "Standard");
    for (auto* model : {bench.Device.get(), bench.Standard.get()}) {
      const std::string who = model == bench.Device.get() ? "device:" : "standard:";
      for (const char* name : {"zero_trim", "disabled", "__KVX__METHOD_REFRESH_DATASET", "__KVX__ONLY_STANDARD"}) {
        if (model == bench.Device.get() && std::string(name) == "__KVX__ONLY_STANDARD") continue;
        if (model == bench.Standard.get() && std::string(name).rfind("__KVX__", 0) != 0) continue;
        model->Bodies[name] = [this, who, name](const IDDKernelPtr&, DDObjectPtr& context, bool& inAbort) {
          log.push_back(who + name + "@" + context->ObjectDefinition()->Name() + (inAbort ? "!" : ""));
          inAbort = !inAbort;  // hands the change on
        };
      }
    }
    bench.Load();
  }

  static DDDefinitionPtr Method(const std::string& name) { return KernelTestBench::Def(name, DDItemKind::Method); }
};

TEST_F(KernelMethodsTest, EvaluationShowsValidAndHidesInvalidMethodsOnce) {
  bench.Kernel->GetMethod(Method("zero_trim"));
  bench.Kernel->GetMethod(Method("disabled"));
  EXPECT_EQ(bench.Gui->Shown, (std::vector<std::string>{"zero_trim"}));
  EXPECT_EQ(bench.Gui->Hidden, (std::vector<std::string>{"disabled"}));
  bench.Gui->Tracer->Lines.clear();
  EXPECT_TRUE(bench.Kernel->GetMethodValidity(Method("zero_trim")));
  EXPECT_FALSE(bench.Kernel->GetMethodValidity(Method("disabled")));
  EXPECT_EQ(bench.Gui->Shown.size(), 1u);  // attributes available: the GUI is told nothing
  EXPECT_EQ(bench.Gui->Hidden.size(), 1u);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_GetMethod: Exit(1)"), 2);
  EXPECT_EQ(bench.Device->ComputeCalls["zero_trim"], 1);
}

TEST_F(KernelMethodsTest, InvalidMethodIsReportedWithCodeTwelveAndNotRun) {
  DDObjectPtr context = bench.Stored("pv")->MakeObject();
  bool inAbort = false;
  bench.Kernel->ExecuteMethod(Method("disabled"), context, inAbort);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(bench.Gui->CountObjectErrors(12, "disabled"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteMethod: Exit(1)"), 1);
}

TEST_F(KernelMethodsTest, BodiesOfBothModelsRunDeviceFirstWithTheSameContextAndFlag) {
  DDObjectPtr context = bench.Stored("tag")->MakeObject();
  bool inAbort = false;
  bench.Kernel->ExecuteMethod(Method("__KVX__METHOD_REFRESH_DATASET"), context, inAbort);
  // The standard model sees the flag as the device body left it, and so does the caller.
  EXPECT_EQ(log, (std::vector<std::string>{"device:__KVX__METHOD_REFRESH_DATASET@tag",
                                           "standard:__KVX__METHOD_REFRESH_DATASET@tag!"}));
  EXPECT_FALSE(inAbort);

  log.clear();
  bench.Kernel->ExecuteMethod(Method("__KVX__ONLY_STANDARD"), context, inAbort);
  EXPECT_EQ(log, (std::vector<std::string>{"standard:__KVX__ONLY_STANDARD@tag"}));
  EXPECT_TRUE(inAbort);

  log.clear();
  inAbort = true;  // run as an abort method
  bench.Kernel->ExecuteMethod(Method("zero_trim"), context, inAbort);
  EXPECT_EQ(log, (std::vector<std::string>{"device:zero_trim@tag!"}));
}

TEST_F(KernelMethodsTest, FailingDeviceBodyStopsTheStandardBody) {
  bench.Device->Bodies["__KVX__METHOD_REFRESH_DATASET"] = [](const IDDKernelPtr&, DDObjectPtr&, bool&) {
    throw ComError(E_FAIL, "test", "body failed");
  };
  DDObjectPtr context = bench.Stored("tag")->MakeObject();
  bool inAbort = false;
  EXPECT_THROW(bench.Kernel->ExecuteMethod(Method("__KVX__METHOD_REFRESH_DATASET"), context, inAbort), ComError);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qv::testing
