// Every read command of the device model, every transaction, once through the kernel against the
// simulated transmitter: the device answers each without an error response code, and every
// variable of the reply is stored available and without an error. Commands of operation 2 (which
// change the device) and write commands are not among them.

#include <string>
#include <vector>

#include "frame/host/testing/SimulatedSessionTest.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

class EveryReadCommand : public testing::SimulatedSessionTest {
protected:
  // Connected; the commands of the model with the given operation.
  std::vector<DDCommandPtr> Commands(std::int32_t operation) {
    std::vector<DDCommandPtr> commands;
    for (const auto& entry : database->NewEnum()) {
      if (entry->ObjectDefinition()->Kind() != DDItemKind::Command) continue;
      const auto command = kernel->GetCommand(entry->ObjectDefinition());
      if (command && command->Operation() == operation) commands.push_back(command);
    }
    return commands;
  }

  void SetUp() override {
    SimulatedSessionTest::SetUp();
    ConnectOrFail();
    kernel = session->Kernel();
    database = session->Components()->DDWorkerDB();
    SelectIndices();
  }

  // The index variables that select what a command carries: a device variable that can be
  // trimmed, and sensor 1. A reply may change them; the walks set them again before each command.
  void SelectIndices() {
    database->WriteValue(DDDefinition::Create("device_variable_trim_code", DDItemKind::Variable),
                         Variant(std::uint8_t{2}));
    database->WriteValue(DDDefinition::Create("sensor_number_variable_code", DDItemKind::Variable),
                         Variant(std::uint8_t{0}));
  }

  IDDKernelPtr kernel;
  IDDWorkerDBPtr database;
};

TEST_F(EveryReadCommand, RunsOnceAndStoresEveryReplyVariable) {
  const auto commands = Commands(DDOperation::Read);
  ASSERT_GT(commands.size(), 40u);

  int transactions = 0;
  for (const auto& command : commands) {
    for (const auto& transaction : *command->Transactions()) {
      const std::string what = std::to_string(command->Number()) + " #" + std::to_string(transaction->Number());
      SCOPED_TRACE(what);
      const auto before = device->CommandCount(static_cast<std::uint16_t>(command->Number()));
      kernel->ExecuteCommand(command, static_cast<std::int16_t>(transaction->Number()));
      ++transactions;
      EXPECT_EQ(device->CommandCount(static_cast<std::uint16_t>(command->Number())), before + 1) << "sent once";
      EXPECT_EQ(session->CommWrapper()->LastResult(), kCommSuccess);
      const auto status = session->CommWrapper()->LastStatus();
      EXPECT_EQ(status[0], 0) << "response code";
      EXPECT_EQ(status[1] & 0x80, 0) << "communication error";
      for (const auto& item : *transaction->Reply()) {
        if (!item->IsVariable() || item->IsInfo() || !item->Definition()) continue;
        if (item->Definition()->Kind() != DDItemKind::Variable) continue;
        const auto stored = database->ReadObject(item->Definition());
        if (!stored) continue;  // a member reached through an array or collection
        const auto variable = stored->MakeVariable();
        ASSERT_NE(variable, nullptr) << item->Definition()->Name();
        EXPECT_EQ(variable->ErrorCode(), 0) << item->Definition()->Name() << ": " << variable->ErrorText();
        EXPECT_TRUE(variable->Available()) << item->Definition()->Name();
      }
    }
  }
  EXPECT_GT(transactions, 50);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Every write command, every transaction, sends the values the model read from the device back
// to it, and the device takes them. Left out are the two whose request a method composes: 79
// (the device variable to simulate and its value) and 82 (which trim point is applied).
TEST_F(EveryReadCommand, EveryWriteCommandTakesBackWhatWasRead) {
  // User trims are taken only in the user calibration mode.
  for (auto& sensor : device->State().configuration.sensors) sensor.calibrationMode = 1;
  for (const auto& command : Commands(DDOperation::Read)) {
    for (const auto& transaction : *command->Transactions()) {
      SelectIndices();
      kernel->ExecuteCommand(command, static_cast<std::int16_t>(transaction->Number()));
    }
  }
  const auto before = device->State().configuration;
  int transactions = 0;
  for (const auto& command : Commands(DDOperation::Write)) {
    if (command->Number() == 79 || command->Number() == 82) continue;
    for (const auto& transaction : *command->Transactions()) {
      SCOPED_TRACE(std::to_string(command->Number()) + " #" + std::to_string(transaction->Number()));
      SelectIndices();
      kernel->ExecuteCommand(command, static_cast<std::int16_t>(transaction->Number()));
      ++transactions;
      EXPECT_EQ(session->CommWrapper()->LastResult(), kCommSuccess);
      EXPECT_EQ(session->CommWrapper()->LastStatus()[0], 0) << "response code";
    }
  }
  EXPECT_GT(transactions, 40);
  // What the device held is what it holds now.
  const auto& after = device->State().configuration;
  // Packed text comes back filled to its length with spaces.
  const auto trimmed = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
  EXPECT_EQ(trimmed(after.tag), before.tag);
  EXPECT_EQ(trimmed(after.message), before.message);
  EXPECT_FLOAT_EQ(after.upperRangeValue, before.upperRangeValue);
  EXPECT_FLOAT_EQ(after.lowerRangeValue, before.lowerRangeValue);
  EXPECT_EQ(after.damping, before.damping);
  EXPECT_EQ(after.burstMessages[0].command, before.burstMessages[0].command);
  EXPECT_EQ(after.sensors[0].type, before.sensors[0].type);
  EXPECT_FLOAT_EQ(after.sensors[0].upperTrimValue, before.sensors[0].upperTrimValue);
  EXPECT_FLOAT_EQ(after.driftLimit, before.driftLimit);
}

}  // namespace
}  // namespace qv
