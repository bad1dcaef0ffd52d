#pragma once
// Turns failures of the XML library inside DOM operations into ComError. For the .cpp files of
// this directory only (it includes the library's DOM headers).

#include <string>
#include <utility>

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

inline constexpr const char* kXmlErrorSource = "XmlDocument";

[[noreturn]] inline void RaiseXmlError(HRESULT number, const std::string& description) {
  throw ComError(number, kXmlErrorSource, description);
}

template <typename Operation>
auto GuardDom(Operation&& operation) -> decltype(std::forward<Operation>(operation)()) {
  try {
    return std::forward<Operation>(operation)();
  } catch (const xercesc::DOMException& error) {
    const bool badArgument = error.code == xercesc::DOMException::INVALID_CHARACTER_ERR ||
                             error.code == xercesc::DOMException::NAMESPACE_ERR;
    std::string message = XmlToUtf8(error.getMessage());
    if (message.empty()) message = "The DOM operation is not allowed here.";
    RaiseXmlError(badArgument ? E_INVALIDARG : E_FAIL, message);
  } catch (const xercesc::OutOfMemoryException&) {
    RaiseXmlError(E_OUTOFMEMORY, "Out of memory.");
  } catch (const xercesc::XMLException& error) {
    RaiseXmlError(E_FAIL, XmlToUtf8(error.getMessage()));
  }
}

}  // namespace qv
