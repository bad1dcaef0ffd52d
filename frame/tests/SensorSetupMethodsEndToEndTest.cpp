// The sensor set-up methods run end to end against the simulated transmitter: type, connection
// and coefficients of a sensor, the view of a sensor's set-up and the notice after a unit change.

#include <array>

#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

class SensorSetupMethods : public MethodCaseEndToEnd {
protected:
  SimSensorSetup& Sensor(int number) {
    return device->State().configuration.sensors[static_cast<std::size_t>(number - 1)];
  }
};

constexpr const char* kLoopReminder = "Warning - Return control loop to automatic control.";
// The two opening notes, then the sensor and the warning before the change.
std::string Opening(int sensor) { return "\n\n" + std::to_string(sensor - 1) + "\n\n"; }

TEST_F(SensorSetupMethods, CallendarVanDusenSensorWithItsCoefficients) {
  // Type 8, 3 wires, the alpha form: R0 and alpha kept, beta kept, delta 1.5; both summaries; the
  // sending note closes by itself; the text of code 8; the closing reminder.
  Start(Opening(1) + "8\n3\n0\n120\n\n\n1.5\n\n\n\n\n");
  Run("METHOD_change_sensor_type_conn");
  EXPECT_EQ(Sensor(1).type, 8);
  EXPECT_EQ(Sensor(1).connection, 3);
  EXPECT_FLOAT_EQ(Sensor(1).specialCoefficients[0], 120.0f);
  EXPECT_NEAR(Sensor(1).specialCoefficients[1] / 3.90831e-3f, 1.0, 1e-5);
  EXPECT_TRUE(Shown("Unit, 4 & 20 mA set to new sensor limits"));
  EXPECT_TRUE(Shown("Computed values:"));
  EXPECT_EQ(device->CommandCount(141), 1u);
  EXPECT_EQ(gui->Prompts().back(), kLoopReminder);
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed);
}

TEST_F(SensorSetupMethods, ThermocoupleTakesTwoWiresWithoutAsking) {
  Start(Opening(2) + "132\n\n\n\n");
  Run("METHOD_change_sensor_type_conn");
  EXPECT_TRUE(Shown("Sensor Connection\r\nwill be set to: 2 Wire"));
  EXPECT_FALSE(Shown("Select Sensor Connection:"));
  EXPECT_EQ(Sensor(2).type, 132);
  EXPECT_EQ(Sensor(2).connection, 2);
  EXPECT_EQ(Sensor(1).type, 1) << "the other sensor is left alone";
}

