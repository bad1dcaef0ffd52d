#pragma once
// Parsing of document bytes into a DOM tree: namespace-aware, well-formedness only, no DTD or
// schema loaded, no external entity opened, entity expansion limited, whitespace-only text dropped
// unless kept. Used by XmlDocument.

#include <memory>
#include <string>

#include "platform/xml/XmlParseError.h"

namespace qv {

class XmlDom;

struct XmlParseOutcome {
  std::shared_ptr<XmlDom> dom;  // null when the parse failed
  XmlParseError error;
};

// forceUtf8: the bytes are UTF-8 whatever their declaration says (text handed over in memory).
XmlParseOutcome ParseXmlBytes(const std::string& bytes, const std::string& url, bool forceUtf8,
                              bool preserveWhiteSpace);

// The parse error of an XML library message: its code as documented in XmlParseError.h.
HRESULT XmlParseErrorCode(const char16_t* domain, unsigned int code);

}  // namespace qv
