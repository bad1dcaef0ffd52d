/*
 * Checks two kernel facades, which stand between callers and the kernel, against the same list of
 * operations. A call goes through the facade to the kernel the component container holds; an
 * exception from there is turned into an empty result and one error text on the GUI manager.
 * TrappedOperations pairs each call with its mock expectation, and the parameterized suite runs
 * the list for both ProgIDs, branching on Buffered() where the facades ask the kernel differently.
 * A facade must be attached to a container before a call can reach a kernel, and the fixture
 * detaches it at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "Lib/components/CSecureKernel.h"
#include "Lib/components/clsSecureKernel.h"
#include "Lib/components/tests/ComponentsTestSupport.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDataModel.h"
#include "interfaces/testing/MockDDErrorHandler.h"
#include "interfaces/testing/NullDDKernel.h"
#include "interfaces/testing/MockDDKernel.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "Lib/kernel/tests/KernelTestModel.h"
#include "platform/com/CreateObject.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::StrictMock;
using ::testing::Throw;

const ComError kKernelError(E_FAIL, "DtmCoreLib.CHARTKernel", "boom");
// E_FAIL is 0x80004005, which read as a signed 32-bit number is -2147467259. The message, the
// error's source and the request follow, parted by CR LF.
constexpr const char* kKernelErrorReport = "-2147467259 : boom\r\nin DtmCoreLib.CHARTKernel\r\nPlease report this Error!";

// A facade created by its ProgID in front of a mocked kernel, a mocked database and the recording
// GUI manager with an error handler installed.
class FacadeFixture : public ::testing::Test {
protected:
  // The container is filled before the facade is attached, and the GUI already has its handler, so
  // a test can see the handler taken away during a report and put back. Tests outside the
  // parameterized suite call this themselves with the ProgID they need.
  void Create(const char* progId) {
    facade = CreateObjectAs<IDDKernel>(progId);
    components = std::make_shared<FakeDDComponents>();
    components->Kernel = kernel;
    components->WorkerDB = database;
    components->Gui = gui;
    gui->Handler = handler;
    facade->SetComponentModel(components);
  }
  void TearDown() override {
    // Also runs after a test that has detached the facade itself, so setting null twice has to be
    // accepted; the check covers a test that never called Create.
    if (facade) facade->SetComponentModel(nullptr);
  }
  bool Buffered() const { return std::dynamic_pointer_cast<clsSecureKernel>(facade) != nullptr; }

  // Strict, so a call the test did not expect fails it; this is how calls reaching the wrong
  // kernel are noticed. The database is nice because its incidental calls do not matter here.
  std::shared_ptr<StrictMock<MockDDKernel>> kernel = std::make_shared<StrictMock<MockDDKernel>>();
  std::shared_ptr<NiceMock<MockDDWorkerDB>> database = std::make_shared<NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<FakeGui> gui = std::make_shared<FakeGui>();
  std::shared_ptr<NiceMock<MockDDErrorHandler>> handler = std::make_shared<NiceMock<MockDDErrorHandler>>();
  std::shared_ptr<FakeDDComponents> components;
  IDDKernelPtr facade;
};

class KernelFacadeTest : public FacadeFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override { Create(GetParam()); }
};

// One trapped operation: what the kernel is asked (and raises), and the call through the facade,
// which tells whether the facade answered with the empty result.
struct TrappedOperation {
  std::string name;
  // Sets the expectation on the mock; `buffered` picks the kernel method that the facade under
  // test is going to ask.
  std::function<void(MockDDKernel&, bool buffered)> arrange;
  // Operations without a result return true after the call, so for them true just means that
  // nothing was raised.
  std::function<bool(IDDKernel&)> act;
};

// For operations which both facades pass to the kernel under the same name, so the flag is
// ignored. WillOnce also demands exactly one call: a retry by the facade would fail.
#define QV_RAISES(call) [](MockDDKernel& k, bool) { EXPECT_CALL(k, call).WillOnce(Throw(kKernelError)); }

// Builds a new list per call. The lambdas copy `def` and `k2`, so they stay usable after this
// function has returned.
std::vector<TrappedOperation> TrappedOperations() {
  const auto def = DDDefinition::Create("x", DDItemKind::Variable);
  // The asynchronous menu calls belong to IDDKernel2. The reference cast raises std::bad_cast if a
  // facade lacks that interface, which fails the test instead of skipping the calls.
  auto k2 = [](IDDKernel& facade) -> IDDKernel2& { return dynamic_cast<IDDKernel2&>(facade); };
  return {
      {"AsyncReadVariable", QV_RAISES(AsyncReadVariable(_)), [=](IDDKernel& f) { f.AsyncReadVariable(def); return true; }},
      {"ReadVariable", QV_RAISES(ReadVariable(_)), [=](IDDKernel& f) { return f.ReadVariable(def) == nullptr; }},
      {"GetVariable", QV_RAISES(GetVariable(_)), [=](IDDKernel& f) { return f.GetVariable(def) == nullptr; }},
      {"WriteVariable", QV_RAISES(WriteVariable(_, _)), [=](IDDKernel& f) { f.WriteVariable(def, Variant(1)); return true; }},
      {"GetCommand", QV_RAISES(GetCommand(_)), [=](IDDKernel& f) { return f.GetCommand(def) == nullptr; }},
      {"GetSafeCommand", QV_RAISES(GetSafeCommand(_)), [=](IDDKernel& f) { return f.GetSafeCommand(def) == nullptr; }},
      {"ExecuteCommand", QV_RAISES(ExecuteCommand(_, _)), [](IDDKernel& f) { f.ExecuteCommand(nullptr, 0); return true; }},
      {"AsyncExecuteCommandStart", QV_RAISES(AsyncExecuteCommandStart(_)),
       [](IDDKernel& f) { f.AsyncExecuteCommandStart(nullptr); return true; }},
      {"AsyncExecuteCommandEnd", QV_RAISES(AsyncExecuteCommandEnd(_)),
       [](IDDKernel& f) { DDCommandRefPtr r; f.AsyncExecuteCommandEnd(r); return true; }},
      {"StartMenu", QV_RAISES(StartMenu(_)), [=](IDDKernel& f) { return f.StartMenu(def) == nullptr; }},
      {"ExecuteMenu", QV_RAISES(ExecuteMenu(_, _, _)),
       [](IDDKernel& f) { DDObjectPtr o; f.ExecuteMenu(nullptr, o, true); return true; }},
      {"StartWriteAsOne", QV_RAISES(StartWriteAsOne(_)), [=](IDDKernel& f) { return f.StartWriteAsOne(def) == nullptr; }},
      {"ExecuteWriteAsOne", QV_RAISES(ExecuteWriteAsOne(_, _, _)),
       [](IDDKernel& f) { DDWriteAsOnePtr w; DDVariablePtr v; f.ExecuteWriteAsOne(w, v, true); return true; }},
      {"StartEditDisplay", QV_RAISES(StartEditDisplay(_)), [=](IDDKernel& f) { return f.StartEditDisplay(def) == nullptr; }},
      {"ExecuteEditDisplay", QV_RAISES(ExecuteEditDisplay(_, _, _)),
       [](IDDKernel& f) { DDEditDisplayPtr e; f.ExecuteEditDisplay(e, nullptr, false); return true; }},
      {"ExecuteMethod", QV_RAISES(ExecuteMethod(_, _, _)),
       [=](IDDKernel& f) { DDObjectPtr c; bool a = false; f.ExecuteMethod(def, c, a); return true; }},
      {"ExecuteRefresh", QV_RAISES(ExecuteRefresh(_, _)), [=](IDDKernel& f) { f.ExecuteRefresh(def, def); return true; }},
      {"ExecuteUnit", QV_RAISES(ExecuteUnit(_, _)), [=](IDDKernel& f) { f.ExecuteUnit(def, nullptr); return true; }},
      {"ExecuteRelations", QV_RAISES(ExecuteRelations(_)), [=](IDDKernel& f) { f.ExecuteRelations(def); return true; }},
      {"GetArray", QV_RAISES(GetArray(_)), [=](IDDKernel& f) { return f.GetArray(def) == nullptr; }},
      {"GetCollection", QV_RAISES(GetCollection(_)), [=](IDDKernel& f) { return f.GetCollection(def) == nullptr; }},
      {"FindReadCommand", QV_RAISES(FindReadCommand(_, _)), [=](IDDKernel& f) { return f.FindReadCommand(def, nullptr) == nullptr; }},
      {"FindWriteCommand", QV_RAISES(FindWriteCommand(_)), [=](IDDKernel& f) { return f.FindWriteCommand(def) == nullptr; }},
      {"ExecutePreWrites", QV_RAISES(ExecutePreWrites(_)), [](IDDKernel& f) { f.ExecutePreWrites(nullptr); return true; }},
      {"ExecutePostWrites", QV_RAISES(ExecutePostWrites(_)), [](IDDKernel& f) { f.ExecutePostWrites(nullptr); return true; }},
      {"ExecutePreReads", QV_RAISES(ExecutePreReads(_)), [](IDDKernel& f) { f.ExecutePreReads(nullptr); return true; }},
      {"ExecutePostReads", QV_RAISES(ExecutePostReads(_)), [](IDDKernel& f) { f.ExecutePostReads(nullptr); return true; }},
      {"ExecuteActions", QV_RAISES(ExecuteActions(_, _)), [](IDDKernel& f) { f.ExecuteActions(nullptr, nullptr); return true; }},
      {"ReadArrayElement", QV_RAISES(ReadArrayElement(_, _)),
       [](IDDKernel& f) { return f.ReadArrayElement(nullptr, Variant(1)) == nullptr; }},
      {"ReadCollectionMember", QV_RAISES(ReadCollectionMember(_, _)),
       [](IDDKernel& f) { return f.ReadCollectionMember(nullptr, Variant("m")) == nullptr; }},
      {"InitializeDB", QV_RAISES(InitializeDB(_)), [](IDDKernel& f) { f.InitializeDB("X.DDDataModel"); return true; }},
      {"GetMenu", QV_RAISES(GetMenu(_)), [=](IDDKernel& f) { return f.GetMenu(def) == nullptr; }},
      {"GetEditDisplay", QV_RAISES(GetEditDisplay(_)), [=](IDDKernel& f) { return f.GetEditDisplay(def) == nullptr; }},
      {"GetMethod", QV_RAISES(GetMethod(_)), [=](IDDKernel& f) { return f.GetMethod(def) == nullptr; }},
      {"GetWriteAsOne", QV_RAISES(GetWriteAsOne(_)), [=](IDDKernel& f) { return f.GetWriteAsOne(def) == nullptr; }},
      {"Commands", QV_RAISES(Commands()), [](IDDKernel& f) { return f.Commands() == nullptr; }},
      // The buffered facade answers these three through its own GetVariable and GetMethod.
      {"CalculateVariableType",
       [](MockDDKernel& k, bool buffered) {
         // clsSecureKernel gets the variable through GetVariable; an expectation on
         // CalculateVariableType would go unmet, and the strict mock would reject GetVariable.
         if (buffered) {
           EXPECT_CALL(k, GetVariable(_)).WillOnce(Throw(kKernelError));
         } else {
           EXPECT_CALL(k, CalculateVariableType(_)).WillOnce(Throw(kKernelError));
         }
       },
       [=](IDDKernel& f) { return f.CalculateVariableType(def) == nullptr; }},
      {"GetVariableValidity",
       [](MockDDKernel& k, bool buffered) {
         // Validity is taken from the fetched variable, so a failed fetch has to end as false, the
         // empty result for a bool.
         if (buffered) {
           EXPECT_CALL(k, GetVariable(_)).WillOnce(Throw(kKernelError));
         } else {
           EXPECT_CALL(k, GetVariableValidity(_)).WillOnce(Throw(kKernelError));
         }
       },
       [=](IDDKernel& f) { return !f.GetVariableValidity(def); }},
      {"GetMethodValidity",
       [](MockDDKernel& k, bool buffered) {
         if (buffered) {
           EXPECT_CALL(k, GetMethod(_)).WillOnce(Throw(kKernelError));
         } else {
           EXPECT_CALL(k, GetMethodValidity(_)).WillOnce(Throw(kKernelError));
         }
       },
       [=](IDDKernel& f) { return !f.GetMethodValidity(def); }},
      {"AsyncStartMenu", QV_RAISES(AsyncStartMenu(_)), [=](IDDKernel& f) { return k2(f).AsyncStartMenu(def) == nullptr; }},
      {"AsyncExecuteMenu", QV_RAISES(AsyncExecuteMenu(_, _, _)),
       [=](IDDKernel& f) { DDObjectPtr o; k2(f).AsyncExecuteMenu(nullptr, o, false); return true; }},
  };
}

#undef QV_RAISES

TEST_P(KernelFacadeTest, EveryOperationTrapsAndReportsOnce) {
  for (const auto& operation : TrappedOperations()) {
    SCOPED_TRACE(operation.name);
    // The facade and the GUI are shared by the operations in the loop, so leftovers would break
    // the count of one report below.
    gui->EvaluationErrors.clear();
    gui->HandlerAtReport.clear();
    // Only the guards the failed call left set are cleared, never all of them.
    EXPECT_CALL(*database, ResetInRecursionFlags()).Times(0);
    // Expectations are set per operation and are verified and cleared at the end of the pass, so a
    // missing call is charged to the operation named in the trace.
    operation.arrange(*kernel, Buffered());

    // Starts false, so an operation that raises fails the check on the result as well.
    bool empty = false;
    EXPECT_NO_THROW(empty = operation.act(*facade));
    EXPECT_TRUE(empty);
    ASSERT_EQ(gui->EvaluationErrors.size(), 1u);
    EXPECT_EQ(gui->EvaluationErrors[0], kKernelErrorReport);
    // Shown without a handler that could take it; the handler is back afterwards.
    EXPECT_EQ(gui->HandlerAtReport[0], nullptr);
    EXPECT_EQ(gui->Handler, handler);
    ::testing::Mock::VerifyAndClearExpectations(kernel.get());
    ::testing::Mock::VerifyAndClearExpectations(database.get());
  }
}

// A call through the facade that fails while an outer evaluation is still running (here inside
// the attribute code of the read command that the outer read is choosing) clears the guards it
// left behind and keeps those of the outer read and the outer command evaluation.
TEST_P(KernelFacadeTest, TrappedErrorKeepsTheGuardsOfOuterEvaluations) {
  KernelTestBench bench;
  BuildBasicModel(bench);
  // Hides the fixture's facade, which stays attached to the mocks and is not called; this one
  // works on the bench's container.
  auto facade = CreateObjectAs<IDDKernel>(GetParam());
  facade->SetComponentModel(bench.Components);
  bench.Components->KernelExtension = facade;
  bench.Device->Compute["orphan"] = [](const IDDKernelPtr&, const std::shared_ptr<DDItem>&) {
    throw ComError(E_FAIL, "test", "orphan failed");
  };
  // Each default is the opposite of what is expected, so the test fails if the hook below never
  // gets as far as sampling.
  struct Seen {
    bool outerRead = false, outerCommand = false, failedVariable = true;
  } seen;
  // Runs while pv is being read: the nested GetVariable of orphan fails and is trapped by the
  // facade, and the guards are sampled right after, with the outer evaluations still open. The
  // early return leaves the defaults standing if orphan gave a variable.
  bench.Device->Compute["read_dynamic_variables"] = [&](const IDDKernelPtr&, const std::shared_ptr<DDItem>&) {
    if (facade->GetVariable(KernelTestBench::Var("orphan")) != nullptr) return;
    seen.outerRead = bench.Db->IsVariableInReadRecursion(KernelTestBench::Var("pv"));
    seen.outerCommand = bench.Db->IsCommandInRecursion(KernelTestBench::Def("read_dynamic_variables", DDItemKind::Command));
    seen.failedVariable = bench.Db->IsVariableInRecursion(KernelTestBench::Var("orphan"));
  };
  bench.Load();

  const auto pv = facade->ReadVariable(KernelTestBench::Var("pv"));
  EXPECT_TRUE(seen.outerRead);
  EXPECT_TRUE(seen.outerCommand);
  EXPECT_FALSE(seen.failedVariable);
  ASSERT_EQ(bench.Gui->EvaluationErrors.size(), 1u);
  // rfind with start 0 matches just at the beginning, so this compares the number and the message
  // and leaves the source text open.
  EXPECT_EQ(bench.Gui->EvaluationErrors[0].rfind("-2147467259 : orphan failed", 0), 0u);
  // The outer read went on and ended normally, its guard cleared by itself.
  ASSERT_NE(pv, nullptr);
  EXPECT_DOUBLE_EQ(pv->Value().ToDouble(), 21.5);
  EXPECT_FALSE(bench.Db->IsVariableInReadRecursion(KernelTestBench::Var("pv")));
  // Undoes both links set up above, facade to container and container to facade, before the bench
  // is destroyed.
  facade->SetComponentModel(nullptr);
  bench.Components->KernelExtension = nullptr;
}

TEST_P(KernelFacadeTest, ResultsAndInOutArgumentsComeBackAsTheKernelLeftThem) {
  const auto def = DDDefinition::Create("x", DDItemKind::Variable);
  const auto variable = std::make_shared<DDVariable>();
  variable->SetValidity(true);
  const auto method = std::make_shared<DDMethod>();
  method->SetValidity(true);
  const auto replacement = std::make_shared<DDObject>();
  const auto reference = std::make_shared<DDCommandRef>();

  EXPECT_CALL(*kernel, ReadVariable(def)).WillOnce(Return(variable));
  // The lambda writes to the reference argument, which shows whether the facade passes the
  // caller's variable on or a copy that gets lost.
  EXPECT_CALL(*kernel, ExecuteMenu(_, _, true)).WillOnce([&](const DDMenuPtr&, DDObjectPtr& obj, bool) { obj = replacement; });
  EXPECT_CALL(*kernel, AsyncExecuteCommandEnd(_)).WillOnce([&](DDCommandRefPtr& ref) { ref = reference; });
  EXPECT_CALL(*kernel, ExecuteMethod(_, _, _)).WillOnce([](const DDDefinitionPtr&, DDObjectPtr&, bool& abort) { abort = true; });
  EXPECT_CALL(*kernel, AsyncStartMenu(_)).WillOnce(Return(std::make_shared<DDMenu>()));
  if (Buffered()) {
    // Two calls, one for CalculateVariableType and one for GetVariableValidity: the buffered
    // facade asks again rather than keeping the first answer. The validity set on `variable` above
    // supplies the true.
    EXPECT_CALL(*kernel, GetVariable(def)).Times(2).WillRepeatedly(Return(variable));
    EXPECT_CALL(*kernel, GetMethod(def)).WillOnce(Return(method));
  } else {
    EXPECT_CALL(*kernel, CalculateVariableType(def)).WillOnce(Return(variable));
    EXPECT_CALL(*kernel, GetVariableValidity(def)).WillOnce(Return(true));
    EXPECT_CALL(*kernel, GetMethodValidity(def)).WillOnce(Return(true));
  }

  EXPECT_EQ(facade->ReadVariable(def), variable);
  DDObjectPtr obj;
  facade->ExecuteMenu(nullptr, obj, true);
  EXPECT_EQ(obj, replacement);
  DDCommandRefPtr ref;
  facade->AsyncExecuteCommandEnd(ref);
  EXPECT_EQ(ref, reference);
  bool inAbort = false;
  DDObjectPtr context;
  facade->ExecuteMethod(def, context, inAbort);
  EXPECT_TRUE(inAbort);
  EXPECT_NE(std::dynamic_pointer_cast<IDDKernel2>(facade)->AsyncStartMenu(def), nullptr);
  EXPECT_EQ(facade->CalculateVariableType(def), variable);
  EXPECT_TRUE(facade->GetVariableValidity(def));
  EXPECT_TRUE(facade->GetMethodValidity(def));
  EXPECT_TRUE(gui->EvaluationErrors.empty());
}

TEST_P(KernelFacadeTest, ForwardsToTheKernelTheContainerHoldsNow) {
  const auto def = DDDefinition::Create("x", DDItemKind::Variable);
  auto other = std::make_shared<StrictMock<MockDDKernel>>();
  EXPECT_CALL(*other, ExecuteRelations(def));
  // Swapped after the facade was attached. The facade has to ask the container at the call; a
  // kernel remembered from attachment would be the strict mock without expectations and would fail
  // the test.
  components->Kernel = other;
  facade->ExecuteRelations(def);
}

TEST_P(KernelFacadeTest, WithoutContainerEveryTrappedOperationIsSilent) {
  facade->SetComponentModel(nullptr);
  EXPECT_EQ(facade->ComponentModel(), nullptr);
  for (const auto& operation : TrappedOperations()) {
    SCOPED_TRACE(operation.name);
    // `arrange` is not called: with no container there is no way to the kernel, and a call
    // reaching the strict mock would fail. Each operation still has to give its empty result.
    EXPECT_TRUE(operation.act(*facade));
  }
  EXPECT_TRUE(gui->EvaluationErrors.empty());
}

TEST_P(KernelFacadeTest, ComponentModelIsTheFacadesOwn) {
  // No expectation exists for the kernel's ComponentModel, so the answer must come from the facade
  // without asking the kernel.
  EXPECT_EQ(facade->ComponentModel(), components);
}

TEST_P(KernelFacadeTest, ErrorNumbersAreShownInSignedDecimal) {
  const auto def = DDDefinition::Create("x", DDItemKind::Variable);
  // VbError(13) is 0x800A000D, signed -2146828275; the plain 7 below shows that a small positive
  // number is printed unchanged.
  EXPECT_CALL(*kernel, GetMenu(_)).WillOnce(Throw(ComError(VbError(13), "Dev", "Type mismatch")));
  EXPECT_CALL(*kernel, GetArray(_)).WillOnce(Throw(ComError(7, "Dev", "seven")));
  facade->GetMenu(def);
  facade->GetArray(def);
  ASSERT_EQ(gui->EvaluationErrors.size(), 2u);
  EXPECT_EQ(gui->EvaluationErrors[0], "-2146828275 : Type mismatch\r\nin Dev\r\nPlease report this Error!");
  EXPECT_EQ(gui->EvaluationErrors[1], "7 : seven\r\nin Dev\r\nPlease report this Error!");
}

TEST_P(KernelFacadeTest, OtherExceptionsAreTrappedToo) {
  // A std::runtime_error carries neither number nor source, so the report uses E_FAIL and the
  // facade's own ProgID in their place.
  EXPECT_CALL(*kernel, Commands()).WillOnce(Throw(std::runtime_error("bad index")));
  EXPECT_EQ(facade->Commands(), nullptr);
  ASSERT_EQ(gui->EvaluationErrors.size(), 1u);
  EXPECT_EQ(gui->EvaluationErrors[0],
            std::string("-2147467259 : bad index\r\nin ") + GetParam() + "\r\nPlease report this Error!");
}

TEST_P(KernelFacadeTest, KernelWithoutMenuInterfaceIsReported) {
  // A kernel object that offers IDDKernel alone.
  class KernelOnly : public NullDDKernel {
  public:
    explicit KernelOnly(std::shared_ptr<MockDDKernel> inner) : inner_(std::move(inner)) {}
    void SetComponentModel(const IDDComponentsPtr& m) override { inner_->SetComponentModel(m); }

  private:
    std::shared_ptr<MockDDKernel> inner_;
  };
  // AsyncStartMenu needs IDDKernel2, which this object does not offer. The facade reports
  // E_NOINTERFACE, 0x80004002 or -2147467262, and returns null; just the number is checked, the
  // rest of the text is left open.
  components->Kernel = std::make_shared<KernelOnly>(kernel);
  EXPECT_EQ(std::dynamic_pointer_cast<IDDKernel2>(facade)->AsyncStartMenu(nullptr), nullptr);
  ASSERT_EQ(gui->EvaluationErrors.size(), 1u);
  EXPECT_THAT(gui->EvaluationErrors[0], ::testing::StartsWith("-2147467262 : "));
}

TEST_P(KernelFacadeTest, FailingReportReachesTheCaller) {
  // Without a database the error handling itself fails before anything is shown, and that failure
  // is not trapped again: the caller gets a ComError and the GUI stays silent.
  components->WorkerDB = nullptr;
  EXPECT_CALL(*kernel, GetMenu(_)).WillOnce(Throw(kKernelError));
  EXPECT_THROW(facade->GetMenu(nullptr), ComError);
  EXPECT_TRUE(gui->EvaluationErrors.empty());
}

TEST_P(KernelFacadeTest, HandlerComesBackAlsoWhenTheReportFails) {
  struct FailingGui : FakeGui {
    // Raises while the handler is taken away, the moment at which a restore placed only after the
    // call would be skipped.
    void EvaluationError(const std::string&) override { throw ComError(E_FAIL, "Gui", "cannot show"); }
  };
  auto failing = std::make_shared<FailingGui>();
  failing->Handler = handler;
  components->Gui = failing;
  EXPECT_CALL(*kernel, GetMenu(_)).WillOnce(Throw(kKernelError));
  EXPECT_THROW(facade->GetMenu(nullptr), ComError);
  EXPECT_EQ(failing->Handler, handler);
}

INSTANTIATE_TEST_SUITE_P(Facades, KernelFacadeTest,
                         ::testing::Values(CSecureKernel::kProgId, clsSecureKernel::kProgId),
                         [](const auto& info) {
                           // GoogleTest allows letters, digits and underscores in these names, so
                           // a dotted ProgID cannot be used as it is. The std::string makes the
                           // comparison go by content, not by pointer.
                           return std::string(info.param) == CSecureKernel::kProgId ? "CSecureKernel"
                                                                                     : "clsSecureKernel";
                         });

// --- the data model: untrapped in the default facade, trapped in the buffered one ---

class DataModelTest : public FacadeFixture {};

TEST_F(DataModelTest, DefaultFacadePassesTheDataModelUntrapped) {
  Create(CSecureKernel::kProgId);
  const auto model = std::make_shared<NiceMock<MockDDDataModel>>();
  EXPECT_CALL(*kernel, SetDataModel(IDDDataModelPtr(model)));
  // The first call returns the model and the second raises, which has to reach the caller
  // unreported.
  EXPECT_CALL(*kernel, DataModel()).WillOnce(Return(model)).WillOnce(Throw(kKernelError));
  facade->SetDataModel(model);
  EXPECT_EQ(facade->DataModel(), model);
  EXPECT_THROW(facade->DataModel(), ComError);
  EXPECT_TRUE(gui->EvaluationErrors.empty());

  facade->SetComponentModel(nullptr);
  // Detached, this facade raises for the data model, unlike the trapped operations, which give an
  // empty result in silence.
  EXPECT_THROW(facade->DataModel(), ComError);
  EXPECT_THROW(facade->SetDataModel(model), ComError);
}

TEST_F(DataModelTest, BufferedFacadeTrapsTheDataModel) {
  Create(clsSecureKernel::kProgId);
  const auto model = std::make_shared<NiceMock<MockDDDataModel>>();
  EXPECT_CALL(*kernel, SetDataModel(_)).WillOnce(Return()).WillOnce(Throw(kKernelError));
  EXPECT_CALL(*kernel, DataModel()).WillOnce(Return(model)).WillOnce(Throw(kKernelError));
  facade->SetDataModel(model);
  EXPECT_EQ(facade->DataModel(), model);
  EXPECT_EQ(facade->DataModel(), nullptr);
  EXPECT_NO_THROW(facade->SetDataModel(model));
  // One report for the failed DataModel and one for the failed SetDataModel; the count stays at
  // two after the detached call below, which returns null without a report.
  EXPECT_EQ(gui->EvaluationErrors.size(), 2u);

  facade->SetComponentModel(nullptr);
  EXPECT_EQ(facade->DataModel(), nullptr);
  EXPECT_EQ(gui->EvaluationErrors.size(), 2u);
}

}  // namespace
}  // namespace qv::testing
