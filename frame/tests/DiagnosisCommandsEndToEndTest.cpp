// dtmframe's diagnosis subcommands end to end: the real business object created by its ProgID, the
// HART communication DTM and the simulated Q480 on the manual event loop. compare tells equal and
// differing values apart (and its exit code says which), status prints the device status document
// with and without a device, channels lists the channels and doc prints the documentation.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/host/common/HostExitCode.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/tests/DataSetCommandFixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class DiagnosisCommands : public testing::DataSetCommandFixture {
protected:
  // The printed row of a variable: its name and what follows.
  std::string RowOf(const std::string& name) const {
    const std::string text = out.str();
    const auto at = text.find(" " + name + " ");
    if (at == std::string::npos) return "(no row)";
    return text.substr(at + 1, text.find('\n', at) - at - 1);
  }
};

TEST_F(DiagnosisCommands, CompareTellsEqualAndDifferingValuesApart) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Compare), kExitDone) << err.str() << out.str();
  EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
  EXPECT_NE(RowOf("tag").find("TT-480"), std::string::npos) << RowOf("tag");
  EXPECT_EQ(RowOf("tag").substr(RowOf("tag").size() - 5), "equal");

  ASSERT_EQ(Run(HostCommand::Set, {"tag=T<&>\"1", "sensor1_damping_value=2.5"}), kExitDone) << err.str();
  const auto before = fs::last_write_time(file);
  EXPECT_EQ(Run(HostCommand::Compare), kExitDiffers) << err.str() << out.str();
  EXPECT_NE(out.str().find("differ (2 value(s))"), std::string::npos) << out.str();
  for (const char* name : {"tag", "sensor1_damping_value"}) {
    EXPECT_EQ(RowOf(name).substr(RowOf(name).size() - 7), "differs") << RowOf(name);
  }
  EXPECT_NE(RowOf("tag").find("T<&>\"1"), std::string::npos) << "the value as the data set holds it";
  EXPECT_NE(RowOf("descriptor").find("equal"), std::string::npos);
  EXPECT_EQ(fs::last_write_time(file), before) << "a compare leaves the file as it was";
}

// show heads its rows with the upload menu and gives units as doc and read do; compare's columns
// stay apart whatever their width, the data-set column with its units too.
TEST_F(DiagnosisCommands, ShowAndCompareGiveUnitsInColumnsThatStayApart) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
  EXPECT_EQ(out.str().rfind("Upload menu (upload_variables)\n  ", 0), 0u) << out.str();
  for (const auto& [name, unit] : {std::pair{"sensor1_damping_value", "1.0 sec"},
                                   {"high_alarm_level", "21.75 mA"},
                                   {"output_response_threshold", "1.00 %"},
                                   {"drift_limit", "5.00 degC"}}) {
    EXPECT_NE(RowOf(name).find(unit), std::string::npos) << RowOf(name);
  }

  ASSERT_EQ(Run(HostCommand::Compare), kExitDone) << err.str();
  const std::string message = RowOf("message");
  EXPECT_NE(message.find("SIMULATED Q480 TRANSMITTER  SIMULATED Q480 TRANSMITTER  equal"), std::string::npos)
      << message;
  EXPECT_NE(RowOf("sensor1_damping_value").find("1.0 sec"), std::string::npos) << RowOf("sensor1_damping_value");
  const std::string text = out.str();
  const auto header = text.substr(0, text.find('\n'));
  const auto line = text.substr(text.find("Message "), text.find('\n', text.find("Message ")) - text.find("Message "));
  EXPECT_EQ(header.find("Device"), line.find("SIMULATED", line.find("SIMULATED") + 1)) << header << "\n" << line;
}

TEST_F(DiagnosisCommands, CompareWithoutTheDeviceSaysSo) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  EXPECT_EQ(Run(HostCommand::Compare), kExitNoDevice) << out.str();
  EXPECT_EQ(err.str().rfind("dtmframe: no device: No device answered at polling address 0", 0), 0u) << err.str();
}

// Ctrl-C during the compare: it stops once the DTM's call returns, releases the DTM and says so.
TEST_F(DiagnosisCommands, CtrlCStopsTheCompare) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  const SimCommandRow original = *device->Commands().Find(13);
  SimCommandRow pressing = original;
  pressing.handler = [original](SimCommandContext& c) {
    InterruptRequest::Raise();
    return original.handler(c);
  };
  device->Commands().Add(pressing);
  EXPECT_EQ(Run(HostCommand::Compare), kExitError) << out.str();
  EXPECT_EQ(err.str(), "dtmframe: compare cancelled (Ctrl-C)\n");
  EXPECT_EQ(out.str().find("are equal"), std::string::npos) << out.str();
}

