// The Callendar-Van Dusen coefficient methods run end to end against the simulated transmitter:
// entry in either form for the sensor each method names, the view of both forms, refusals,
// arithmetic faults and cancels.

#include <array>

#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

using CoefficientMethods = MethodCaseEndToEnd;

// R0, A, B and C as a fresh simulated device holds them. The refusal cases compare them with exact
// float equality, so they must match the device's own defaults bit for bit.
const std::array<float, 4> kFactoryCoefficients{100.0f, 3.9083e-3f, -5.775e-7f, -4.183e-12f};

// Returns a reference into the device's state, so a test can both seed and check values through
// it. The index counts from 0, while method names and shown texts count from 1: set_cvd_s2 is
// sensor 1 here.
std::array<float, 4>& Coefficients(SimulatedQ480& device, int sensor) {
  return device.State().configuration.sensors[static_cast<std::size_t>(sensor)].specialCoefficients;
}

// Form 0 takes R0, A, B, C and form 1 takes R0, alpha, beta, delta; an empty line keeps the value
// read from the device. In the first case alpha = A + 100 B = 3.9e-3 - 5.8e-5 = 3.842e-3. In the
// second only delta changes, to 1.5, so A = alpha (1 + delta/100) = 3.85055e-3 * 1.015 =
// 3.90831e-3.
TEST_F(CoefficientMethods, EntryInEitherFormWritesTheSensorTheMethodNames) {
  struct Case {
    const char* method;
    int sensor;
    const char* script;  // note, form, four entries, summary, then Exit
    // In the order R0, A, B, C whichever form was entered, since the device holds only that one.
    std::array<float, 4> written;
    const char* computed;  // a line of the summary
  } cases[] = {
      {"set_cvd_s2",
       1,
       "\n0\n200\n3.9e-3\n-5.8e-7\n-4e-12\n\n2\n",
       {200.0f, 3.9e-3f, -5.8e-7f, -4e-12f},
       "Alpha=3.84199992E-03"},
      {"set_cvd_s1",
       0,
       "\n1\n\n\n\n1.5\n\n2\n",
       {100.0f, 3.90831e-3f, -5.77582e-7f, -4.18300e-12f},
       "Delta=1.50000000E+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    NewCase();
    // Seeded with values unlike the defaults, so that reading or writing the wrong sensor shows up
    // in the results.
    Coefficients(*device, 1 - c.sensor) = {120.0f, 1.0e-3f, 0.0f, 0.0f};
    Start(c.script);
    Run(c.method);
    for (std::size_t i = 0; i < 4; ++i) {
      // A ratio, because the values run from about 1e2 down to 1e-12 and one absolute tolerance
      // would let any C pass. No expected value may therefore be zero.
      EXPECT_NEAR(Coefficients(*device, c.sensor)[i] / c.written[i], 1.0, 1e-5) << i;
    }
    EXPECT_FLOAT_EQ(Coefficients(*device, 1 - c.sensor)[0], 120.0f) << "the other sensor is left alone";
    EXPECT_TRUE(Shown(c.computed));
    EXPECT_TRUE(Shown("Computed values are:"));
    EXPECT_TRUE(Shown("is complete."));
    EXPECT_EQ(device->CommandCount(175), 1u);
    EXPECT_EQ(device->CommandCount(141), 1u);
    EXPECT_EQ(CountShown("Please select which set of coefficients"), 2) << "the choice comes again after a pass";
    EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed);
  }
}

TEST_F(CoefficientMethods, WritingBackTheStaticDataKeepsWhatTheDeviceHolds) {
  Start("\n0\n\n\n\n\n\n2\n");
  // Changed behind the data set's back after the connection.
  device->State().configuration.sensors[1].type = 2;
  device->State().configuration.sensors[1].connection = 2;
  Run("set_cvd_s2");
  // The data set still has the earlier type and connection, so these hold only if the method reads
  // both from the device again before it sends command 141.
  EXPECT_EQ(device->State().configuration.sensors[1].type, 2);
  EXPECT_EQ(device->State().configuration.sensors[1].connection, 2);
  // Without this count the checks above would also pass if nothing had been written.
  EXPECT_EQ(device->CommandCount(141), 1u);
}

