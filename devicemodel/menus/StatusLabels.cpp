/*
 * Turns current device variables into two label strings. The communication label needs a single
 * read; the status label walks a fixed table of tests, failed before maintenance before advisory,
 * and falls back to Good when none passes. Small helpers flatten groups of bit masks into one list
 * of terms per test, and nothing but that constant table is kept between calls.
 */
#include "devicemodel/menus/StatusLabels.h"

#include <cstdint>
#include <vector>

#include "devicemodel/framework/ItemReference.h"
#include "platform/automation/Variant.h"

namespace qv {
namespace {

std::int32_t ReadInteger(const IDDKernelPtr& Kernel, const char* name) { return ReadValue(Kernel, name).ToLong(); }

// "variable AND mask", optionally joined by AND with the comparison
// "(condition AND conditionMask) = conditionValue" (-1 when equal, else 0).
struct StatusTerm {
  const char* variable;
  std::int32_t mask;
  const char* condition = nullptr;
  std::int32_t conditionMask = -1;
  std::int32_t conditionValue = 0;
};

struct StatusTest {
  const char* label;
  std::vector<StatusTerm> terms;  // joined by OR
};

// Each term with its own read, in the order the operands are read.
std::vector<StatusTerm> BitTests(const char* variable, std::initializer_list<std::int32_t> masks) {
  std::vector<StatusTerm> terms;
  for (const auto mask : masks) terms.push_back({variable, mask});
  return terms;
}

std::vector<StatusTerm> Joined(std::initializer_list<std::vector<StatusTerm>> groups) {
  // Keeps the groups in the order given, which is also the order in which Passes reads the
  // variables.
  std::vector<StatusTerm> terms;
  for (const auto& group : groups) terms.insert(terms.end(), group.begin(), group.end());
  return terms;
}

const std::vector<StatusTest>& DeviceStatusTests() {
  // Built once, on the first call. Bit 0x02 of device_specific_status_2 sits in two tests: option
  // code 1 makes it Failed, since 1 & 0x01 == 1, while option code 0 makes it Maintenance, where
  // the mask -1 compares the whole value. A code of 2 meets neither condition.
  static const std::vector<StatusTest> tests = {
      {"Device Status: Failed",
       Joined({BitTests("device_specific_status_0", {0x01, 0x02, 0x04, 0x10, 0x20, 0x08, 0x40, 0x80}),
               BitTests("device_specific_status_1", {0x01, 0x02, 0x04, 0x08, 0x10, 0x40}),
               BitTests("device_specific_status_2", {0x10}),
               {{"device_specific_status_2", 0x02, "drift_alert_option_code", 0x01, 1}},
               BitTests("device_specific_status_4", {0x01, 0x08}),
               BitTests("device_status", {0x80}),
               BitTests("device_specific_status_4", {0x02, 0x10, 0x40})})},
      {"Device Status: Maintenance",
       Joined({{{"device_specific_status_2", 0x02, "drift_alert_option_code", -1, 0}},
               BitTests("device_specific_status_2", {0x01, 0x04, 0x20, 0x80, 0x40}),
               BitTests("device_specific_status_4", {0x04, 0x20, 0x80}),
               BitTests("device_status", {0x01, 0x02, 0x04}),
               BitTests("standardized_status_0", {0x01})})},
      {"Device Status: Advisory",
       Joined({BitTests("device_specific_status_2", {0x08}), BitTests("device_status", {0x40, 0x08})})},
  };
  return tests;
}

bool Passes(const IDDKernelPtr& Kernel, const StatusTest& test) {
  std::int32_t result = 0;
  for (const auto& term : test.terms) {
    std::int32_t value = ReadInteger(Kernel, term.variable) & term.mask;
    if (term.condition) {
      const bool equal = (ReadInteger(Kernel, term.condition) & term.conditionMask) == term.conditionValue;
      // All ones leaves the masked bits as they are and zero clears them: with bit 0x02 set and
      // the condition false, 0x02 & 0 adds nothing to the result.
      value &= equal ? -1 : 0;
    }
    result |= value;
  }
  return result != 0;
}

}  // namespace

std::string CommStatusLabel(const IDDKernelPtr& Kernel) {
  return ReadInteger(Kernel, "compat_burst_mode_0") == 0 ? "|en|Comm Status: Polled" : "|en|Comm Status: Burst";
}

std::string DeviceStatusLabel(const IDDKernelPtr& Kernel) {
  for (const auto& test : DeviceStatusTests())
    if (Passes(Kernel, test)) return test.label;
  return "Device Status: Good";
}

}  // namespace qv
