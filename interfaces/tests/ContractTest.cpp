// The argument contracts that later components rely on, exercised through the shared test doubles:
// in-and-out arguments come back as the callee left them, and the fakes behave as documented.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interfaces/dd/CommResult.h"
#include "interfaces/testing/MockDDBuiltinLib.h"
#include "interfaces/testing/MockDDCommWrapper.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/MockDDDataModel.h"
#include "interfaces/testing/MockDDKernel.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

using ::testing::_;
using ::testing::DoAll;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SetArgReferee;
using ::testing::StrictMock;

TEST(ContractTest, FakeComponentsHandOutTheirPartsAndFallBackToTheKernel) {
  auto components = std::make_shared<testing::FakeDDComponents>();
  auto kernel = std::make_shared<NiceMock<testing::MockDDKernel>>();
  components->Kernel = kernel;
  // Checked before a facade is set, since the assignment below changes what the same getter
  // answers.
  EXPECT_EQ(components->DDKernelExtension(), components->DDKernel());  // no facade: the kernel
  auto facade = std::make_shared<NiceMock<testing::MockDDKernel>>();
  components->KernelExtension = facade;
  EXPECT_TRUE(SameObject(components->DDKernelExtension(), facade));
  EXPECT_EQ(components->DDBuiltinLib(nullptr, "m"), nullptr);  // no factory: nothing

  DDObjectPtr seenContext;
  std::string seenName;
  // The factory holds both locals by reference, so it may only be called while this test runs. It
  // makes a new object on each call, which is what the identity check below depends on.
  components->BuiltinFactory = [&](const DDObjectPtr& context, const std::string& name) -> IDDBuiltinLibPtr {
    seenContext = context;
    seenName = name;
    return std::make_shared<NiceMock<testing::MockDDBuiltinLib>>();
  };
  auto context = std::make_shared<DDObject>();
  IDDBuiltinLibPtr first = components->DDBuiltinLib(context, "loop_test");
  IDDBuiltinLibPtr second = components->DDBuiltinLib(context, "loop_test");
  EXPECT_NE(first, nullptr);
  // Both calls pass the same context and name, so a cache keyed by them would fail here.
  EXPECT_FALSE(SameObject(first, second));  // one object per method run
  EXPECT_EQ(seenContext, context);
  EXPECT_EQ(seenName, "loop_test");

  // The menu stays null: only the calls are counted, one of each, which adds up to 3.
  DDDefinitionPtr menu;
  components->Upload(menu);
  components->Download(menu);
  components->WriteChanges();
  EXPECT_EQ(components->UploadCalls + components->DownloadCalls + components->WriteChangesCalls, 3);
}

TEST(ContractTest, DataModelForUnknownNamesReturnsTheGivenObjects) {
  NiceMock<testing::MockDDDataModel> model;
  model.ReturnObjectsUnchanged();
  auto variable = std::make_shared<DDVariable>();
  // A second pointer to the same variable goes in as the argument, so the original is still there
  // to compare with both the answer and the argument afterwards.
  DDVariablePtr obj = variable;
  EXPECT_EQ(model.ComputeVarAttrs(nullptr, nullptr, "__KVX__DTMOnlineState", obj), variable);
  EXPECT_EQ(obj, variable);
  // A null definition must come back as null; the model may not make one up for a name it does not
  // know.
  DDCommandPtr none;
  EXPECT_EQ(model.ComputeCmdAttrs(nullptr, nullptr, "read_pv", none), nullptr);
}