// In "beta overflows", A = 1e-30 and B = 0 give alpha 1e-30, so C = 10 makes beta = -1e8 C / alpha
// = -1e39, beyond a float's 3.4e38. In "alpha overflows", alpha and delta of 1e30 each take A to
// about 1e58.
TEST_F(CoefficientMethods, RefusalsFaultsAndCancelsWriteNothing) {
  struct Case {
    const char* name;
    const char* script;
    std::optional<SimFault> fault;
    const char* shown;
    MethodOutcome outcome;
    // Counts commands sent, not values stored: a refused R0 still counts as 1.
    unsigned writes;  // command 175
  } cases[] = {
      {"R0 refused", "\n0\n5\n\n\n\n\n", std::nullopt, "R0 Out of Limits", MethodOutcome::Refused, 1},
      {"read refused", "\n0\n", SimFault::RefusalOn(174, 9), "Invalid Sensor Number", MethodOutcome::Refused, 0},
      {"beta overflows", "\n0\n\n1e-30\n0\n10\n", std::nullopt, "Calculation error", MethodOutcome::Failed, 0},
      {"alpha overflows", "\n1\n\n1e30\n\n1e30\n", std::nullopt, "Calculation error", MethodOutcome::Failed, 0},
      {"cancelled entry", "\n1\n\n\ncancel\n", std::nullopt, "Enter Beta", MethodOutcome::Cancelled, 0},
      {"Exit at once", "\n2\n", std::nullopt, "Please select", MethodOutcome::Completed, 0},
      // The option " Exit" is taken by its text, in any case.
      {"Exit by its text", "\nExit\n", std::nullopt, "Please select", MethodOutcome::Completed, 0},
      {"exit by its text", "\nexit\n", std::nullopt, "Please select", MethodOutcome::Completed, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    Start(c.script);
    // Injected after Start, so that the fault meets the method's own commands and not those of the
    // connection.
    if (c.fault) device->InjectFault(*c.fault);
    Run("set_cvd_s1");
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
    EXPECT_EQ(device->CommandCount(175), c.writes);
    // A refused command 175 ends the method before the static data is written.
    EXPECT_EQ(device->CommandCount(141), 0u);
    EXPECT_EQ(Coefficients(*device, 0), kFactoryCoefficients);
    // Exit also ends as Completed, but without this note, as no coefficients were entered.
    EXPECT_FALSE(Shown("is complete."));
  }
}

TEST_F(CoefficientMethods, AWarningOfTheStaticDataWriteIsShownAndTheChoiceComesAgain) {
  // One empty line more than a plain pass needs, to acknowledge the warning before the choice
  // returns.
  Start("\n0\n\n\n\n\n\n\n2\n");
  // Response code 8 to this command is a warning, so the method goes on and ends Completed, unlike
  // the refusals of commands 174 and 175 above.
  device->InjectFault(SimFault::RefusalOn(141, 8));
  Run("set_cvd_s1");
  EXPECT_TRUE(Shown("Unit, 4 & 20 mA set to new sensor limits"));
  EXPECT_EQ(CountShown("Please select which set of coefficients"), 2);
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed);
}

TEST_F(CoefficientMethods, ViewShowsBothFormsOfTheSensorsCoefficients) {
  // R0 differs from the default and from sensor 1's, so a view of the wrong sensor cannot show
  // 200.000.
  Coefficients(*device, 1) = {200.0f, 3.9083e-3f, -5.775e-7f, -4.183e-12f};
  Coefficients(*device, 0) = {100.0f, 1.0e-3f, 0.0f, 0.0f};
  Start("\n\n");
  Run("method_view_cvd_s2");
  EXPECT_TRUE(Shown("The Callendar-Van Dusen coefficients for Sensor 2 are:"));
  EXPECT_TRUE(Shown("R0=200.000"));
  // From A and B: 3.9083e-3 - 5.775e-5 = 3.85055e-3. Delta is then -1e4 B / alpha = 1.49979, and
  // beta -1e8 C / alpha = 0.108634.
  EXPECT_TRUE(Shown("Alpha=3.85054993E-03"));
  EXPECT_TRUE(Shown("Beta=1.08633831E-01"));
  EXPECT_TRUE(Shown("Delta=1.49978566E+00"));
  EXPECT_TRUE(Shown("C=-4.18299987E-12"));
  EXPECT_EQ(device->CommandCount(175), 0u);
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed);
}

