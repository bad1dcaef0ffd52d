#pragma once
// Everything the simulated Q480 knows: its identity, its configuration (what HART writes change)
// and its process (the live temperatures), with the values derived from them: device variables,
// percent of range, loop current and the field device status byte.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace qv {

struct SimIdentity {
  std::uint16_t manufacturerId = 0x00F9;
  std::uint16_t expandedDeviceType = 0x5B7E;
  std::uint8_t requestPreambles = 5;
  std::uint8_t universalRevision = 7;
  std::uint8_t deviceRevision = 6;
  std::uint8_t softwareRevision = 2;
  std::uint8_t hardwareRevision = 1;       // 5 bits
  std::uint8_t physicalSignalingCode = 0;  // 3 bits: Bell 202 current
  std::uint8_t deviceFlags = 0;
  std::uint32_t deviceId = 0x04A1C7;  // 24 bits
  std::uint8_t responsePreambles = 5;
  std::uint8_t maxDeviceVariables = 5;
  std::uint16_t privateLabelDistributor = 0x00F9;
  std::uint8_t deviceProfile = 1;  // process automation device
};

// One sensor input's set-up: type and connection codes of the device's tables (1 is a PT100,
// alpha 385; 3 is three-wire), calibration mode (0 factory, 1 user trim) and the trim data in degC.
struct SimSensorSetup {
  std::uint8_t type = 1;
  std::uint8_t connection = 3;
  std::uint8_t calibrationMode = 0;
  float upperTrimLimit = 850.0f;
  float lowerTrimLimit = -200.0f;
  float upperTrimValue = 100.0f;
  float lowerTrimValue = 0.0f;
  float twoWireOffset = 0.0f;  // ohms subtracted for the leads of a 2-wire RTD
  // Callendar-Van Dusen coefficients of a special sensor (commands 174 and 175).
  std::array<float, 4> specialCoefficients{100.0f, 3.9083e-3f, -5.775e-7f, -4.183e-12f};
  std::uint8_t trimUnits = 32;  // the units of the user trim values (commands 143, 144, 146)
  // Thermocouple degradation: the loop resistance that raises the alert (ohms), the mode (0 off,
  // 1 alert) and the loop resistance measured now.
  float degradationThreshold = 1000.0f;
  std::uint8_t degradationMode = 0;
  float loopResistance = 12.5f;
  // Thermocouple resistance diagnostic (commands 205-208): mode code, trigger level code (1 a
  // fixed 5 kOhm, 2 to 4 a multiple of the baseline), the trigger level and the baseline (ohms),
  // further status bits, and the reads of command 207 left until a new baseline is learnt.
  std::uint8_t resistanceMode = 0;
  std::uint8_t resistanceTriggerCode = 1;
  float resistanceTriggerLevel = 5000.0f;
  float resistanceBaseline = 12.5f;
  std::uint8_t resistanceStatus = 0;
  int resistanceLearningReads = 0;
};

// A device variable fixed by command 79 for simulation: reported as given until released.
struct SimFixedVariable {
  std::uint8_t units = 32;
  float value = 0.0f;
  std::uint8_t status = 0;
};

// One burst message's configuration (commands 103-109); burst transmission is not simulated.
struct SimBurstMessage {
  std::uint8_t mode = 0;      // 0 off, 1 enabled
  std::uint16_t command = 1;  // the command whose reply the message publishes
  std::array<std::uint8_t, 8> slotCodes{250, 250, 250, 250, 250, 250, 250, 250};
  std::uint32_t updatePeriod = 32000;       // 1/32 ms: 1 s
  std::uint32_t maxUpdatePeriod = 1920000;  // 60 s
  std::uint8_t triggerMode = 0;             // 0 continuous, 1 window, 2 rising, 3 falling, 4 on change
  std::uint8_t triggerClassification = 0;
  std::uint8_t triggerUnits = 250;  // 250 (not set): the device starts it as the PV's units
  float triggerLevel = 0.0f;
};

// Slot codes of a message whose first slot names sensor 1 and the others nothing.
inline constexpr std::array<std::uint8_t, 8> kFirstSlotSensor1{2, 250, 250, 250, 250, 250, 250, 250};

