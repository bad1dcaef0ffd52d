// The whole road through the real DTM library and device data model: the frame host's DTM and
// its online component model, the communication wrapper, the HART communication DTM and the simulated Q480,
// on the manual event loop (every time-out runs on virtual time).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/HartIpTransport.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/console/ConsoleContainer.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/testing/LastResult.h"
#include "frame/host/testing/SimulatedSessionTest.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "platform/automation/Variant.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/FdtTypes.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

constexpr std::int32_t kConnected = DTMOnlineStateConnected;
constexpr std::int32_t kWrongDevice = DTMOnlineStateWrongDevice;
constexpr std::int32_t kNoDevice = DTMOnlineStateNoDevice;
constexpr std::int32_t kNotConnected = DTMOnlineStateNotConnected;
// The period of the DTM's job handler.
constexpr std::int64_t kJobTickMs = 300;

// The DTM's report of the simulated transmitter presenting another device type (0x5B01) and
// device revision 3, as the console shows it (the DTM's CR LF become line ends, later lines
// indented): a minimum alone is ">= N", a variable without a label is named by its DD name.
constexpr const char* kWrongDeviceMessage =
    "The connected device does not match to the current DTM.\n  Check failed for follwing items:"
    "\n  \tModel:\n  \t\tDEVICE: 23297\n  \t\tEXPECTED: 23422 (Q480P) [!]"
    "\n  \tUniversal:\n  \t\tDEVICE: 7\n  \t\tEXPECTED: >= 7"
    "\n  \tField Device:\n  \t\tDEVICE: 3\n  \t\tEXPECTED: 6..253 [!]"
    "\n  \tSoftware:\n  \t\tDEVICE: 2"
    "\n  \tHardware:\n  \t\tDEVICE: 1"
    "\n  \tmanufacturer_id:\n  \t\tDEVICE: Thornvale (249)\n  \t\tEXPECTED: 249 (Thornvale)";

class FrameEndToEnd : public testing::SimulatedSessionTest {
protected:
  std::string Display(const std::string& name) { return session->Read(name)->Value().ToString(); }
  // The units the primary variable's row shows.
  std::string rowsUnits() { return readings->DynamicRows().front().units; }
  // The entries of the process variables' menu of the online model.
  std::vector<std::string> ProcessVariables() {
    const auto menu =
        session->Components()->DDKernel()->GetMenu(DDDefinition::Create("__KVX__process_variables", DDItemKind::Menu));
    std::vector<std::string> entries;
    for (const auto& item : *menu->Items()) entries.push_back(item->Definition()->Name());
    return entries;
  }
};

TEST_F(FrameEndToEnd, ConnectsAndPassesTheIdentityCheck) {
  ConnectOrFail();
  EXPECT_EQ(session->OnlineState(), kConnected);
  EXPECT_EQ(session->Frame().Online(), true);
  EXPECT_EQ(session->DtmState(), DtmState::Online);
  EXPECT_GE(device->CommandCount(0), 2u);  // the channel's connect and the DTM's identity check
  EXPECT_TRUE(gui->UserMessages().empty());
}

// The host drives the business object as a frame does: online after SetCommunication and its
// connect job, then the communication and the instance given back through the DTM's release jobs,
// also after a connect that failed.
TEST_F(FrameEndToEnd, DisconnectReleasesTheCommunicationAndTheInstance) {
  const struct {
    bool wrongDevice;
    std::int32_t stateOnceConnected;
  } cases[] = {{false, 7}, {true, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrongDevice ? "wrong device" : "connected");
    readings.reset();
    session = std::make_unique<OnlineDtm>(gui);
    if (c.wrongDevice) device->InjectFault(SimFault::WrongIdentity().Always());
    ConnectSimulated();
    EXPECT_EQ(session->DtmState(), c.stateOnceConnected);
    const auto before = loop->Now();
    session->Disconnect();
    // Each release job follows its event (its start, the disconnect response, the job before it),
    // not the job handler's periodic tick.
    EXPECT_LT(loop->Now() - before, kJobTickMs);
    EXPECT_TRUE(session->Frame().PreparedToReleaseCommunication());
    EXPECT_TRUE(session->Frame().PreparedToRelease());
    EXPECT_EQ(session->DtmState(), DtmState::Zombie);  // released
    EXPECT_EQ(session->Frame().DataSetHolder(), "");
    device->ClearFaults();
  }
}

