#pragma once
// The outcome of the last load of a document, as the parse error object of the DOM reports it:
// errorCode 0 after a successful load.
//
// Codes: 0x800C0006 when the file to load cannot be opened; otherwise 0xC00CE000 plus the XML
// library's message number: + 0x000 for well-formedness messages, + 0x400 for validity messages,
// + 0x800 for the library's own exceptions (external entities that cannot be opened, bad
// encodings ...). 0xC00CEFFF stands for a failure without a message number.

#include <string>

#include "platform/com/errors/ComError.h"

namespace qv {

constexpr HRESULT XML_E_RESOURCE_NOT_FOUND = static_cast<HRESULT>(0x800C0006u);
constexpr HRESULT XML_E_PARSE_BASE = static_cast<HRESULT>(0xC00CE000u);
constexpr HRESULT XML_E_UNKNOWN = static_cast<HRESULT>(0xC00CEFFFu);

struct XmlParseError {
  HRESULT errorCode = 0;
  std::string url;      // the file loaded; empty for a document loaded from text
  std::string reason;   // the parser's message
  std::string srcText;  // the source line of the error, where it can be shown
  long line = 0;        // 1-based; 0 when unknown
  long linepos = 0;     // 1-based column; 0 when unknown

  bool Failed() const { return errorCode != 0; }
};

}  // namespace qv