// The kernel mock is strict, so a call without an expectation fails the test. The arguments start
// with values other than the expected ones, so a match afterwards shows that the callee wrote
// them.
TEST(ContractTest, InAndOutArgumentsComeBackAsTheCalleeLeftThem) {
  // The kernel completes an asynchronous command and hands back the reference of the life signal.
  StrictMock<testing::MockDDKernel> kernel;
  auto started = std::make_shared<DDCommandRef>(nullptr, 1);
  // Built from the same values as the first reference. The comparison below is by pointer, so it
  // tells the two apart although their contents agree.
  auto handedBack = std::make_shared<DDCommandRef>(nullptr, 1);
  // The action assigns to the caller's variable, which works only while the parameter is a
  // non-const reference. Taking it by value would break the contract and this line.
  EXPECT_CALL(kernel, AsyncExecuteCommandEnd(_)).WillOnce(SetArgReferee<0>(handedBack));
  DDCommandRefPtr reference = started;
  kernel.AsyncExecuteCommandEnd(reference);
  EXPECT_EQ(reference, handedBack);

  // A method body may change the abort state and the context it was given.
  auto context = std::make_shared<DDObject>();
  // Matching comes before the actions: the abort flag must arrive as false, and only then are the
  // context and the flag overwritten.
  EXPECT_CALL(kernel, ExecuteMethod(_, _, ::testing::Eq(false))).WillOnce(DoAll(SetArgReferee<1>(context), SetArgReferee<2>(true)));
  DDObjectPtr runContext;
  bool inAbort = false;
  kernel.ExecuteMethod(DDDefinition::Create("leave_fixed_current_mode", 4), runContext, inAbort);
  EXPECT_TRUE(inAbort);
  EXPECT_EQ(runContext, context);
}

// The display id is read and written in one call: it must arrive as -1 and leaves as 4711, while
// the answer is the return value. Comparing that answer with -2 also pins the number behind the
// cancelled answer.
TEST(ContractTest, UserMessagesReturnTheirDisplayIdAndAnswer) {
  NiceMock<testing::MockDDDTMGUI> gui;
  EXPECT_CALL(gui,
              ShowUserMessage(::testing::Eq(-1), MessageKind::Information, "Loop test", _, "", -1, ::testing::IsNull()))
      .WillOnce(DoAll(SetArgReferee<0>(4711), Return(UserMessageAnswer::Cancelled)));
  std::int32_t displayId = -1;
  EXPECT_EQ(gui.ShowUserMessage(displayId, MessageKind::Information, "Loop test", "Press OK", "", -1, nullptr), -2);
  EXPECT_EQ(displayId, 4711);

  // The life signal of a finished transaction carries its reference and may hand another back.
  auto reference = std::make_shared<DDCommandRef>(nullptr, 0);
  // The variant wraps the shared reference, and the check below asks for the same object back, not
  // an equal one.
  EXPECT_CALL(gui, LifeSignal(LifeSignalKind::TransactionEnded, _)).WillOnce(SetArgReferee<1>(Variant(reference)));
  // Starts without a reference, so the one found afterwards can only come from the callee.
  Variant signal;
  gui.LifeSignal(LifeSignalKind::TransactionEnded, signal);
  EXPECT_TRUE(SameObject(signal.As<DDCommandRef>(), reference));
}

TEST(ContractTest, CommWrapperReportsAddressAndStatus) {
  NiceMock<testing::MockDDCommWrapper> comm;
  EXPECT_CALL(comm, GetAddressInformation(_, _, _))
      .WillOnce(DoAll(SetArgReferee<0>(3), SetArgReferee<1>("TT-101"), SetArgReferee<2>("3E0C12345678")));
  // The three locals start as -1 and empty strings, which differ from the answers, so an argument
  // that was not filled in would show.
  std::int32_t polling = -1;
  std::string tag;
  std::string longAddress;
  comm.GetAddressInformation(polling, tag, longAddress);
  EXPECT_EQ(polling, 3);
  EXPECT_EQ(tag, "TT-101");
  EXPECT_EQ(longAddress, "3E0C12345678");

  EXPECT_CALL(comm, LastStatus()).WillOnce(Return(StatusBytes{0, 0x82, 0x40}));
  const StatusBytes status = comm.LastStatus();
  EXPECT_EQ(status[0], 0);     // no response code with a communication error
  EXPECT_EQ(status[1], 0x82);  // communication-error byte
  EXPECT_EQ(status[2], 0x40);  // device status
}