// The device refuses to give the tag (read at the connect) or the dynamic variables (read while
// comparing): the compare cannot tell, it never says equal; the device is there, so the run ends
// as values not read, as read and upload end, saying that nothing was compared.
TEST_F(DiagnosisCommands, CompareWithAVariableTheDeviceDidNotGiveCannotTell) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  device->InjectFault(SimFault::RefusalOn(13).Always());
  EXPECT_EQ(Run(HostCommand::Compare), kExitValuesNotRead) << out.str();
  // The line names the first value the device did not give, its command and the cause.
  EXPECT_NE(err.str().find(" values were not read (Tag (tag), command 13: the device refused it: Access restricted); "
                           "the data set could not be compared"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str().find("are equal"), std::string::npos) << out.str();
  device->ClearFaults();
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  device->InjectFault(SimFault::RefusalOn(3).Always());
  EXPECT_EQ(Run(HostCommand::Compare), kExitValuesNotRead) << out.str();
  // The one value of the compare's table that 3 fails (the PV's unit), not the loop current it does not show.
  EXPECT_NE(err.str().find("1 of 26 values were not read (Engineering Units (sensor1_digital_units), command 3: the "
                           "device refused it: Access restricted); the data set could not be compared"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str().find("are equal"), std::string::npos) << out.str();
}

// A device of another type: its identity is refused, and the values the DTM then holds are not
// compared with the data set.
TEST_F(DiagnosisCommands, CompareWithAnotherDeviceCannotTell) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  device->InjectFault(SimFault::WrongIdentity().Always());
  EXPECT_EQ(Run(HostCommand::Compare), kExitWrongDevice) << out.str();
  EXPECT_NE(err.str().find("wrong device"), std::string::npos) << err.str();
  EXPECT_EQ(out.str().find("are equal"), std::string::npos) << out.str();
}

TEST_F(DiagnosisCommands, StatusPrintsTheDeviceStatusDocument) {
  ASSERT_EQ(Run(HostCommand::Status), kExitDone) << err.str();
  EXPECT_NE(out.str().find("Device status  ok"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("no status bit set"), std::string::npos) << out.str();

  // A failed sensor: the malfunction bit and, through command 48, the additional status.
  device = std::make_shared<SimulatedQ480>();
  device->State().process.sensor1Failed = true;
  ASSERT_EQ(Run(HostCommand::Status), kExitDone) << err.str();
  EXPECT_NE(out.str().find("Device status  error"), std::string::npos) << out.str();
  for (const char* bit : {"128  Field Device Malfunction", "16  More Status Available", "1  Sensor 1 Open"}) {
    EXPECT_NE(out.str().find(bit), std::string::npos) << bit << "\n" << out.str();
  }
}

// Ctrl-C while the status connects: it stops, gives the device back and says so.
TEST_F(DiagnosisCommands, CtrlCStopsTheStatus) {
  const SimCommandRow original = *device->Commands().Find(0);
  SimCommandRow pressing = original;
  pressing.handler = [original](SimCommandContext& c) {
    InterruptRequest::Raise();
    return original.handler(c);
  };
  device->Commands().Add(pressing);
  EXPECT_EQ(Run(HostCommand::Status), kExitError) << out.str();
  EXPECT_EQ(err.str(), "dtmframe: status cancelled (Ctrl-C)\n");
  EXPECT_EQ(out.str().find("Device status"), std::string::npos) << out.str();
}

TEST_F(DiagnosisCommands, StatusWithoutTheDeviceIsNoConnection) {
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  EXPECT_EQ(Run(HostCommand::Status), kExitNoDevice) << out.str();
  EXPECT_NE(err.str().find("no device"), std::string::npos) << err.str();
}

TEST_F(DiagnosisCommands, ChannelsAndDocumentationOfADataSet) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Channels), kExitDone) << err.str();
  EXPECT_NE(out.str().find("Q480_1/PV_PRIMARY_VARIABLE_ID"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("PV_PRIMARY_VARIABLE_UNIT   byte"), std::string::npos) << out.str();

  ASSERT_EQ(Run(HostCommand::Set, {"descriptor=A<B>&C"}), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Doc), kExitDone) << err.str();
  EXPECT_NE(out.str().find("Offline Parameters"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("A<B>&C"), std::string::npos) << "escaped in the document, read back whole";
}

}  // namespace
}  // namespace qv