// One min/max tracked parameter (commands 201-204): the device variable it follows and the
// lowest and highest value seen in the device's units since it was last cleared.
struct SimMinMaxTracking {
  std::uint8_t code = 2;
  std::optional<float> minimum;
  std::optional<float> maximum;
  // When the minimum and the maximum were seen, in milliseconds of the device's clock.
  std::uint64_t minimumTime = 0;
  std::uint64_t maximumTime = 0;
};

// Device variable codes with their own settings (damping, serial number, simulation): 0 to 5.
inline constexpr std::size_t kSimVariableCount = 6;

// What the device holds: its packed-ASCII texts' characters, the long tag's bytes, the highest
// polling address (HART 7).
inline constexpr int kTagCharacters = 8;
inline constexpr int kDescriptorCharacters = 16;
inline constexpr int kMessageCharacters = 32;
inline constexpr int kLongTagBytes = 32;
inline constexpr std::uint8_t kMaxPollingAddress = 63;
// The currents the output can be fixed at (command 40), in mA.
inline constexpr float kFixedCurrentLow = 3.6f;
inline constexpr float kFixedCurrentHigh = 21.75f;

inline bool IsFixedLoopCurrent(float milliamperes) {
  return milliamperes >= kFixedCurrentLow && milliamperes <= kFixedCurrentHigh;
}

struct SimConfiguration {
  std::string tag = "TT-480";                          // 8 characters, packed ASCII
  std::string descriptor = "Q480 TEMPERATURE";         // 16 characters, packed ASCII
  std::string message = "SIMULATED Q480 TRANSMITTER";  // 32 characters, packed ASCII
  std::string longTag = "Q480 simulated transmitter";  // up to 32 bytes, ISO Latin-1
  std::uint8_t dateDay = 15;
  std::uint8_t dateMonth = 3;
  std::uint8_t dateYear = 124;                 // years since 1900
  std::uint32_t finalAssemblyNumber = 480001;  // 24 bits
  std::uint8_t pollingAddress = 0;
  std::uint8_t loopCurrentMode = 1;  // 0 disabled (fixed 4 mA), 1 enabled
  // Device variable codes of the primary, secondary, tertiary and quaternary variable.
  std::array<std::uint8_t, 4> dynamicVariableCodes{2, 3, 1, 0};
  std::uint8_t units = 32;  // degC; every temperature of the device is given in it
  float upperRangeValue = 100.0f;
  float lowerRangeValue = 0.0f;
  std::uint8_t transferFunction = 0;                                                 // 0 linear, 1 square root
  std::array<float, kSimVariableCount> damping{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};  // seconds, by code
  // Sensor serial numbers by device variable code (24 bits).
  std::array<std::uint32_t, kSimVariableCount> sensorSerialNumbers{0, 0, 0x0010A1, 0x0010A2, 0, 0};
  std::array<std::optional<SimFixedVariable>, kSimVariableCount> fixedVariables{};
  // The first slot of messages 1 and 2 always names a real device variable (it has no "not used").
  std::array<SimBurstMessage, 3> burstMessages{SimBurstMessage{}, SimBurstMessage{.slotCodes = kFirstSlotSensor1},
                                               SimBurstMessage{.slotCodes = kFirstSlotSensor1}};
  std::uint8_t minMaxTrackingMode = 0;  // 0 disabled, 1 enabled
  std::array<SimMinMaxTracking, 4> minMax{};
  std::uint8_t lockCode = 0;  // 0 unlocked, 1 locked, 2 locked permanently, 3 locked for all
  // When set, the lock status byte command 76 reports as it is (any bits of the lock tables); else
  // the byte follows lockCode.
  std::optional<std::uint8_t> lockStatus;
  // Output trim from commands 45 and 46: the offset at 4 mA and the factor on the span, applied to
  // the analog output (the reported loop current is the value the device aims at).
  float loopCurrentZeroTrim = 0.0f;
  float loopCurrentGainTrim = 1.0f;
  std::uint8_t alarmSelection = 0;  // 0 high, 1 low
  std::uint8_t writeProtect = 0;    // 0 not protected, 1 protected
  std::uint8_t analogChannelFlags = 0;
  std::uint16_t configChangeCounter = 0;
  bool configurationChanged = false;
  bool coldStart = false;
  std::optional<float> fixedLoopCurrent;  // mA; set: the loop current is fixed
  // Additional status (command 48).
  // The set-up of the two sensor inputs (commands 140-142).
  std::array<SimSensorSetup, 2> sensors{};
  // Command 138: dual sensor, thermocouple degradation, hot backup, drift alert, min/max tracking
  // and TC resistance.
  std::uint8_t deviceOptions = 0x57;
  std::uint8_t maxSensors = 2;
  std::uint8_t powerFilter = 0;                // 0 60 Hz, 1 50 Hz
  std::uint8_t meterOption = 2;                // what the meter shows (2 the PV)
  std::uint8_t meterDecimalPoint = 0;          // 0 floating, 1-4 digits
  std::uint8_t meterBarGraph = 0;              // 0 off, 1 on
  std::uint8_t suspendNonPvAlarm = 0;          // 0 disabled, 2 enabled
  std::uint8_t openSensorHoldoff = 0;          // 0 normal, 1 fast
  std::uint8_t calibratorMode = 0;             // 0 off, 1 on
  std::uint8_t outputResponseMode = 0;         // 0 disabled, 1 enabled
  float outputResponseThreshold = 1.0f;        // percent of range
  std::array<std::uint8_t, 5> loggedStatus{};  // the status log (command 178), cleared by 179
  // Drift alert between the sensors: units, mode (0 warning, 1 alarm, 2 disabled), the byte that
  // remembers an alert, the limit and its damping (seconds).
  std::uint8_t driftLimitUnits = 32;
  std::uint8_t driftAlertMode = 2;
  std::uint8_t driftHistory = 0;
  float driftLimit = 5.0f;
  float driftDamping = 10.0f;
  // Output levels in mA: alarm and saturation, high and low.
  float highAlarmLevel = 21.75f;
  float lowAlarmLevel = 3.6f;
  float highSaturationLevel = 20.5f;
  float lowSaturationLevel = 3.8f;
  std::array<std::uint8_t, 6> deviceSpecificStatus{};
  // Reads of command 48 still answered "update in progress" after an accepted user trim.
  int trimUpdateReads = 0;
  std::uint8_t extendedDeviceStatus = 0;
  std::uint8_t operatingMode = 0;
  std::uint8_t standardizedStatus0 = 0;
};