TEST_F(FrameEndToEnd, WrongIdentityFailsTheCheckWithTheDtmsMessage) {
  device->InjectFault(SimFault::WrongIdentity().Always());
  const auto result = ConnectSimulated();
  EXPECT_EQ(result.outcome, OnlineDtm::Outcome::WrongDevice);
  // The wrapper passes through WrongDevice and disconnects at once.
  EXPECT_NE(std::find(gui->OnlineStates().begin(), gui->OnlineStates().end(), kWrongDevice), gui->OnlineStates().end());
  EXPECT_EQ(session->OnlineState(), kNotConnected);
  EXPECT_NE(session->Frame().Online(), true);
  // The manufacturer has no label in the device description.
  EXPECT_EQ(result.message, kWrongDeviceMessage);
}

// Once the control library is registered (as "dtmframe gui" does), the DTM's message control
// takes the DTM's messages where the process has windows and sends its error messages to the
// frame; a console process has none, and there the messages reach the console as before. Either
// way a failed connect carries the DTM's own text.
class FrameWithControlsEndToEnd : public testing::SimulatedSessionTest {
protected:
  static void SetUpTestSuite() {
    SimulatedSessionTest::SetUpTestSuite();
    controls() = RegisterModuleFile(QV_DTMCORECTRL_PATH).classes;
  }
  // The other suites run without the controls.
  static void TearDownTestSuite() {
    for (const auto& entry : controls()) ClassRegistry::Instance().UnregisterClass(entry.clsid);
    controls().clear();
  }

  void ExpectTheDtmsMessages() {
    device->InjectFault(SimFault::WrongIdentity().Always());
    auto result = ConnectSimulated();
    EXPECT_EQ(result.outcome, OnlineDtm::Outcome::WrongDevice);
    EXPECT_EQ(result.message, kWrongDeviceMessage);
    device->ClearFaults();

    session = std::make_unique<OnlineDtm>(gui);
    device->InjectFault(SimFault::RefusalOn(0, 16).Always());
    result = ConnectSimulated();
    EXPECT_EQ(result.outcome, OnlineDtm::Outcome::NoDevice);
    EXPECT_EQ(result.message.rfind("Connection to device could not be established!", 0), 0u) << result.message;
  }

private:
  static std::vector<ClassEntry>& controls() {
    static std::vector<ClassEntry> classes;
    return classes;
  }
};

TEST_F(FrameWithControlsEndToEnd, AConsoleProcessGetsTheDtmsMessages) {
  ExpectTheDtmsMessages();
  EXPECT_TRUE(session->Frame().Messages().empty());
}

TEST_F(FrameWithControlsEndToEnd, WithWindowsTheMessageControlSendsThemToTheFrame) {
  const testing::ScopedOffscreenApplication application;
  ExpectTheDtmsMessages();
  // The error message of the refused connect went to the frame.
  ASSERT_FALSE(session->Frame().Messages().empty());
  EXPECT_EQ(session->Frame().Messages().back().rfind("Connection to device could not be established!", 0), 0u);
  session.reset();
}

TEST_F(FrameEndToEnd, SilentDeviceIsNoDeviceWithinTheTimeOuts) {
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  const auto result = ConnectSimulated();
  EXPECT_EQ(result.outcome, OnlineDtm::Outcome::NoDevice);
  EXPECT_NE(std::find(gui->OnlineStates().begin(), gui->OnlineStates().end(), kNoDevice), gui->OnlineStates().end());
  EXPECT_EQ(session->OnlineState(), kNotConnected);
  // The DTM's text carries the channel's cause; the verdict every subcommand gives names the cause.
  EXPECT_EQ(result.message.rfind("Connection to device could not be established!\n  No device answered", 0), 0u)
      << result.message;
  EXPECT_EQ(result.verdict.exitCode, kExitNoDevice);
  EXPECT_EQ(result.verdict.message.rfind("no device: No device answered at polling address 0 (No answer from the "
                                         "device within",
                                         0),
            0u)
      << result.verdict.message;
  EXPECT_LT(loop->Now(), 30000);
}

