/*
 * Walks the four dynamic variables in order, asking for a device variable for each and sending it
 * to the device before moving to the next. The two choice helpers pair each option text with a
 * code table, so the selected index turns directly into the code assigned to the item. The loop
 * keeps the codes already accepted in this run and tests each later choice against them. A
 * duplicate or a refused write leads to the retry question and then to the same slot again. After
 * the first slot is accepted, two more commands are sent before the second is offered.
 */
#include "devicemodel/methods/VariableMappingSteps.h"

#include <algorithm>
#include <span>

#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {

namespace {

constexpr std::int16_t kNotUsed = 250;
constexpr std::int16_t kAverage = 4;
constexpr std::int16_t kFirstGood = 5;
constexpr std::int16_t kWriteMapping = 51;
constexpr std::array<const char*, 4> kCodeVariables = {"primary_variable_code", "secondary_variable_code",
                                                       "tertiary_variable_code", "quaternary_variable_code"};

// The options of a choice and the device-variable code each stands for.
struct Choice {
  const char* prompt;
  const char* options;
  std::span<const std::int16_t> codes;
};

// Each table runs parallel to the semicolon-separated options shown with it, so both must change
// together. With both sensors, the third option, Differential Temperature, has index 2 and gives
// code 0.
constexpr std::array<std::int16_t, 7> kBothSensorCodes = {2, 3, 0, 4, 5, 1, kNotUsed};
constexpr std::array<std::int16_t, 3> kSensor1Codes = {2, 1, kNotUsed};
constexpr std::array<std::int16_t, 3> kSensor2Codes = {3, 1, kNotUsed};
constexpr std::array<std::int16_t, 5> kPrimaryCodes = {2, 3, 0, 4, 5};
constexpr std::array<std::int16_t, 2> kHotBackupCodes = {kAverage, kFirstGood};
constexpr std::array<std::int16_t, 1> kOnlySensor1 = {2};
constexpr std::array<std::int16_t, 1> kOnlySensor2 = {3};

Choice LaterPassChoice(const MappingTexts& texts, int pass, bool sensor1, bool sensor2) {
  const char* prompt = texts.prompts[static_cast<std::size_t>(pass)];
  if (sensor1 && sensor2) {
    return {prompt,
            "|en|Sensor 1 Temperature;Sensor 2 Temperature;Differential Temperature;Average Temperature;First Good "
            "Temperature;Terminal Temperature;Not Used",
            kBothSensorCodes};
  }
  if (sensor1) return {prompt, "|en|Sensor 1 Temperature;Terminal Temperature;Not Used", kSensor1Codes};
  // Reached with sensor 2 alone; with neither sensor in use the loop has already ended on its
  // first pass.
  return {prompt, "|en|Sensor 2 Temperature;Terminal Temperature;Not Used", kSensor2Codes};
}

Choice PrimaryChoice(const MappingTexts& texts, bool sensor1, bool sensor2, bool hotBackup) {
  // Hot backup counts only while both sensors are in use, so a value left in the flag has no
  // effect with one sensor.
  if (sensor1 && sensor2 && hotBackup) return {texts.hotBackupPrompt, texts.hotBackupOptions, kHotBackupCodes};
  if (sensor1 && sensor2) return {texts.prompts[0], texts.primaryBothSensors, kPrimaryCodes};
  if (sensor1) return {texts.prompts[0], texts.primarySensor1, kOnlySensor1};
  return {texts.prompts[0], texts.primarySensor2, kOnlySensor2};
}

}  // namespace

