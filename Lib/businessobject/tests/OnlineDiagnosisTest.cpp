// Online diagnosis without a device: the states that answer, the device status document without
// a connection, a compare that cannot communicate, and the bounded wait for a queued connect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/CJobStatusClass.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "platform/fdt/IDtmOnlineDiagnosis.h"

namespace qv::testing {
namespace {

class OnlineDiagnosisTest : public BusinessObjectFixture {
protected:
  void Communicating() {
    Configure();
    bo->SetDtmState(DtmState::CommunicationSet);
  }
  IDtmOnlineDiagnosis& Online() { return *bo; }
};

TEST_F(OnlineDiagnosisTest, OnlyTheCommunicatingStatesAnswer) {
  Configure();
  EXPECT_EQ(Online().Compare(), "") << "state 5";
  EXPECT_EQ(Online().GetDeviceStatus(), "");
}

TEST_F(OnlineDiagnosisTest, WithoutAConnectionTheStatusIsOneError) {
  Communicating();
  std::string flag;
  EXPECT_EQ(bo->GetCurrentDeviceStatus(flag),
            "<fdt:StatusInformation><fdt:EnumeratorEntry index=\"0\" name=\"Error0000\" descriptor=\"No "
            "Connection\"/></fdt:StatusInformation>");
  EXPECT_EQ(flag, "error");
  const std::string document = Online().GetDeviceStatus();
  EXPECT_NE(document.find("<DeviceStatus fdt:statusFlag=\"error\"><fdt:StatusInformation>"), std::string::npos)
      << document;
  EXPECT_NE(document.find("name=\"Error0000\""), std::string::npos);
  EXPECT_EQ(document.find("$("), std::string::npos) << "every placeholder filled";
}

// Texts of the device description go into the status document escaped, in the user's language.
TEST_F(OnlineDiagnosisTest, AStatusEntryEscapesItsTexts) {
  Configure();
  EXPECT_EQ(bo->StatusEntry(-4, "a<b>&\"c\"|de|deutsch", "x/y"),
            "<fdt:EnumeratorEntry index=\"-4\" name=\"a&lt;b&gt;&amp;&quot;c&quot;\" descriptor=\"x&#47;y\"/>");
}

TEST_F(OnlineDiagnosisTest, ACompareThatCannotCommunicateAnswersTheCommunicationError) {
  Communicating();
  bo->OnlineComponents()->DDWorkerDB()->WriteValue(Def("__KVX__DTMOnlineState"),
                                                   Variant(std::int32_t{DTMOnlineStateNoDevice}));
  const std::string answer = Online().Compare();
  EXPECT_NE(answer.find("result=\"communicationError\""), std::string::npos) << answer;
  EXPECT_TRUE(frame->Progress.empty()) << "no variable was compared";
}

// The result an earlier transaction left is no read of the compare's: the values are compared.
TEST_F(OnlineDiagnosisTest, AnEarlierFailedTransactionDoesNotStopTheCompare) {
  Communicating();
  for (const std::int32_t earlier : {kCommFailed, kCommAborted, kCommNoDevice, kCommNoReply}) {
    SCOPED_TRACE(earlier);
    bo->OnlineComponents()->HARTComm()->SetLastResult(earlier);
    const std::string answer = Online().Compare();
    EXPECT_NE(answer.find("result=\"equal\""), std::string::npos) << answer;
  }
}

// Five entries, four of them variables: the progress after each entry, then 100 hidden.
TEST_F(OnlineDiagnosisTest, EqualValuesAnswerEqualWithTheProgressOfEachEntry) {
  Communicating();
  const std::string answer = Online().Compare();
  EXPECT_NE(answer.find("result=\"equal\""), std::string::npos) << answer;
  EXPECT_EQ(frame->Progress, (std::vector<std::string>{"Comparing Data with Device 0", "Comparing Data with Device 20",
                                                       "Comparing Data with Device 40", "Comparing Data with Device 60",
                                                       "Comparing Data with Device 80",
                                                       "Comparing Data with Device 100"}));
}

// The device's value differs: the answer carries the device status, and the variable is named
// only with the setting.
TEST_F(OnlineDiagnosisTest, ADifferentValueAnswersNotEqualWithTheStatus) {
  hive->SetDword(DeviceKeyPath(), "CompareShowErrorVariables", 1);
  Communicating();
  const auto database = bo->OnlineComponents()->DDWorkerDB();
  database->WriteValue(Def("temperature"), Variant(99.0f));
  database->SetVariableAvailable(Def("temperature"), true);
  const std::string answer = Online().Compare();
  EXPECT_NE(answer.find("result=\"notEqual\"><fdt:StatusInformation>"), std::string::npos) << answer;
  EXPECT_NE(answer.find("name=\"Error0000\""), std::string::npos) << "no device: the status says so";
  EXPECT_EQ(frame->Count("Error:COMPARE FAILED (VALUE): VARIABLE temperature"), 1);
  EXPECT_EQ(frame->Progress.back(), "Comparing Data with Device 100");
}

// The device did not give a compared variable (its read failed): the compare cannot tell and
// says so, never equal, naming the variable with the setting.
TEST_F(OnlineDiagnosisTest, AVariableThatWasNotReadAnswersTheCommunicationError) {
  hive->SetDword(DeviceKeyPath(), "CompareShowErrorVariables", 1);
  Communicating();
  const auto database = bo->OnlineComponents()->DDWorkerDB();
  database->SetVariableError(Def("temperature"), 16, "Access restricted");
  database->SetVariableAvailable(Def("temperature"), true);
  const std::string answer = Online().Compare();
  EXPECT_NE(answer.find("result=\"communicationError\""), std::string::npos) << answer;
  EXPECT_EQ(frame->Count("Error:COMPARE FAILED (NOT READ): VARIABLE temperature [Access restricted]"), 1);
  EXPECT_EQ(frame->Progress.back(), "Comparing Data with Device 100");
}

// A connect that never gets its turn (a job of no known kind holds the head of the queue): the
// compare gives up after its bound with a message and the communication-error answer.
TEST_F(OnlineDiagnosisTest, TheWaitForAQueuedConnectIsBounded) {
  Communicating();
  constexpr std::int32_t kNoKnownKind = 99;
  bo->JobHandler()->StartJob("STUCK", kNoKnownKind);
  bo->JobHandler()->StartJob("CONNECT", JobKind::Connect);
  const auto started = loop->TickCount();
  const std::string answer = Online().Compare();
  const auto waited = loop->TickCount() - started;
  EXPECT_GE(waited, clsFDT12BusinessObject::kCompareConnectWaitMs);
  EXPECT_LE(waited, clsFDT12BusinessObject::kCompareConnectWaitMs + 100u);
  EXPECT_NE(answer.find("result=\"communicationError\""), std::string::npos) << answer;
  EXPECT_EQ(frame->Count("Error:Compare Failed: the device was not connected within 30 s"), 1);
}

}  // namespace
}  // namespace qv::testing