TEST_F(FrameEndToEnd, AFailedConnectIsReportedOnceWithItsCause) {
  // The console writes the DTM's message of a failed connect only through the result.
  gui->SetQuiet(false);
  HartIpTestServer server(device);
  HartIpTransportOptions options;
  options.port = server.Port();
  server.Stop();  // nobody listens: refused
  const auto result = session->Connect(HartCommunicationDtm::Create(std::make_shared<HartIpTransport>(options)));
  EXPECT_EQ(result.outcome, OnlineDtm::Outcome::NoDevice);
  EXPECT_NE(result.message.find("could not be opened: connect: Connection refused"), std::string::npos)
      << result.message;
  EXPECT_EQ(console.str().find("Connection to device could not be established!"), std::string::npos) << console.str();
}

TEST_F(FrameEndToEnd, ReadsTheUniversalVariables) {
  ConnectOrFail();
  const auto& identity = device->State().identity;
  EXPECT_EQ(session->Read("manufacturer_id")->Value().ToLong(), identity.manufacturerId);
  EXPECT_EQ(session->Read("device_type")->Value().ToLong(), identity.expandedDeviceType);
  EXPECT_EQ(session->Read("universal_revision")->Value().ToLong(), 7);
  EXPECT_EQ(session->Read("transmitter_revision")->Value().ToLong(), 6);
  EXPECT_EQ(session->Read("device_id")->Value().ToLong(), static_cast<std::int32_t>(identity.deviceId));
  // Packed ASCII keeps its blanks.
  EXPECT_EQ(Display("tag"), "TT-480  ");
  EXPECT_EQ(Display("descriptor"), "Q480 TEMPERATURE");
  EXPECT_EQ(Display("message"), "SIMULATED Q480 TRANSMITTER      ");
  EXPECT_EQ(readings->DisplayString(session->Read("date")), "2024-03-15");
  EXPECT_EQ(session->Read("final_assembly_number")->Value().ToLong(), 480001);
  EXPECT_EQ(session->Read("polling_address")->Value().ToLong(), 0);

  const auto current = session->Read("loopCurrent")->Value().ToDouble();
  const auto percent = session->Read("percentRange")->Value().ToDouble();
  EXPECT_NEAR(current, 4.0 + 16.0 * percent / 100.0, 0.05);
  EXPECT_NEAR(percent, device->State().PercentOfRange(), 0.5);
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_TRUE(gui->UserMessages().empty());
}

// The range values (command 15) and the dynamic variables (commands 1, 3) refer to the device
// variable that the dynamic-variable codes select; those codes come from command 50.
TEST_F(FrameEndToEnd, ReadsTheRangeAndDynamicVariables) {
  ConnectOrFail();
  EXPECT_EQ(session->Read("primary_variable_code")->Value().ToLong(), 2);
  EXPECT_EQ(session->Read("secondary_variable_code")->Value().ToLong(), 3);
  EXPECT_EQ(session->Read("quaternary_variable_code")->Value().ToLong(), 0);
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_EQ(device->CommandCount(50), 1u) << "one command reads all four codes";

  EXPECT_TRUE(readings->Described("primary_variable_code", "DIGITAL_UNITS"));
  EXPECT_EQ(session->Read("upperRange_value")->Value().ToDouble(), 100.0);
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_EQ(session->Read("lowerRange_value")->Value().ToDouble(), 0.0);
  const auto pv = readings->ReadDeviceVariableMember("primary_variable_code", "DIGITAL_VALUE")->Value().ToDouble();
  EXPECT_NEAR(pv, 21.5, 0.2);
  const auto rows = readings->DynamicRows();
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& row : rows) EXPECT_FALSE(row.failure) << row.name << ": " << *row.failure;
  EXPECT_EQ(rows[0].units, "degC");
}

// The process variables (the trend's curves, the observe view's values) are the loop current and
// the dynamic variables the device assigns; with its command 50 refused the assignment is unknown,
// and none stands under the name of the device variable of code 0.
TEST_F(FrameEndToEnd, TheProcessVariablesAreTheDynamicVariablesTheDeviceAssigns) {
  ConnectOrFail();
  EXPECT_EQ(ProcessVariables(),
            (std::vector<std::string>{"loopCurrent", "sensor1_digital_value", "sensor2_digital_value",
                                      "electronics_temperature_digital_value", "differential_digital_value"}));
}

TEST_F(FrameEndToEnd, TheProcessVariablesLeaveOutAnAssignmentTheDeviceRefused) {
  device->InjectFault(SimFault::RefusalOn(50, 16).Always());
  ConnectOrFail();
  EXPECT_EQ(ProcessVariables(), std::vector<std::string>{"loopCurrent"});
}