TEST(ContractTest, OnlyTheLostConnectionAndNoValidReplyMeanTheDeviceIsLost) {
  // The builtins' numbers, which methods and the frame read back from the wrapper.
  const struct {
    // Lost cases stand as bare numbers and the others by name; the two checks after the loop tie
    // the names to the numbers. Renumbering either constant therefore fails there, even if the
    // function is changed along with it.
    std::int32_t lastResult;
    bool lost;
  } cases[] = {{kCommNothingExecuted, false},
               {kCommConnectAccepted, false},
               {kCommSuccess, false},
               {kCommFailed, false},
               {kCommAborted, false},
               {-3, true},
               {-4, true},
               {kCommMessageAnswer5, false},
               {kCommMessageAnswer6, false}};
  // The streamed result code names the failing row, which the loop would otherwise hide.
  for (const auto& c : cases) EXPECT_EQ(CommDeviceLost(c.lastResult), c.lost) << c.lastResult;
  EXPECT_EQ(kCommNoDevice, -3);
  EXPECT_EQ(kCommNoReply, -4);
}

TEST(ContractTest, DatabaseEnumeratesEntriesAndAnswersByPositionOrName) {
  NiceMock<testing::MockDDWorkerDB> db;
  auto first = std::make_shared<DDObject>();
  auto second = std::make_shared<DDObject>();
  EXPECT_CALL(db, NewEnum()).WillOnce(Return(std::vector<DDObjectPtr>{first, second}));
  // One accessor serves both kinds of index, decided by the variant's type. The number 1 is no
  // string, so it is taken as a position and gives the first entry; "tag" gives the second. Other
  // names and positions give null. The answer is repeatable because the test asks twice.
  EXPECT_CALL(db, Object(_)).WillRepeatedly([&](const Variant& index) -> DDObjectPtr {
    if (index.IsString()) return index.AsString() == "tag" ? second : nullptr;
    return index.ToLong() == 1 ? first : nullptr;
  });
  EXPECT_EQ(db.NewEnum().size(), 2u);
  EXPECT_EQ(db.Object(Variant(std::int32_t{1})), first);
  EXPECT_EQ(db.Object(Variant("tag")), second);
  // The call goes through the extension interface while the expectation sits on the mock, which
  // shows that both are one object.
  IDataBaseExtension& ext = db;
  EXPECT_CALL(db, SetIsDirty(false));
  ext.SetIsDirty(false);
}

// Calls go in through the tracer interface, and the record is read from the concrete object. Each
// call becomes one line of method name and arguments joined by bars, so the level 1 is a field of
// its own.
TEST(ContractTest, RecordingTracerKeepsTheTraceProtocol) {
  testing::RecordingDebugTracer tracer;
  IDDDebugTracer& trace = tracer;
  trace.AddStack("[ IDDKernel_GetVariable");
  trace.TraceStack("> Def: tag");
  // An empty text is still recorded, as the method name with nothing after the bar, rather than
  // dropped.
  trace.TraceStack("");
  trace.TraceText(1, "VARIABLE tag calculated");
  trace.ReleaseStack("] IDDKernel_GetVariable: Exit(2)");
  // Compares count and order as well as the texts, so an extra or swapped line fails too.
  EXPECT_THAT(tracer.Lines, ::testing::ElementsAre("AddStack|[ IDDKernel_GetVariable", "TraceStack|> Def: tag",
                                                   "TraceStack|", "TraceText|1|VARIABLE tag calculated",
                                                   "ReleaseStack|] IDDKernel_GetVariable: Exit(2)"));
  trace.SetTraceInfoLevel(2);
  EXPECT_EQ(trace.TraceInfoLevel(), 2);
}

}  // namespace
}  // namespace qv