struct SimProcess {
  double sensor1 = 21.5;   // degC
  double sensor2 = 22.0;   // degC
  double terminal = 23.8;  // degC, the terminal (electronics) temperature
  double noise = 0.02;     // degC, the amplitude of the seeded noise on every sample
  // A slow drift on the clock: each temperature moves by up to the amplitude (the terminal by a
  // fifth of it) over the period, with a phase of its own drawn from the seed; none at time 0.
  double driftAmplitude = 0.5;           // degC
  std::uint32_t driftPeriodMs = 600000;  // 10 minutes
  bool sensor1Failed = false;
  bool sensor2Failed = false;
};

// One device variable as the commands report it.
struct SimVariableValue {
  std::uint8_t code = 0;
  std::uint8_t classification = 0;
  std::uint8_t units = 0;
  float value = 0.0f;
  std::uint8_t status = 0;  // data quality, limit status, family status
  std::uint32_t sensorSerialNumber = 0;
  float upperSensorLimit = 0.0f;
  float lowerSensorLimit = 0.0f;
  float minimumSpan = 0.0f;
  float damping = 0.0f;
  std::uint8_t family = 0;
  std::uint32_t updatePeriod = 0;  // 1/32 ms
};

class SimDeviceState {
public:
  SimDeviceState(SimIdentity identity, SimConfiguration configuration, SimProcess process, std::uint64_t seed);

  SimIdentity identity;
  SimConfiguration configuration;
  SimProcess process;

  // The device's clock in milliseconds; without one, time stands at 0 (no drift).
  void SetClock(std::function<std::uint64_t()> clock) { clock_ = std::move(clock); }
  std::uint64_t Now() const { return clock_ ? clock_() : 0; }