// The sensor set-up through the device-specific commands 140 (read) and 141 (write).
TEST_F(FrameEndToEnd, ReadsAndWritesTheSensorSetUp) {
  ConnectOrFail();
  EXPECT_EQ(session->Read("sensor_1_type")->Value().ToLong(), 1);
  EXPECT_EQ(session->Read("sensor_1_connection")->Value().ToLong(), 3);
  // One reply gives sensor 1's type and connection; sensor 1's connection choices depend on
  // sensor 2's type, read with a second command 140.
  EXPECT_EQ(device->CommandCount(140), 2u);
  EXPECT_EQ(rowsUnits(), "degC");

  session->Write({{"sensor_2_type", Variant(std::uint8_t{131})}, {"sensor_2_connection", Variant(std::uint8_t{2})}});
  EXPECT_EQ(device->State().configuration.sensors[1].type, 131);
  EXPECT_EQ(device->State().configuration.sensors[1].connection, 2);
  EXPECT_EQ(device->CommandCount(141), 2u) << "one write for each variable written";
  EXPECT_GE(testing::LastResult(*session), kCommSuccess);
}

TEST_F(FrameEndToEnd, WritesTagAndDescriptorAndReadsThemBack) {
  ConnectOrFail();
  session->Write({{"tag", Variant(std::string("TT-NEW"))}, {"descriptor", Variant(std::string("NEW DESCRIPTOR"))}});
  // Written as packed ASCII of the fields' full lengths.
  EXPECT_EQ(device->State().configuration.tag, "TT-NEW  ");
  EXPECT_EQ(device->State().configuration.descriptor, "NEW DESCRIPTOR  ");
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_EQ(Display("tag"), "TT-NEW  ");
  EXPECT_EQ(Display("descriptor"), "NEW DESCRIPTOR  ");
}

// A busy reply is tried again only when it carries data bytes; one without data ends the read.
TEST_F(FrameEndToEnd, BusyRepliesWithDataAreRetried) {
  ConnectOrFail();
  const auto before = device->CommandCount(12);
  device->InjectFault(SimFault::BusyOn(12, 1).Times(2));
  const auto message = session->Read("message");
  EXPECT_EQ(message->Value().ToString(), "SIMULATED Q480 TRANSMITTER      ");
  EXPECT_EQ(device->CommandCount(12) - before, 3u);
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_EQ(device->ActiveFaultCount(), 0u);
}

// A device busy once is asked again, also when its busy reply carried no data bytes.
TEST_F(FrameEndToEnd, BusyReplyWithoutDataIsAskedAgain) {
  ConnectOrFail();
  const auto before = device->CommandCount(16);
  device->InjectFault(SimFault::BusyOn(16));
  session->Read("final_assembly_number");
  EXPECT_EQ(device->CommandCount(16) - before, 2u);
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
}

TEST_F(FrameEndToEnd, LostDeviceEndsTheReadWithACommunicationError) {
  ConnectOrFail();
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  const auto start = loop->Now();
  bool failed = false;
  try {
    const auto variable = session->Read("final_assembly_number");
    failed = testing::LastResult(*session) < 0 || !variable || variable->ErrorCode() != 0;
  } catch (const ComError&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_LT(testing::LastResult(*session), kCommSuccess);
  EXPECT_LT(loop->Now() - start, 5 * 60 * 1000);  // virtual time: ended by the time-outs, not by luck
}

TEST_F(FrameEndToEnd, ConnectsAndReadsOverHartIp) {
  HartIpTestServer server(device);
  const int pumpTimer = loop->StartTimer(1, [&] { server.Pump(0); });
  HartIpTransportOptions options;
  options.port = server.Port();
  const auto result = session->Connect(HartCommunicationDtm::Create(std::make_shared<HartIpTransport>(options)));
  ASSERT_EQ(result.outcome, OnlineDtm::Outcome::Connected) << result.message;
  EXPECT_EQ(Display("tag"), "TT-480  ");
  EXPECT_EQ(session->Read("final_assembly_number")->Value().ToLong(), 480001);
  EXPECT_GE(server.Counters().pdus, 4);
  readings.reset();
  session.reset();
  loop->StopTimer(pumpTimer);
}

}  // namespace
}  // namespace qv