bool SelectAndWriteMapping(MethodRun& run, bool sensor1, bool sensor2, const MappingTexts& texts,
                           const MappingLocals& locals) {
  auto& lib = run.Lib();
  auto& i = locals.i;
  auto& usrInput = locals.usrInput;
  std::array<std::int16_t, 4> chosen = {kNotUsed, kNotUsed, kNotUsed, kNotUsed};
  // The header has no increment: i moves on only after an accepted write, so a continue asks for
  // the same slot again.
  for (i = 0; i < 4;) {
    std::int16_t code = kNotUsed;
    bool repeated = false;
    if (i == 0) {
      if (!sensor1 && !sensor2) {
        if (run.Acknowledge("|en|Assertion - Both sensors not used.")) return true;
        run.EndAsNotSetUpForIt();
        run.Abort(false);
        run.Aborted();
        return true;  // also run as an abort method: nothing can be mapped
      }
      if (sensor1 && sensor2) {
        locals.hot_backup_used = 0;
        const auto pv = lib.IvarValue(kCodeVariables[0]);
        // The alarm mode is fetched only when the current PV is average or first good; with
        // another PV the flag stays 0 and the full PV list is offered.
        if (pv == kAverage || pv == kFirstGood) {
          if (run.SendCommand(160)) return true;
          const auto mode = lib.IvarValue("suspend_non_pv_alarm_mode");
          if (mode == 1 || mode == 2) locals.hot_backup_used = 1;
        }
      }
      const auto choice = PrimaryChoice(texts, sensor1, sensor2, locals.hot_backup_used != 0);
      if (run.SelectFromList(choice.prompt, choice.options, usrInput)) return true;
      // The remainder keeps the index inside the table. With one sensor the table has a single
      // entry, so any selection gives that sensor's code.
      code = choice.codes[static_cast<std::size_t>(usrInput) % choice.codes.size()];
      lib.Iassign(kCodeVariables[0], code);
      if (texts.unmapWithOneSensor && !(sensor1 && sensor2)) {
        for (std::size_t slot = 1; slot < kCodeVariables.size(); ++slot) lib.Iassign(kCodeVariables[slot], kNotUsed);
      }
    } else {
      const auto choice = LaterPassChoice(texts, i, sensor1, sensor2);
      if (run.SelectFromList(choice.prompt, choice.options, usrInput)) return true;
      code = choice.codes[static_cast<std::size_t>(usrInput) % choice.codes.size()];
      // Only the first i entries are compared, the slots already accepted. If PV took code 2 and
      // SV picks index 0 with both sensors, code 2 is found and refused; 250 may repeat freely.
      repeated = code != kNotUsed && std::find(chosen.begin(), chosen.begin() + i, code) != chosen.begin() + i;
      // A duplicate is not assigned, so the item keeps its earlier value and no write is sent for
      // it.
      if (!repeated) lib.Iassign(kCodeVariables[static_cast<std::size_t>(i)], code);
    }

    bool written = false;
    if (repeated) {
      if (run.Acknowledge("|en|This device variable is already mapped to another dynamic variable.")) return true;
    } else {
      if (run.Send(kWriteMapping, locals.status)) return true;
      const std::uint8_t response = locals.status->Element(0);
      // Only a response code of 0 counts as accepted; any other is displayed and leads to the
      // retry question.
      written = response == 0;
      if (!written && run.DisplayResponseStatus(kWriteMapping, response)) return true;
    }
    if (!written) {
      std::int32_t again = 0;
      if (run.SelectFromList(texts.retryPrompt, "|en|Yes;No - Abort method", again)) return true;
      if (again != 0) {
        // A duplicate never reached the device, so stopping here is the user's choice alone; after
        // a failed write the outcome also records the refusal.
        if (repeated) run.EndAtUsersChoice();
        else run.EndAtUsersChoiceAfterRefusal();
        if (run.ProcessAbort()) return true;
      }
      continue;
    }
    // Recorded only after acceptance, so a code the device refused stays available for this slot
    // and later ones.
    chosen[static_cast<std::size_t>(i)] = code;
    if (i == 0) {
      if (run.Delay(2, "")) return true;
      if (run.SendCommand(15)) return true;
      if (run.SendCommand(14)) return true;
    }
    ++i;
  }
  return false;
}

}  // namespace qv