  // Draws a new sample of the live temperatures (base value plus drift at the clock's time plus
  // seeded noise); with min/max tracking on, the tracked values take it in with the time; the
  // status log keeps every status bit the sample implies.
  void Sample();
  // Forgets the recorded minimum and maximum of one tracked parameter (0 to 3).
  void ClearMinMax(std::size_t parameter);
  double Sensor1() const { return sensor1_; }
  double Sensor2() const { return sensor2_; }
  double Terminal() const { return terminal_; }

  // The device variable of a code (0-5, 250, or 246-249 for the dynamic variables); nothing for
  // a code the device does not have. Values come from the last sample.
  std::optional<SimVariableValue> Variable(std::uint8_t code) const;
  SimVariableValue DynamicVariable(int slot) const;  // slot 0 primary ... 3 quaternary

  float PercentOfRange() const;
  float LoopCurrent() const;
  bool LoopCurrentSaturated() const;

  // The field device status byte of the next reply.
  std::uint8_t DeviceStatus() const;
  // A reply has carried the status: the cold-start bit is reported once.
  void StatusReported();
  // The device restarts once the current reply is sent (command 42).
  void RestartAfterReply() { restartPending_ = true; }

  // A write changed the configuration: flag set, counter incremented (wrapping).
  void MarkConfigurationChanged();

  // The device-specific status bits that the process implies: open sensors, values out of the
  // operating range, a drift alert between the sensors, and their summary bits.
  std::array<std::uint8_t, 6> ImpliedSpecificStatus() const;
  // The nine bytes of command 48 as the device holds them now (the bits set in the configuration
  // and those the process implies).
  std::array<std::uint8_t, 9> AdditionalStatus() const;
  // Command 48 was read: the more-status-available bit clears until the status changes again.
  void AdditionalStatusRead();

  // A temperature in degC in the given unit (degC, degF, degR, K; in ohms the resistance of a
  // PT100, in millivolts the voltage of a type K thermocouple, both taken as linear), and back.
  static double ToUnits(double degC, std::uint8_t units);
  static double FromUnits(double value, std::uint8_t units);
  static bool IsTemperatureUnit(std::uint8_t units);
  // A unit a sensor input gives its value in: a temperature, millivolt or ohm.
  static bool IsSensorUnit(std::uint8_t units);
  // Whether a sensor of the type measures in the units: an ohm input only in ohms, a millivolt input
  // only in millivolts, a resistance thermometer in a temperature or ohms, a thermocouple in a
  // temperature or millivolts; a sensor not used in any sensor unit.
  static bool SensorTypeTakesUnits(std::uint8_t type, std::uint8_t units);
  // Whether the device variable may be given in the units: a sensor's as its type says, a derived
  // variable's as both sensors take, the terminal temperature's a temperature unit.
  bool VariableTakesUnits(std::uint8_t code, std::uint8_t units) const;
  // The units the device variable (0 to 5) is reported in.
  std::uint8_t UnitsOf(std::uint8_t code) const;
  // The units the device variable brings as the PV: the units held when it takes them, else the
  // first of degC, ohms and millivolts it takes, whatever the order of the writes that led here;
  // none for a variable of both inputs that share no unit.
  std::optional<std::uint8_t> UnitsAsPrimary(std::uint8_t code) const;
  // Whether the device has a device variable of that code (0-5 or 250).
  static bool HasVariable(std::uint8_t code);
  // Whether the sensor (0 or 1) is in use, and whether both are (a derived variable needs both).
  bool SensorUsed(int sensor) const;
  bool BothSensorsUsed() const;
  // The drift alert warns or alarms (mode 0 or 1; 2 is disabled); hot backup suspends the alarms
  // of the sensor apart from the PV (mode 1 or 2).
  bool DriftAlertOn() const;
  bool HotBackupOn() const;

  // Commands 72 (squawk) and 41 (self test) received.
  std::uint32_t squawks = 0;
  std::uint32_t selfTests = 0;

private:
  double Noise();

  std::mt19937_64 random_;
  std::array<double, 3> driftPhase_{};
  std::function<std::uint64_t()> clock_;
  double sensor1_;
  double sensor2_;
  double terminal_;
  std::array<std::uint8_t, 9> lastReadAdditionalStatus_{};
  bool restartPending_ = false;
};

}  // namespace qv
