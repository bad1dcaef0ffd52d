/*
 * Turns a fault kind into its cause wording through one fixed table.
 */
#include "frame/tests/exitcodes/CauseText.h"

#include <map>

namespace qv::testing {

std::string CauseText(const std::string& kind) {
  // Built on the first call and only read afterwards, so concurrent calls can share it.
  static const std::map<std::string, std::string> texts = {
      {"no-answer", "the device did not answer"},
      {"refusal", "the device refused it"},
      // A write names the device's text, a read the code with it.
      {"code-7", "In write protect mode"},
      {"busy", "the device stayed busy (response code 32)"},
      {"code-36", "the device stayed busy (response code 36)"},
      {"comm-error", "communication error 0x88"},
      {"short-reply", "the reply was cut short"},
      {"delayed", "the device did not end its delayed response"},
      {"code-35", "the device lost its delayed response (response code 35)"},
  };
  // An unlisted kind, such as "extra-data", throws std::out_of_range; an empty text instead would
  // be found in any message searched for it.
  return texts.at(kind);
}

}  // namespace qv::testing
