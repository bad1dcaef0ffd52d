/*
 * Initialises Xerces once and turns a failure into a ComError for the caller.
 */
#include "platform/xml/XercesRuntime.h"

#include <mutex>
#include <string>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

void EnsureXercesInitialized() {
  static std::once_flag once;
  static bool initialized = false;
  static std::string failure;
  // The exceptions are caught inside the lambda because call_once would run again after one that
  // escaped. A failure is therefore final: later calls skip the lambda and throw with the same
  // stored text.
  std::call_once(once, [] {
    try {
      xercesc::XMLPlatformUtils::Initialize();
      initialized = true;
    } catch (const xercesc::XMLException& error) {
      failure = XmlToUtf8(error.getMessage());
    } catch (const xercesc::OutOfMemoryException&) {
      failure = "out of memory";
    }
  });
  if (!initialized) throw ComError(E_FAIL, "XmlDocument", "The XML library could not be initialised: " + failure);
}

}  // namespace qv
