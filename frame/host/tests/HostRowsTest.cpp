// The frame host's rows of its DTM online with the simulated transmitter, and the run's verdict, on the
// manual event loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/host/common/HostExitCode.h"
#include "frame/host/testing/LastResult.h"
#include "frame/host/testing/SimulatedSessionTest.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"

namespace qv {
namespace {

class HostRows : public testing::SimulatedSessionTest {
protected:
  void SetUp() override {
    SimulatedSessionTest::SetUp();
    ConnectOrFail();
  }

  // Every row of a run, as the frame host shows them.
  std::vector<ReadingRow> Run() {
    auto rows = readings->IdentityRows();
    const auto dynamics = readings->DynamicRows();
    rows.insert(rows.end(), dynamics.begin(), dynamics.end());
    return rows;
  }

  static const ReadingRow& Row(const std::vector<ReadingRow>& rows, const std::string& name) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const ReadingRow& row) { return row.name == name; });
    EXPECT_NE(found, rows.end()) << name;
    return *found;
  }
};

TEST_F(HostRows, AHealthyDeviceShowsEveryValue) {
  const auto rows = Run();
  EXPECT_EQ(rows.size(), 22u);
  for (const auto& row : rows) EXPECT_FALSE(row.failure) << row.name << ": " << *row.failure;
  EXPECT_EQ(Row(rows, "Final assembly number").value, "480001");
  EXPECT_EQ(Row(rows, "Loop current").units, "mA");
  const auto verdict = JudgeReadings(rows);
  EXPECT_EQ(verdict.exitCode, kExitDone);
  EXPECT_EQ(verdict.message, "");
}

// A device that stays busy and sends one data byte: the reply is short of the variable's bytes
// under a non-zero response code, so the transaction's result stays 0 while the device reported
// an error for the variable. The row fails with that cause, the response code's (a busy reply is
// no reply cut short, whatever bytes came with it), and the run says so.
TEST_F(HostRows, AnErrorReportedForAVariableFailsItsRowThoughTheLastResultIsNotNegative) {
  device->InjectFault(SimFault::BusyOn(16, 1).Always());
  const auto rows = Run();
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  const auto& row = Row(rows, "Final assembly number");
  ASSERT_TRUE(row.failure);
  EXPECT_EQ(*row.failure, "the device stayed busy (response code 32)");
  EXPECT_FALSE(row.noAnswer);
  EXPECT_FALSE(Row(rows, "Message").failure);

  const auto verdict = JudgeReadings(rows);
  EXPECT_EQ(verdict.exitCode, kExitValuesNotRead);
  EXPECT_EQ(verdict.message, "1 of 22 values were not read");
}

// The failure of an earlier transaction is not taken for the failure of a row whose value the model
// holds; and rows read without a failure leave the model as it was (writing the transaction result
// into it would make every attribute it has computed stale).
TEST_F(HostRows, AnEarlierFailureIsForgottenAndSuccessfulRowsChangeNothing) {
  Run();
  const auto db = session->Components()->DDWorkerDB();
  db->SetVariableAvailable(DDDefinition::Create("message", DDItemKind::Variable), false);
  device->InjectFault(SimFault::RefusalOn(12, 64));
  session->Read("message");
  ASSERT_LT(testing::LastResult(*session), kCommSuccess);

  const auto expectReadExceptMessage = [&] {
    for (const auto& row : readings->IdentityRows()) {
      if (row.name != "Message") {
        EXPECT_FALSE(row.failure) << row.name << ": " << *row.failure;
      }
    }
  };
  expectReadExceptMessage();

  // A successful transaction last, then only values the model holds.
  db->SetVariableAvailable(DDDefinition::Create("loopCurrent", DDItemKind::Variable), false);
  session->Read("loopCurrent");
  ASSERT_EQ(testing::LastResult(*session), kCommSuccess);
  const auto extension = std::dynamic_pointer_cast<IDataBaseExtension>(db);
  ASSERT_TRUE(extension);
  extension->SetIsDirty(false);
  const auto transactions = device->TransactionCount();
  expectReadExceptMessage();
  EXPECT_EQ(device->TransactionCount(), transactions);
  EXPECT_FALSE(extension->IsDirty());
}

TEST_F(HostRows, NearlyEveryValueUnreadIsAFailedRun) {
  device->InjectFault(SimFault::RefusalOn(kEveryCommand, 64).Always());  // command not implemented
  const auto rows = Run();
  const auto unread = std::count_if(rows.begin(), rows.end(), [](const ReadingRow& row) { return row.failure.has_value(); });
  EXPECT_GE(unread, 10);
  const auto verdict = JudgeReadings(rows);
  EXPECT_EQ(verdict.exitCode, kExitValuesNotRead);
  EXPECT_EQ(verdict.message, std::to_string(unread) + " of 22 values were not read");
}

TEST_F(HostRows, ADeviceThatStopsAnsweringEndsTheRunAsNoDevice) {
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  const auto rows = Run();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const ReadingRow& row) { return row.noAnswer; }));
  EXPECT_EQ(JudgeReadings(rows).exitCode, kExitNoDevice);
}

}  // namespace
}  // namespace qv
