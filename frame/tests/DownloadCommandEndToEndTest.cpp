// dtmframe download end to end: the real business object and its download job, the HART
// communication DTM and the simulated Q480 on the manual event loop. What set changed offline
// reaches the device and comes back with a fresh upload; a value the device refuses is reported
// and stays marked in the file; a lost device and Ctrl-C leave the file as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/commands/DataSetCommands.h"
#include "frame/host/commands/DiagnosisCommands.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/PumpUntil.h"
#include "interfaces/dtm/ICommBusinessObject.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/ComparedRows.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The simulated transmitter's channel, which does something (Ctrl-C, a fault) when the device
// receives a command.
class TriggeringTransport : public SimulatedTransport {
public:
  TriggeringTransport(std::shared_ptr<SimulatedQ480> device, int command, std::function<void()> action)
      : SimulatedTransport(std::move(device)), command_(command), action_(std::move(action)) {}
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override {
    if (command == command_) action_();
    SimulatedTransport::Transact(address, command, std::move(data), std::move(done));
  }

private:
  int command_;
  std::function<void()> action_;
};

// The simulated transmitter's channel, which keeps every request it carries.
class RecordingTransport : public SimulatedTransport {
public:
  using SimulatedTransport::SimulatedTransport;
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override {
    sent.emplace_back(command, data);
    SimulatedTransport::Transact(address, command, std::move(data), std::move(done));
  }
  int Count(int command) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.first == command; }));
  }

  std::vector<std::pair<int, std::vector<std::uint8_t>>> sent;
};

class DownloadCommandTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
  }
  void TearDown() override {
    SetDtmSetting("ContinueDownloadAfterError", 0);
    SetDtmSetting("AuditTrailMode", 0);
  }

  static void SetDtmSetting(const std::string& name, std::uint32_t value) {
    RegistryHive::Default()->SetDword(kDtmRegistryKey, name, value);
  }

  int Dtmframe(HostCommand command, std::vector<std::string> assignments = {}) {
    HostOptions options;
    options.command = command;
    options.dataSetFile = file.string();
    options.assignments = std::move(assignments);
    out.str("");
    err.str("");
    const DataSetCommandContext context{
        options, [this] { return transport ? transport : std::make_shared<SimulatedTransport>(device); }, out, err};
    return IsDiagnosisCommand(command) ? RunDiagnosisCommand(context) : RunDataSetCommand(context);
  }
  std::string FileBytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Whether the file's data set holds the variable marked to be written.
  bool MarkedInFile(const std::string& name) {
    DtmInstance dtm({}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
    dtm.StartRestored(LoadDataSetFile(file));
    const auto model = dtm.As<IFdtModelProvider>()->OfflineComponentsObject();
    const auto entry = model->DDWorkerDB()->ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
    const bool marked = entry && entry->Variable() && entry->Variable()->ToBeWritten();
    dtm.Release();
    return marked;
  }
  // The command the DTM writes the file's variable with; -1 none.
  int WriteCommandOf(const std::string& name) {
    DtmInstance dtm({}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
    dtm.StartRestored(LoadDataSetFile(file));
    const auto kernel = dtm.As<IFdtModelProvider>()->OfflineComponentsObject()->DDKernel();
    const auto command = kernel->FindWriteCommand(DDDefinition::Create(name, DDItemKind::Variable));
    const int number = command && command->Command() ? command->Command()->Number() : -1;
    dtm.Release();
    return number;
  }
  // An uploaded data set with the changes made offline.
  void UploadAndSet(const std::vector<std::string>& assignments) {
    ASSERT_EQ(Dtmframe(HostCommand::Upload), 0) << err.str();
    ASSERT_EQ(Dtmframe(HostCommand::Set, assignments), 0) << err.str();
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::shared_ptr<IHartTransport> transport;
  testing::TempFolder folder;
  fs::path file = fs::path(folder.Path()) / "q480.ds";
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(DownloadCommandTest, ASetValueReachesTheDeviceAndComesBackWithAFreshUpload) {
  UploadAndSet({"message=WRITTEN BY DOWNLOAD", "sensor1_damping_value=2.5"});
  ASSERT_TRUE(MarkedInFile("message"));
  ASSERT_EQ(Dtmframe(HostCommand::Download), 0) << err.str();
  EXPECT_NE(out.str().find("Downloaded " + file.string()), std::string::npos) << out.str();
  EXPECT_EQ(device->State().configuration.message.substr(0, 19), "WRITTEN BY DOWNLOAD");
  EXPECT_FALSE(MarkedInFile("message"));
  EXPECT_FALSE(MarkedInFile("sensor1_damping_value"));

  ASSERT_EQ(Dtmframe(HostCommand::Upload), 0) << err.str();
  ASSERT_EQ(Dtmframe(HostCommand::Show), 0) << err.str();
  EXPECT_NE(out.str().find("WRITTEN BY DOWNLOAD"), std::string::npos) << out.str();
}

// The PV put on sensor 2 offline: the data set does not keep sensor 2's units, so the download
// writes no unit nobody read; it moves the PV first and then asks the device for the units.
TEST_F(DownloadCommandTest, APvMovedOfflineTakesItsUnitsFromTheDevice) {
  auto recorder = std::make_shared<RecordingTransport>(device);
  transport = recorder;
  UploadAndSet({"primary_variable_code=3"});
  recorder->sent.clear();
  ASSERT_EQ(Dtmframe(HostCommand::Download), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(device->State().configuration.dynamicVariableCodes[0], 3);
  EXPECT_EQ(device->State().configuration.units, 32);
  const auto at = [&](int command) {
    return std::find_if(recorder->sent.begin(), recorder->sent.end(),
                        [&](const auto& s) { return s.first == command; });
  };
  // The PV's units are read (command 1) only once the device has the PV on sensor 2 (command 51).
  ASSERT_NE(at(51), recorder->sent.end());
  ASSERT_NE(at(1), recorder->sent.end());
  EXPECT_LT(at(51), at(1));
  for (const auto& [command, request] : recorder->sent) {
    if (command == 44 || command == 35) {
      EXPECT_EQ(request.at(0), 32) << "command " << command;
    }
  }
  EXPECT_FALSE(MarkedInFile("primary_variable_code"));
  ASSERT_EQ(Dtmframe(HostCommand::Upload), 0) << err.str();
  ASSERT_EQ(Dtmframe(HostCommand::Show), 0) << err.str();
  EXPECT_NE(out.str().find("sensor2_digital_units          degC"), std::string::npos) << out.str();
}

// A PV change to a device busy at command 51 throughout: one spell of tries, as for a value's write,
// the PV named and left marked.
TEST_F(DownloadCommandTest, AnAssignmentBusyThroughoutIsTriedForOneSpell) {
  auto recorder = std::make_shared<RecordingTransport>(device);
  transport = recorder;
  UploadAndSet({"primary_variable_code=3"});
  device->InjectFault(SimFault::BusyOn(51).Always());
  recorder->sent.clear();
  EXPECT_EQ(Dtmframe(HostCommand::Download), 1);
  EXPECT_NE(err.str().find("Primary Variable (primary_variable_code), command 51: the device stayed busy"),
            std::string::npos)
      << err.str();
  EXPECT_TRUE(MarkedInFile("primary_variable_code"));
  const int assignmentTries = recorder->Count(51);
  // The same spell for a value's own write: the message, command 17.
  device = std::make_shared<SimulatedQ480>();
  recorder = std::make_shared<RecordingTransport>(device);
  transport = recorder;
  UploadAndSet({"message=BUSY"});
  device->InjectFault(SimFault::BusyOn(17).Always());
  EXPECT_EQ(Dtmframe(HostCommand::Download), 1);
  EXPECT_GT(assignmentTries, 1);
  EXPECT_EQ(assignmentTries, recorder->Count(17));
}

// With the PV on sensor 2 the upload, the download and the compare read what they need of command 3
// by other commands: 3 is not sent, and a fault there changes nothing.
TEST_F(DownloadCommandTest, WithThePvOnSensor2NoCommand3IsSent) {
  auto recorder = std::make_shared<RecordingTransport>(device);
  transport = recorder;
  UploadAndSet({"primary_variable_code=3"});
  ASSERT_EQ(Dtmframe(HostCommand::Download), 0) << err.str();
  device->InjectFault(SimFault::NoAnswerOn(3).Always());
  for (const HostCommand command : {HostCommand::Upload, HostCommand::Download, HostCommand::Compare}) {
    recorder->sent.clear();
    EXPECT_EQ(Dtmframe(command), 0) << err.str();
    EXPECT_EQ(recorder->Count(3), 0);
    EXPECT_GT(recorder->sent.size(), 0u);
  }
}

// Where the device does not give the units, no unit nobody read goes out and the report names the
// item instead of a bare failure.
TEST_F(DownloadCommandTest, AUnitTheDeviceDoesNotGiveIsNamed) {
  for (const std::uint32_t continueAfterError : {0u, 1u}) {
    SCOPED_TRACE(continueAfterError);
    SetDtmSetting("ContinueDownloadAfterError", continueAfterError);
    device = std::make_shared<SimulatedQ480>();
    auto recorder = std::make_shared<RecordingTransport>(device);
    transport = recorder;
    UploadAndSet({"primary_variable_code=3"});
    for (const int command : {1, 3, 9, 33, 54, 110}) device->InjectFault(SimFault::RefusalOn(command).Always());
    // The units the download reads but does not write were not read: values not read.
    EXPECT_EQ(Dtmframe(HostCommand::Download), kExitValuesNotRead);
    EXPECT_NE(err.str().find("Engineering Units"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Access restricted"), std::string::npos) << err.str();
    EXPECT_EQ(recorder->Count(44), 0);
    EXPECT_EQ(recorder->Count(35), 0);
    EXPECT_EQ(err.str().find("Invalid selection"), std::string::npos) << err.str();
  }
}

TEST_F(DownloadCommandTest, ARefusedWriteIsReportedAndStaysMarkedInTheFile) {
  struct Case {
    std::uint32_t continueAfterError;
    std::vector<const char*> says;
  };
  const Case cases[] = {
      {0, {"the DTM says: Download Failed!\n  ", "(message): "}},
      {1,
       {"the DTM says: One or more parameter values were not written to the device:\n  Parameter Name, Reason\n  ",
        "\n  The device might be in a non-consistent state;\n  please repeat the download.\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.continueAfterError);
    SetDtmSetting("ContinueDownloadAfterError", c.continueAfterError);
    device = std::make_shared<SimulatedQ480>();
    UploadAndSet({"message=REFUSED BY THE DEVICE"});
    device->InjectFault(SimFault::RefusalOn(17).Always());  // write message: access restricted
    EXPECT_EQ(Dtmframe(HostCommand::Download), 1);
    for (const char* text : c.says) EXPECT_NE(err.str().find(text), std::string::npos) << text << "\n" << err.str();
    EXPECT_NE(err.str().find("the values not written stay marked in " + file.string()), std::string::npos) << err.str();
    EXPECT_EQ(device->State().configuration.message.substr(0, 9), "SIMULATED");
    EXPECT_TRUE(MarkedInFile("message"));
  }
}

// A refused command names the values it carried that were being written, with the device's
// reason, not the first value of its reply; a delayed write is asked for again until it is done.
TEST_F(DownloadCommandTest, ARefusedOrDelayedWriteIsToldByTheValuesItCarried) {
  UploadAndSet({"lowerRange_value=-1e9"});
  EXPECT_EQ(Dtmframe(HostCommand::Download), 1);
  EXPECT_NE(err.str().find("Upper Range Value (upperRange_value) and Lower Range Value (lowerRange_value): Lower range "
                           "value too low"),
            std::string::npos)
      << err.str();

  // dtmframe's own line names the value the refusal's text names, not the command's first.
  device = std::make_shared<SimulatedQ480>();
  UploadAndSet({"message=ALARMS"});
  device->InjectFault(SimFault::RefusalOn(155, 12).Always());
  EXPECT_EQ(Dtmframe(HostCommand::Download), 1);
  EXPECT_NE(err.str().find("dtmframe: the download failed: Low Alarm (low_alarm_level), command 155: the device "
                           "refused it: Invalid Low Alarm Value;"),
            std::string::npos)
      << err.str();

  device = std::make_shared<SimulatedQ480>();
  UploadAndSet({"tag=DLY", "message=DELAYED"});
  device->InjectFault(SimFault::DelayedOn(18));
  device->InjectFault(SimFault::DelayedOn(17).Times(2));
  ASSERT_EQ(Dtmframe(HostCommand::Download), 0) << err.str();
  EXPECT_EQ(device->State().configuration.tag.substr(0, 3), "DLY");
  EXPECT_EQ(device->State().configuration.message.substr(0, 7), "DELAYED");
  EXPECT_FALSE(MarkedInFile("tag"));
}

// A write refused or cut short names the value the data set changed that the command carries, not
// the command's first value, unless the refusal's text names another.
TEST_F(DownloadCommandTest, AFailedWriteNamesTheChangeItCarried) {
  struct Case {
    const char* change;
    SimFault fault;
    const char* says;
  };
  const Case cases[] = {
      {"upperRange_value=90", SimFault::RefusalOn(35).Always(),
       "the download failed: Upper Range Value (upperRange_value), command 35: the device refused it"},
      {"drift_limit=4", SimFault::RefusalOn(198).Always(),
       "the download failed: Threshold (drift_limit), command 198: the device refused it"},
      {"meter_bar_graph=1", SimFault::ShortReplyOn(153).Always(),
       "the download failed: Bar Graph (meter_bar_graph), command 153: the reply was cut short"},
      // A refusal whose text names a value, in any letters' case, is captioned by it; one naming
      // both range values keeps the value the send failed on.
      {"lowerRange_value=5", SimFault::RefusalOn(35, 11).Always(),
       "the download failed: Upper Range Value (upperRange_value), command 35: the device refused it: Upper range "
       "value too high"},
      {"upperRange_value=90", SimFault::RefusalOn(35, 9).Always(),
       "the download failed: Lower Range Value (lowerRange_value), command 35: the device refused it: Lower range "
       "value too high"},
      {"upperRange_value=90", SimFault::RefusalOn(35, 13).Always(),
       "the download failed: Upper Range Value (upperRange_value), command 35: the device refused it: Lower range "
       "value and upper range value out of limits"},
      // A warning without the values is no refusal: the device may have set others.
      {"upperRange_value=90", SimFault::RefusalOn(35, 8).Always(),
       "the download failed: Upper Range Value (upperRange_value), command 35: the device answered with a warning but "
       "no values: Set to nearest possible value; the device may have taken another value"},
      {"lowerRange_value=5", SimFault::RefusalOn(35, 14).Always(),
       "the download failed: Lower Range Value (lowerRange_value), command 35: the device answered with a warning but "
       "no values: Span too small; the device may have taken another value"},
      {"sensor1_damping_value=3", SimFault::RefusalOn(34, 8).Always(),
       "the download failed: Damping (sensor1_damping_value), command 34: the device answered with a warning but no "
       "values: Set to nearest possible value; the device may have taken another value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    device = std::make_shared<SimulatedQ480>();
    UploadAndSet({c.change});
    device->InjectFault(c.fault);
    EXPECT_EQ(Dtmframe(HostCommand::Download), 1);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("(response code"), std::string::npos) << err.str();
  }
}

// The tag goes to the device with the download and is the connection's setting too: copying the
// connection settings back at the disconnect does not overwrite the edit the device refused.
// The download does not write the drift alert's mode: the write of the drift alert (198) carries the
// mode it reads with command 196. Where that read fails, nothing goes out with the mode the data set
// held from its upload, and the download ends by the read's cause.
TEST_F(DownloadCommandTest, AWriteIsNotSentWithAValueWhoseReadFailed) {
  struct Case {
    SimFault fault;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {SimFault::RefusalOn(196).Always(), kExitValuesNotRead, "command 196: the device refused it"},
      {SimFault::BusyOn(196).Always(), kExitValuesNotRead, "command 196: the device stayed busy (response code 32)"},
      {SimFault::CommErrorOn(196).Always(), kExitValuesNotRead, "command 196: communication error 0x88"},
      {SimFault::NoAnswerOn(196).Always(), kExitNoDevice, "no device: the device stopped answering"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    device = std::make_shared<SimulatedQ480>();
    auto recorder = std::make_shared<RecordingTransport>(device);
    transport = recorder;
    UploadAndSet({"drift_limit=7"});
    // Changed at the device since the upload.
    device->State().configuration.driftAlertMode = 0;
    device->InjectFault(c.fault);
    EXPECT_EQ(Dtmframe(HostCommand::Download), c.exitCode) << err.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(recorder->Count(198), 0);
    EXPECT_EQ(device->CommandCount(198), 0u);
    EXPECT_EQ(device->State().configuration.driftAlertMode, 0);
    EXPECT_EQ(device->State().configuration.driftLimit, 5.0f);
    EXPECT_TRUE(MarkedInFile("drift_limit"));
  }
}

// A reply cut short to the sensor set-up (141) ends 1, whichever types change: a new type's reply
// carries the warning "new sensor limits set", which takes nothing of a reply that did not come
// whole. The line names the type that changed, where the cut send carried it, else the type that
// send carried: only a type that was sent may have been taken. The changes stay marked.
TEST_F(DownloadCommandTest, ASensorSetUpCutShortEndsOneAndStaysMarked) {
  struct Case {
    std::vector<std::string> changes;
    const char* named;
  };
  const Case cases[] = {
      {{"sensor_1_type=PT500, a=385", "sensor_2_type=PT500, a=385"}, "Sensor 1 Type (sensor_1_type)"},
      {{"sensor_1_type=PT500, a=385"}, "Sensor 1 Type (sensor_1_type)"},
      // Sensor 1's send, cut, carried no change; sensor 2's was never sent.
      {{"sensor_2_type=PT500, a=385"}, "Sensor 1 Type (sensor_1_type)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changes.back());
    device = std::make_shared<SimulatedQ480>();
    transport.reset();
    UploadAndSet(c.changes);
    device->InjectFault(SimFault::ShortReplyOn(141).Always());
    EXPECT_EQ(Dtmframe(HostCommand::Download), kExitError) << err.str();
    EXPECT_NE(err.str().find(std::string("dtmframe: the download failed: ") + c.named +
                             ", command 141: the reply was cut short; the device may have taken the value; the "
                             "values not written stay marked in "),
              std::string::npos)
        << err.str();
    for (const auto& name : testing::AssignedNames(c.changes)) EXPECT_TRUE(MarkedInFile(name)) << name;
  }
}

// A download is judged by its own requests and replies: the error an earlier download left in
// the file (a read busy past its tries, a write refused) fails no later download, which sends
// none of that command or is answered; a value refused again fails again.
TEST_F(DownloadCommandTest, AnEarlierRunsErrorFailsNoLaterDownload) {
  struct Case {
    const char* what;
    SimFault fault;
    int first;
    bool faultAgain;
    int second;
  };
  const Case cases[] = {
      {"busy at 15", SimFault::BusyOn(15).Always(), kExitValuesNotRead, false, kExitDone},
      {"busy at 196", SimFault::BusyOn(196).Always(), kExitValuesNotRead, false, kExitDone},
      {"refused at 198", SimFault::RefusalOn(198).Always(), kExitError, false, kExitDone},
      {"refused at 198 twice", SimFault::RefusalOn(198).Always(), kExitError, true, kExitError},
      {"the device lost at the 21st send", SimFault::NoAnswerOn(kEveryCommand).Always().From(21), kExitNoDevice, false,
       kExitDone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    transport.reset();
    UploadAndSet({"tag=CC1", "upperRange_value=90", "sensor_2_type=PT200, a=385", "drift_limit=4"});
    device->InjectFault(c.fault);
    EXPECT_EQ(Dtmframe(HostCommand::Download), c.first) << err.str();
    if (!c.faultAgain) device->ClearFaults();
    EXPECT_EQ(Dtmframe(HostCommand::Download), c.second) << err.str();
    EXPECT_EQ(MarkedInFile("drift_limit"), c.faultAgain);
  }
}

// A read of the download's own that fails after its writes (the limits of a PV moved to sensor 2,
// read by 14 when the range was not written): the device took every change, so the line names them and that the file
// was saved with them; nothing stays marked and the device is no less consistent than the file.
TEST_F(DownloadCommandTest, ADownloadWhoseOwnReadFailedNamesTheChangesTheDeviceTook) {
  const std::vector<std::string> changes = {"primary_variable_code=Sensor 2 Temp", "tag=CC1"};
  const auto names = testing::AssignedNames(changes);
  struct Case {
    SimFault fault;
    int exitCode;
    const char* starts;
  };
  const Case cases[] = {
      {SimFault::RefusalOn(14).Always(), kExitValuesNotRead,
       "dtmframe: the download failed: Upper Sensor Limit (sensor2_upper_sensor_limit), command 14: the device "
       "refused it"},
      {SimFault::NoAnswerOn(14).Always(), kExitNoDevice, "dtmframe: no device: the device stopped answering"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starts);
    device = std::make_shared<SimulatedQ480>();
    transport.reset();
    UploadAndSet(changes);
    device->InjectFault(c.fault);
    EXPECT_EQ(Dtmframe(HostCommand::Download), c.exitCode) << err.str();
    const std::string line = testing::LineStarting(err.str(), c.starts);
    ASSERT_FALSE(line.empty()) << err.str();
    EXPECT_NE(line.find("; " + file.string() + " was saved with them"), std::string::npos) << line;
    EXPECT_EQ(line.find("stay marked"), std::string::npos) << line;
    for (const auto& name : names) EXPECT_FALSE(MarkedInFile(name)) << name;
    device->ClearFaults();
    EXPECT_EQ(Dtmframe(HostCommand::Compare), kExitDone) << err.str();
    EXPECT_EQ(testing::MissedTakenChanges(line, out.str(), names), "") << line;
  }
}

// The download's end read of the polling address (its 7 after the writes, the connect's answered)
// refused or never answered fails nothing: the device took every change, the file is saved with
// them and one warning line names the read; nothing stays marked.
TEST_F(DownloadCommandTest, AFailedEndReadOfThePollingAddressFailsNothing) {
  const std::vector<std::string> changes = {"tag=CC1", "message=HELLO", "upperRange_value=90",
                                            "sensor_2_type=PT200, a=385"};
  const auto names = testing::AssignedNames(changes);
  struct Case {
    SimFault fault;
    const char* cause;
  };
  const Case cases[] = {
      {SimFault::RefusalOn(7).Always(), "the device refused it"},
      {SimFault::NoAnswerOn(7).Always(), "the device did not answer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    device = std::make_shared<SimulatedQ480>();
    transport.reset();
    UploadAndSet(changes);
    device->InjectFault(c.fault.From(2));
    EXPECT_EQ(Dtmframe(HostCommand::Download), kExitDone) << err.str();
    const std::string line =
        testing::LineStarting(err.str(), "dtmframe: warning: command 7, the job's end read of the polling address: ");
    ASSERT_FALSE(line.empty()) << err.str();
    EXPECT_NE(line.find(c.cause), std::string::npos) << line;
    for (const auto& name : names) EXPECT_FALSE(MarkedInFile(name)) << name;
    device->ClearFaults();
    EXPECT_EQ(Dtmframe(HostCommand::Compare), kExitDone) << err.str();
  }
}

TEST_F(DownloadCommandTest, ATagSetOfflineSurvivesARefusedDownload) {
  UploadAndSet({"tag=EDITED"});
  device->InjectFault(SimFault::RefusalOn(18).Always());  // write tag: access restricted
  EXPECT_EQ(Dtmframe(HostCommand::Download), 1);
  EXPECT_TRUE(MarkedInFile("tag"));
  ASSERT_EQ(Dtmframe(HostCommand::Show), 0) << err.str();
  EXPECT_NE(out.str().find("EDITED"), std::string::npos) << out.str();
}

TEST_F(DownloadCommandTest, ADeviceLostOrCtrlCLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    bool interrupt;
    int exitCode;
    const char* says;
  };
  // A device lost on the way: the file is saved with the values not written still marked. Ctrl-C
  // ends the download once the message's write is done: the device took it, the only change.
  for (const Case c :
       {Case{"lost", false, kExitNoDevice,
             "dtmframe: no device: the device stopped answering; the values not written stay marked in "},
        Case{"Ctrl-C", true, kExitError,
             "dtmframe: download cancelled; the device took Message (message); "}}) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    transport.reset();
    UploadAndSet({"message=NEVER ARRIVES"});
    const std::string before = FileBytes();
    // When the message is written, Ctrl-C is pressed or the device stops answering.
    transport = std::make_shared<TriggeringTransport>(device, 17, [this, c] {
      if (c.interrupt) {
        InterruptRequest::Raise();
      } else {
        device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
      }
    });
    EXPECT_EQ(Dtmframe(HostCommand::Download), c.exitCode);
    if (c.interrupt) {
      EXPECT_NE(err.str().find(c.says + file.string() + " was left as it was\n"), std::string::npos) << err.str();
      EXPECT_TRUE(FileBytes() == before);
    } else {
      EXPECT_NE(err.str().find(c.says + file.string() + "\n"), std::string::npos) << err.str();
    }
  }
}

// Ctrl-C while the device delays its reply to one write, for the write of each change: the
// device takes that write and those before it, and dtmframe's line names the changes it took
// (those the device then holds as the file does) and that the device might be in a
// non-consistent state; the file stays as it was, for the next download to write them again.
TEST_F(DownloadCommandTest, CtrlCPartWayNamesTheChangesTheDeviceTook) {
  const std::vector<std::string> changes = {
      "upperRange_value=90", "sensor1_damping_value=2.5", "high_alarm_level=21.5",     "meter_bar_graph=On",
      "drift_limit=4",       "descriptor=PARTWAY",        "message=CANCELLED PART WAY"};
  const auto names = testing::AssignedNames(changes);
  ASSERT_EQ(Dtmframe(HostCommand::Upload), 0) << err.str();
  const std::string uploaded = FileBytes();
  const auto fresh = device->State().configuration;
  std::set<int> writes;
  for (const auto& name : names) writes.insert(WriteCommandOf(name));
  ASSERT_FALSE(writes.count(-1));
  ASSERT_GT(writes.size(), 4u);
  for (const int write : writes) {
    SCOPED_TRACE("Ctrl-C at command " + std::to_string(write));
    device->ClearFaults();
    device->State().configuration = fresh;
    transport.reset();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << uploaded;
    ASSERT_EQ(Dtmframe(HostCommand::Set, changes), 0) << err.str();
    const std::string before = FileBytes();
    device->InjectFault(SimFault::DelayedOn(write));
    auto raised = std::make_shared<bool>(false);
    transport = std::make_shared<TriggeringTransport>(device, write, [raised] {
      if (!*raised) InterruptRequest::Raise();
      *raised = true;
    });
    EXPECT_EQ(Dtmframe(HostCommand::Download), kExitError);
    const std::string line = testing::LineStarting(err.str(), "dtmframe: download cancelled");
    EXPECT_TRUE(FileBytes() == before);
    transport.reset();
    // (At the last write the device took every change.)
    const int compared = Dtmframe(HostCommand::Compare);
    EXPECT_TRUE(compared == kExitDiffers || compared == kExitDone) << compared << err.str();
    EXPECT_EQ(testing::MissedTakenChanges(line, out.str(), names), "") << line;
    EXPECT_NE(line.find("; " + file.string() + " was left as it was"), std::string::npos) << line;
  }
}

// A download the frame cancels before it started never took the data-set lock: nothing is saved
// or unlocked for it, and as the cancel was accepted no finished event follows.
TEST_F(DownloadCommandTest, ADownloadCancelledWhileQueuedTakesNoLockAndSendsNoFinishedEvent) {
  UploadAndSet({"message=QUEUED ONLY"});
  auto frame = std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{});
  DtmInstance dtm({}, frame);
  dtm.StartRestored(LoadDataSetFile(file));
  dtm.AssignCommunication(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device)));
  const auto saves = frame->SaveRequests();
  EXPECT_FALSE(dtm.Download(60000, [] { return true; }));
  EXPECT_EQ(frame->DownloadFinished("download-1"), std::nullopt);
  EXPECT_EQ(frame->SaveRequests(), saves);
  EXPECT_EQ(frame->DataSetHolder(), "");
  EXPECT_EQ(device->State().configuration.message.substr(0, 9), "SIMULATED");
  dtm.Release();
}

// The DTM restored from the file and connected to the simulated transmitter, driven by the test.
class RestoredDtm {
public:
  RestoredDtm(const fs::path& file, const std::shared_ptr<SimulatedQ480>& device)
      : frame(std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{})), dtm({}, frame) {
    dtm.StartRestored(LoadDataSetFile(file));
    dtm.AssignCommunication(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device)));
  }
  ~RestoredDtm() { dtm.Release(); }
  std::shared_ptr<FdtFrame> frame;
  DtmInstance dtm;
};

// In audit-trail mode 1 the frame hears of the values the device took, never of one it refused.
TEST_F(DownloadCommandTest, TheAuditTrailRecordsOnlyTheWritesTheDeviceTook) {
  UploadAndSet({"descriptor=ACCEPTED", "message=REFUSED BY THE DEVICE"});
  SetDtmSetting("AuditTrailMode", 1);
  device->InjectFault(SimFault::RefusalOn(17).Always());
  {
    RestoredDtm restored(file, device);
    EXPECT_FALSE(restored.dtm.Download(60000));
    const auto& events = restored.frame->AuditEvents();
    const auto mentions = [&](const std::string& text) {
      return std::count_if(events.begin(), events.end(),
                           [&](const std::string& event) { return event.find(text) != std::string::npos; });
    };
    EXPECT_EQ(mentions("ACCEPTED"), 1) << ::testing::PrintToString(events);
    EXPECT_EQ(mentions("REFUSED"), 0) << ::testing::PrintToString(events);
    EXPECT_EQ(mentions("Download finished (error)"), 1) << ::testing::PrintToString(events);
  }
  SetDtmSetting("AuditTrailMode", 0);
}

// A download the device took whole closes the audit trail with its success.
TEST_F(DownloadCommandTest, TheAuditTrailClosesACleanDownloadWithSuccess) {
  UploadAndSet({"descriptor=ACCEPTED"});
  SetDtmSetting("AuditTrailMode", 1);
  RestoredDtm restored(file, device);
  EXPECT_TRUE(restored.dtm.Download(60000));
  const auto& events = restored.frame->AuditEvents();
  const auto mentions = [&](const std::string& text) {
    return std::count_if(events.begin(), events.end(),
                         [&](const std::string& event) { return event.find(text) != std::string::npos; });
  };
  EXPECT_EQ(mentions("ACCEPTED"), 1) << ::testing::PrintToString(events);
  EXPECT_EQ(mentions("Download finished (success)"), 1) << ::testing::PrintToString(events);
  EXPECT_EQ(mentions("Download finished (error)"), 0) << ::testing::PrintToString(events);
}

// The user cancels a download while it writes: the data set it locked is given back, and no
// finished event follows the accepted cancel.
TEST_F(DownloadCommandTest, AUserCancelOfARunningDownloadGivesTheDataSetBack) {
  UploadAndSet({"message=CANCELLED", "descriptor=CANCELLED"});
  RestoredDtm restored(file, device);
  std::string holderWhileWriting;
  EXPECT_FALSE(restored.dtm.Download(60000, [&] {
    if (device->CommandCount(17) + device->CommandCount(18) == 0) return 0;
    if (holderWhileWriting.empty()) holderWhileWriting = restored.frame->DataSetHolder();
    return 1;
  }));
  EXPECT_NE(holderWhileWriting, "");
  EXPECT_EQ(restored.frame->DataSetHolder(), "");
  EXPECT_EQ(restored.frame->DownloadFinished("download-1"), std::nullopt);
}

// A download ended from outside (the device lost, the communication released) while it writes
// did not do its work: the frame hears that it failed.
TEST_F(DownloadCommandTest, ADownloadEndedFromOutsideReportsFailure) {
  UploadAndSet({"message=CUT SHORT"});
  RestoredDtm restored(file, device);
  const auto online = restored.dtm.As<IDtmOnlineParameter>();
  ASSERT_TRUE(online->DownloadRequest("D1", ""));
  ASSERT_TRUE(PumpUntil([&] { return device->CommandCount(17) + device->CommandCount(18) > 0; }, 60000));
  restored.dtm.As<ICommBusinessObject>()->CancelOnlineJobs();
  EXPECT_EQ(restored.frame->DownloadFinished("D1"), std::optional<bool>(false));
  EXPECT_EQ(restored.frame->DataSetHolder(), "");
}

}  // namespace
}  // namespace qv
