// The sensor number that the thermocouple resistance commands send and the device echoes: a read
// of sensor 2 leaves the shared sensor index as it was, and a reply for the other sensor fails the
// transaction and stores nothing.

#include <string>

#include "frame/host/testing/SimulatedSessionTest.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

class SensorEcho : public testing::SimulatedSessionTest {
protected:
  void SetUp() override {
    SimulatedSessionTest::SetUp();
    ConnectOrFail();
    kernel = session->Kernel();
    database = session->Components()->DDWorkerDB();
  }

  DDVariablePtr Stored(const std::string& name) {
    return database->ReadObject(DDDefinition::Create(name, DDItemKind::Variable))->MakeVariable();
  }

  IDDKernelPtr kernel;
  IDDWorkerDBPtr database;
};

TEST_F(SensorEcho, ReadingSensorTwoLeavesTheSharedIndexAndAnotherSensorsReplyIsRefused) {
  const auto index = DDDefinition::Create("sensor_number_variable_code", DDItemKind::Variable);
  database->WriteValue(index, Variant(std::uint8_t{0}));
  kernel->ReadVariable(DDDefinition::Create("tc_resistance_value_2", DDItemKind::Variable));
  EXPECT_EQ(session->CommWrapper()->LastResult(), kCommSuccess);
  EXPECT_EQ(Stored("tc_resistance_value_2")->ErrorCode(), 0);
  EXPECT_EQ(CLng(Stored("sensor_number_variable_code")->Value()), 0);

  // The device answers for sensor 1 whichever sensor is asked for.
  SimCommandRow row = *device->Commands().Find(207);
  row.handler = [original = row.handler](SimCommandContext& context) {
    auto result = original(context);
    if (!result.data.empty()) result.data[0] = 0;
    return result;
  };
  device->Commands().Add(row);
  const auto value = Stored("tc_resistance_value_2")->Value();
  const auto command = kernel->GetCommand(DDDefinition::Create("read_tc_resistance_value_status", DDItemKind::Command));
  kernel->ExecuteCommand(command, 1);
  EXPECT_EQ(session->CommWrapper()->LastResult(), kCommNoReply);
  const auto after = Stored("tc_resistance_value_2");
  EXPECT_NE(after->ErrorCode(), 0);
  EXPECT_NE(after->ErrorText().find("does not echo the request"), std::string::npos) << after->ErrorText();
  EXPECT_EQ(CDbl(after->Value()), CDbl(value));
}

}  // namespace
}  // namespace qv