TEST_F(SensorSetupMethods, RefusalsAndFaultsEndThroughTheLoopNotice) {
  struct Case {
    const char* name;
    int sensor;
    std::string script;
    std::optional<SimFault> fault;
    const char* shown;
    unsigned typeWrites;  // command 141
    MethodOutcome outcome;
  } cases[] = {
      {"not used while in use", 2, Opening(2) + "250\n\n\n", std::nullopt, ">>> ABORTING <<<", 0,
       MethodOutcome::CannotRunAsSetUp},
      {"R0 out of limits", 1, Opening(1) + "8\n3\n1\n5\n\n\n\n\n\n\n", std::nullopt, "R0 Out of Limits", 0,
       MethodOutcome::Refused},
      {"alpha form overflows", 1, Opening(1) + "8\n3\n0\n\n1e30\n\n1e30\n\n\n", std::nullopt, "Calculation error", 0,
       MethodOutcome::Failed},
      {"type refused, asked again", 1, Opening(1) + "1\n3\n\n1\n3\n\n", SimFault::RefusalOn(141, 12),
       "Select Sensor Type:", 2, MethodOutcome::Completed},
      {"cancelled at the type", 1, Opening(1) + "cancel\n\n", std::nullopt, "Select Sensor Type:", 0,
       MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    device->State().configuration.dynamicVariableCodes[0] = 3;  // the PV is sensor 2
    Start(c.script);
    if (c.fault) device->InjectFault(*c.fault);
    Run("METHOD_change_sensor_type_conn");
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(device->CommandCount(141), c.typeWrites);
    EXPECT_EQ(CountShown(kLoopReminder), 1) << "the loop notice or the closing reminder";
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
    if (c.typeWrites == 0) {
      EXPECT_EQ(Sensor(c.sensor).type, 1) << "the device keeps its type";
    }
  }
}

// Sensor 2 set to "Not Used" while it is the PV: command 196 goes out with sensor 1's units as the
// device gives them (never a value nobody read), and the refusal names the PV, not the drift alert.
// A drift alert read the device refuses is shown as such and ends the run.
TEST_F(SensorSetupMethods, NotUsedChecksTheDriftAlertAsTheDeviceGivesIt) {
  struct Case {
    const char* name;
    std::optional<SimFault> fault;
    const char* shown;
    MethodOutcome outcome;
  } cases[] = {
      {"drift alert read", std::nullopt, ">>> ABORTING <<<\r\n This snsr is PV.", MethodOutcome::CannotRunAsSetUp},
      {"drift alert read refused", SimFault::RefusalOn(196, 16), "Access restricted", MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    requests.clear();
    device->State().configuration.dynamicVariableCodes[0] = 3;
    RecordRequests(196);
    Start(Opening(2) + "250\n\n\n");
    if (c.fault) device->InjectFault(*c.fault);
    Run("METHOD_change_sensor_type_conn");
    if (!c.fault) {  // a refusal answers before the device handles the request
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0], std::vector<std::uint8_t>{32}) << "sensor 1's units, degC";
    }
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_FALSE(Shown("Drift Alert is Enabled"));
    EXPECT_EQ(device->CommandCount(141), 0u);
    EXPECT_EQ(Sensor(2).type, 1) << "the device keeps its type";
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
  }
}

TEST_F(SensorSetupMethods, WriteProtectionAndFourWiresRefuseBeforeAnyChange) {
  struct Case {
    const char* name;
    std::uint8_t writeProtect;
    std::uint8_t sensor1Connection;
    const char* script;
    const char* shown;
  } cases[] = {
      {"write protected", 1, 3, "\n", "Write Protection is enabled"},
      {"sensor 1 on four wires", 0, 4, "\n\n1\n\n", "Sensor 2 is not available"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    device->State().configuration.writeProtect = c.writeProtect;
    Sensor(1).connection = c.sensor1Connection;
    Start(c.script);
    Run("METHOD_change_sensor_type_conn");
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_FALSE(Shown(kLoopReminder)) << "nothing changed yet";
    EXPECT_EQ(device->CommandCount(141), 0u);
    EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::CannotRunAsSetUp);
  }
}