// With A = 0 and B = 1e37, alpha comes to 1e39 and overflows, which ends the view before its first
// prompt. A C that is not a number is no such fault: both forms are still shown and the view
// completes.
TEST_F(CoefficientMethods, ViewEndsOnAFaultARefusalOrACancel) {
  struct Case {
    const char* name;
    std::array<float, 4> held;
    std::optional<SimFault> fault;
    const char* script;
    const char* shown;
    int prompts;  // coefficient prompts shown
    MethodOutcome outcome;
  } cases[] = {
      {"alpha overflows",
       {100.0f, 0.0f, 1.0e37f, 0.0f},
       std::nullopt,
       "\n",
       "Calculation error",
       0,
       MethodOutcome::Failed},
      {"C not a number",
       {100.0f, 3.9083e-3f, -5.775e-7f, std::numeric_limits<float>::quiet_NaN()},
       std::nullopt,
       "\n\n",
       "A,B,C values:",
       2,
       MethodOutcome::Completed},
      {"refused", kFactoryCoefficients, SimFault::RefusalOn(174, 9), "\n", "Invalid Sensor Number", 0,
       MethodOutcome::Refused},
      {"cancel", kFactoryCoefficients, std::nullopt, "cancel\n", "a, ß, d values:", 1, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    Coefficients(*device, 0) = c.held;
    Start(c.script);
    if (c.fault) device->InjectFault(*c.fault);
    Run("method_view_cvd_s1");
    EXPECT_TRUE(Shown(c.shown));
    // Both prompts carry this heading, so the count tells how far the view came: 0 before the
    // first form, 1 when cancelled there, 2 at the end.
    EXPECT_EQ(CountShown("coefficients for Sensor 1 are:"), c.prompts);
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
  }
}

// The entry reads the coefficients after the choice, writes them with command 175 before its note and
// the static data with command 141 after it, then offers the choice again (Exit still reads them);
// the view reads them once and shows both forms.
TEST_F(CoefficientMethods, EntryAndViewMainPaths) {
  const char* choice = "Please select which set of coefficients you would like to enter for Sensor 2:";
  // Each path lists prompts and commands in the order they must occur. The leading 01 of commands
  // 174, 175 and 141 is sensor 2 counted from 0, and in command 175 the four coefficients follow
  // it as floats, high byte first. The summary prints nine significant digits, so the float's
  // rounding shows: 3.9e-3 appears as 3.89999989E-03.
  ExpectMainPaths({
      {"set_cvd_s2",
       "\n0\n200\n3.9e-3\n-5.8e-7\n-4e-12\n\n2\n",
       {"Note - This method will change device output and sensor calibration.\r\n\r\nWarning - Remove loop from "
        "automatic control.",
        choice, "cmd 174: 01", "Enter 'R0' value:", "Enter 'A' value:", "Enter 'B' value:", "Enter 'C' value:",
        "R0=200.000\r\nA=3.89999989E-03\r\nB=-5.80000005E-07\r\nC=-3.99999998E-12\r\n\r\nComputed values "
        "are:\r\n\r\nAlpha=3.84199992E-03\r\nBeta=1.04112446E-01\r\nDelta=1.50963044E+00",
        "cmd 175: 01 43 48 00 00 3B 7F 97 24 B5 1B B1 4C AC 8C BC CC",
        "The method for setting CVD Coefficients for Sensor 2 is complete.\r\n\r\nWarning - Loop may be returned "
        "to automatic control.",
        kSensor2TypeRead, "cmd 141: 01 01 03", choice, "cmd 174: 01"}},
      {"method_view_cvd_s2",
       "\n\n",
       {"cmd 174: 01",
        "The Callendar-Van Dusen coefficients for Sensor 2 are:\r\n\r\na, \xC3\x9F, d values:\r\nR0=100.000\r\nAlpha=3."
        "85054993E-03\r\nBeta=1.08633831E-01\r\nDelta=1.49978566E+00",
        "The Callendar-Van Dusen coefficients for Sensor 2 are:\r\n\r\nA,B,C values:\r\nR0=100.000\r\nA=3.90829984E-"
        "03\r\nB=-5.77499975E-07\r\nC=-4.18299987E-12"}},
  });
}

}  // namespace
}  // namespace qv
