/*
 * Checks the standard data model on a database fixture: its two data set states, its command and
 * its refresh method. Each test lets the model register its items through InitVariables,
 * InitCommands or InitMethods before it uses them. The command and method tests then take the
 * entry from the database and pass it to the Compute or Execute calls, so the outcome is read from
 * the returned item or from the variables.
 */
#include <gtest/gtest.h>

#include "Lib/database/tests/DatabaseTestSupport.h"
#include "Lib/stdmodel/CFDTDataModel.h"
#include "Lib/stdmodel/DataSetState.h"
#include "Lib/stdmodel/RefreshDatasetMethod.h"
#include "Lib/stdmodel/StandardCommand.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"

namespace qv {
namespace {

using ::testing::_;

class StandardItemsTest : public testing::DatabaseFixture {
protected:
  CFDTDataModel standard;
};

TEST_F(StandardItemsTest, DataSetAndStorageStates) {
  standard.InitVariables(model, nullptr, nullptr);
  EXPECT_EQ(DataSetState::GetDataSetState(model), 0);  // never built: Empty reads as 0
  DataSetState::SetDataSetState(model, 7);              // not checked against the enumeration
  EXPECT_EQ(DataSetState::GetDataSetState(model), 7);
  // Only 1 is stored as given; 2, 0 and -1 all read back as 0, unlike the data set state above,
  // which returned 7 unchanged.
  for (auto [given, stored] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{0, 0}, std::pair{-1, 0}}) {
    DataSetState::SetStorageState(model, given);
    EXPECT_EQ(DataSetState::GetStorageState(model), stored) << given;
  }
}

TEST_F(StandardItemsTest, StandardCommandWhereTheDeviceHasNone) {
  standard.InitCommands(model, nullptr, nullptr);
  auto entry = db->FindEntry(StandardCommand::kName);
  ASSERT_TRUE(entry);
  DDCommandPtr command = entry->Command();
  command = standard.ComputeCmdAttrs(kernel, model, StandardCommand::kName, command);
  EXPECT_EQ(command->Number(), 38);
  EXPECT_EQ(command->Operation(), 2);
  ASSERT_EQ(command->Transactions()->Count(), 1);
  // The lists count from 1, so Item(1) is the only transaction, although that transaction carries
  // the number 0.
  const auto& transaction = command->Transactions()->Item(1);
  EXPECT_EQ(transaction->Number(), 0);
  EXPECT_EQ(transaction->Request()->Count(), 0);
  ASSERT_EQ(transaction->Reply()->Count(), 2);
  EXPECT_EQ(transaction->Reply()->Item(1)->Definition()->Name(), "response_code");
  EXPECT_EQ(transaction->Reply()->Item(2)->Definition()->Name(), "device_status");
  ASSERT_EQ(command->ResponseCodes()->Count(), 4);
  EXPECT_EQ(command->ResponseCodes()->Item(4)->Value(), 16);
  // A search fixed to position 0 yields 0 only if the text starts this way, so the translations
  // after "|fr|" are left open.
  EXPECT_EQ(command->ResponseCodes()->Item(2)->Description().rfind("Field device specific error|fr|", 0), 0u);
}

TEST_F(StandardItemsTest, DeviceCommandOfTheNameIsLeftAlone) {
  // The device's command has to be in the database before InitCommands runs. Its number 99 differs
  // from the standard 38, so a computation that overwrote it would show.
  Add<DDCommand>("reset_configuration_change_flag", DDItemKind::Command);
  standard.InitCommands(model, nullptr, nullptr);
  DDCommandPtr device = db->FindEntry(StandardCommand::kName)->Command();
  device->SetNumber(99);
  EXPECT_EQ(standard.ComputeCmdAttrs(kernel, model, StandardCommand::kName, device)->Number(), 99);
}

TEST_F(StandardItemsTest, RefreshMethodForgetsTheOnlineDeviceValues) {
  AddVariable("pv", {Variant(1.5), true});
  AddVariable("__KVX__RETRYNO", {Variant(5), true, true, true, true});
  db->SetVariableToBeWritten(testing::Def("pv"), true);
  standard.InitMethods(model, nullptr, nullptr);
  DDMethodPtr method = db->FindEntry(LibraryItem::RefreshDatasetMethod)->Method();
  EXPECT_EQ(standard.ComputeMethodAttrs(kernel, model, LibraryItem::RefreshDatasetMethod, method)->Label(),
            "Refresh Dataset");
  EXPECT_TRUE(standard.ComputeMethodValidity(kernel, model, LibraryItem::RefreshDatasetMethod, method));

  DDObjectPtr context;
  bool inAbort = false;
  EXPECT_CALL(*gui, ShowObject(_)).Times(0);  // the offline model: nothing happens
  standard.ExecuteMethodBody(kernel, model, LibraryItem::RefreshDatasetMethod, context, inAbort);
  EXPECT_TRUE(Var("pv")->Available());
  ::testing::Mock::VerifyAndClearExpectations(gui.get());

  // Model kind 1 lets the same call act. The expectation of no ShowObject call was settled just
  // before, so it covers the offline run alone.
  db->SetModelKind(1);
  EXPECT_CALL(*gui, StopCurrentEditing());
  EXPECT_CALL(*gui, ShowObject(_)).Times(2);
  standard.ExecuteMethodBody(kernel, model, LibraryItem::RefreshDatasetMethod, context, inAbort);
  EXPECT_FALSE(Var("pv")->Available());
  // The pending write goes together with the value, while __KVX__RETRYNO keeps both its
  // availability and its 5.
  EXPECT_FALSE(Var("pv")->ToBeWritten());
  EXPECT_TRUE(Var("__KVX__RETRYNO")->Available());
  EXPECT_EQ(Var("__KVX__RETRYNO")->Value().ToLong(), 5);
}

}  // namespace
}  // namespace qv