TEST_F(SensorSetupMethods, ShowTypeAndConnectionWithTheCoefficientsOfACalVanDusenSensor) {
  struct Case {
    std::uint8_t type;
    float b;
    const char* script;
    std::vector<const char*> shown;
    unsigned coefficientReads;
    MethodOutcome outcome;
  } cases[] = {
      {1,
       -5.775e-7f,
       "1\n\n\n",
       {"Sensor 2 Type is:\r\nPT100, a=385", "Sensor 2 Connection is:\r\n3 Wire"},
       0,
       MethodOutcome::Completed},
      {8,
       -5.775e-7f,
       "1\n\n\n\n\n",
       {"Cal VanDusen", "Delta=1.49978566E+00", "C= -4.18299987E-12"},
       1,
       MethodOutcome::Completed},
      {8, std::numeric_limits<float>::infinity(), "1\n\n\n\n", {"Calculation error"}, 1, MethodOutcome::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    NewCase();
    Sensor(2).type = c.type;
    Sensor(2).specialCoefficients[2] = c.b;
    Start(c.script);
    const auto reads = device->CommandCount(174);
    Run("METHOD_show_sensor_type_conn");
    for (const char* text : c.shown) EXPECT_TRUE(Shown(text)) << text;
    EXPECT_EQ(device->CommandCount(174) - reads, c.coefficientReads);
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
  }
}

// A read whose values the method shows that brings none of them ends the run as refused: it never
// shows the type, the connection or the coefficients the database held before.
TEST_F(SensorSetupMethods, ShowTypeAndConnectionEndsWhenTheReadBringsNoValues) {
  struct Case {
    const char* name;
    SimFault fault;
    std::uint8_t type;
    const char* notShown;
  } cases[] = {
      {"140 refused", SimFault::RefusalOn(140).Always(), 1, "Type is:"},
      {"140 busy past the retries", SimFault::BusyOn(140).Always(), 1, "Type is:"},
      {"140 delayed without end", SimFault::DelayedOn(140).Always(), 1, "Type is:"},
      {"174 refused", SimFault::RefusalOn(174).Always(), 8, "Computed values:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    Sensor(2).type = c.type;
    device->InjectFault(c.fault);
    Start("1\n\n\n\n\n");
    Run("METHOD_show_sensor_type_conn");
    EXPECT_FALSE(Shown(c.notShown));
    EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Refused);
  }
}

TEST_F(SensorSetupMethods, UnitChangeNotice) {
  for (const char* answer : {"", "cancel"}) {
    SCOPED_TRACE(answer);
    NewCase();
    Start(std::string(answer) + "\n");
    Run("METHOD_change_sensor_units");
    EXPECT_EQ(gui->Shows().size(), 1u);
    EXPECT_NE(gui->Shows().front().prompt.find("Calculated Outputs need to be in Ohms or mV.\r\n\r\nChanging units"),
              std::string::npos);
    EXPECT_EQ(LastMethodOutcome(*session), *answer ? MethodOutcome::Cancelled : MethodOutcome::Completed);
  }
}

// Sensor 1 as a Callendar-Van Dusen sensor: the type read before it is asked, the coefficients read,
// entered, shown and written before the type and connection (the device's code 8 shown); then the
// sensor's trim and configuration and the PV's sensor information are read again.
TEST_F(SensorSetupMethods, ChangeTypeAndConnectionMainPath) {
  ExpectMainPaths({{"METHOD_change_sensor_type_conn",
                    "\n\n0\n\n8\n3\n0\n120\n\n\n1.5\n\n\n\n\n",
                    {kSensor2TypeRead,
                     kSensor1TypeRead,
                     "cmd 15:",
                     "Warning - Device should be removed from automatic control.",
                     "Do you want to set advanced sensor options like units, damping, 2 wire RTD offset and "
                     "transient filter, or finish sensor setup?",
                     "Please choose an option:",
                     kOutputChangeWarning,
                     "cmd 140: 00",
                     "Select Sensor Type:",
                     "cmd 146: 00",
                     "cmd 142: 00 20",
                     "Select Sensor Connection:",
                     "Select Coeff Type",
                     "cmd 174: 00",
                     "Enter R0 value",
                     "Enter Alpha value",
                     "Enter Beta value",
                     "Enter Delta value",
                     "R0=   120.000\r\nAlpha=3.85054993E-03\r\nBeta= 1.08633831E-01\r\nDelta=1.50000000E+00",
                     "Computed values:\r\nR0=120.000\r\nA= 3.90830822E-03\r\nB= -5.77582512E-07\r\nC= "
                     "-4.18299987E-12",
                     "cmd 175: 00 42 F0 00 00 3B 80 11 44 B5 1B 0B 2B AC 93 2D 1D",
                     "Sending coefficients",
                     "cmd 141: 00 08 03",
                     "Unit, 4 & 20 mA set to new sensor limits",
                     "cmd 15:",
                     "cmd 146: 00",
                     "cmd 142: 00 20",
                     "cmd 140: 00",
                     "cmd 14:",
                     kLoopReminder}}});
}

}  // namespace
}  // namespace qv
