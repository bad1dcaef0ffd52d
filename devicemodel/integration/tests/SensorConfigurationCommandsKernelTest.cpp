// The sensor set-up commands 140, 141 and 142 inside the real kernel: the reply's copy of the
// sensor number counts as INFO, and the kernel's own command searches find these commands for the
// sensor variables, through the sensor number or through the per-sensor transactions of 140.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Lib/kernel/testing/KernelTestBench.h"
#include "devicemodel/framework/DDDataModel.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {
namespace {

DDDefinitionPtr V(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }
DDDefinitionPtr Cmd(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Command); }

std::string ItemText(const DDDataItemPtr& item) {
  std::string text;
  if (item->Kind() == 0) {
    text = "#";
    text += std::to_string(item->Value().ToLong());
  } else {
    text = item->Definition() ? item->Definition()->Name() : "-";
  }
  if (item->IsInfo()) text += "/i";
  if (item->IsIndex()) text += "/x";
  return text;
}

std::vector<std::string> Texts(const DDDataItemListPtr& list) {
  std::vector<std::string> texts;
  for (std::int32_t i = 1; i <= list->Count(); ++i) texts.push_back(ItemText(list->Item(i)));
  return texts;
}

class SensorConfigurationCommandsKernelTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  IDDKernel& kernel = *bench.Kernel;

  void SetUp() override {
    bench.Comm->Emulating = true;
    bench.Kernel->InitializeDB(kDDDataModelProgId);
    bench.Gui->EvaluationErrors.clear();
  }

  void SelectSensor(int number) { bench.Db->WriteValue(V("sensor_number_variable_code"), Variant(std::uint8_t(number))); }
  std::vector<std::string>& Errors() { return bench.Gui->EvaluationErrors; }

  // The command and transaction number that the kernel's search gives.
  static std::pair<int, int> Found(const DDCommandRefPtr& reference) {
    if (!reference || !reference->Command()) return {-1, -1};
    return {reference->Command()->Number(), reference->Transaction()};
  }
};

TEST_F(SensorConfigurationCommandsKernelTest, TheEchoedSensorNumberCountsAsInfo) {
  SelectSensor(1);
  const auto command = kernel.GetCommand(Cmd("read_static_data_configuration"));
  ASSERT_TRUE(command);
  ASSERT_EQ(command->Transactions()->Count(), 3);
  const auto selected = command->Transactions()->Find(0);
  ASSERT_TRUE(selected);
  EXPECT_EQ(Texts(selected->Request()), std::vector<std::string>{"sensor_number_variable_code/i/x"});
  EXPECT_EQ(Texts(selected->Reply()), (std::vector<std::string>{"response_code", "device_status",
                                                                "sensor_number_variable_code/i", "sensor_2_type",
                                                                "sensor_2_connection"}));
  // Nothing INFO where the sensor is named directly.
  EXPECT_EQ(Texts(command->Transactions()->Find(1)->Reply()),
            (std::vector<std::string>{"response_code", "device_status", "#0", "sensor_1_type", "sensor_1_connection"}));

  for (const char* name : {"write_static_data_configuration", "read_static_data_trim"}) {
    SCOPED_TRACE(name);
    const auto other = kernel.GetCommand(Cmd(name));
    ASSERT_TRUE(other);
    EXPECT_EQ(ItemText(other->Transactions()->Find(0)->Reply()->Item(3)), "sensor_number_variable_code/i");
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A method selects a sensor, sends, selects the other and sends again: each computation of the
// command names the sensor the index selects at that moment, not the one computed before.
TEST_F(SensorConfigurationCommandsKernelTest, TheSelectedSensorIsResolvedAgainAfterTheIndexChanges) {
  struct Case {
    const char* command;
    const char* reply;    // the sensor-type item of transaction 0's reply
    const char* request;  // the sensor-type item of its request, when it carries one
  };
  for (const Case& c : {Case{"read_static_data_configuration", "sensor_%_type", nullptr},
                        Case{"write_static_data_configuration", "sensor_%_type", "sensor_%_type"}}) {
    SCOPED_TRACE(c.command);
    for (const int sensor : {0, 1, 0}) {
      SelectSensor(sensor);
      const auto command = kernel.GetCommand(Cmd(c.command));
      ASSERT_TRUE(command);
      const auto transaction = command->Transactions()->Find(0);
      ASSERT_TRUE(transaction);
      const auto named = [&](const char* pattern) {
        std::string name = pattern;
        name.replace(name.find('%'), 1, std::to_string(sensor + 1));
        return name;
      };
      const auto reply = Texts(transaction->Reply());
      EXPECT_NE(std::find(reply.begin(), reply.end(), named(c.reply)), reply.end()) << sensor;
      if (c.request) {
        const auto request = Texts(transaction->Request());
        EXPECT_NE(std::find(request.begin(), request.end(), named(c.request)), request.end()) << sensor;
      }
    }
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SensorConfigurationCommandsKernelTest, TheKernelFindsTheseCommandsForTheSensorVariables) {
  SelectSensor(0);
  EXPECT_EQ(Found(kernel.FindWriteCommand(V("sensor_1_type"))).first, 141);
  EXPECT_EQ(Found(kernel.FindWriteCommand(V("sensor_2_connection"))).first, 141) << "through the sensor number";
  EXPECT_EQ(Found(kernel.FindReadCommand(V("sensor_1_connection"), nullptr)).first, 140);
  EXPECT_EQ(Found(kernel.FindReadCommand(V("sensor_2_type"), nullptr)).first, 140);
  // The common-practice trim point read (80) comes first in the command list and carries it too.
  EXPECT_EQ(Found(kernel.FindReadCommand(V("sensor_2_lower_trim_point_value"), nullptr)).first, 80);
  EXPECT_EQ(Found(kernel.FindReadCommand(V("sensor_1_calibration_mode"), nullptr)).first, 142);
  // Only command 145 writes it, with an operation the search does not take: edits refuse it.
  EXPECT_EQ(kernel.FindWriteCommand(V("sensor_1_calibration_mode")), nullptr);
  // The trim units go out in the request of 142 and come back into trim_unit_local.
  EXPECT_EQ(Found(kernel.FindReadCommand(V("trim_unit_local"), nullptr)).first, 142);
  EXPECT_NE(Found(kernel.FindReadCommand(V("sensor_1_upper_lower_trim_units"), nullptr)).first, 142);
}

}  // namespace
}  // namespace qv::testing
