#pragma once
// Forward declarations of the XML library's classes, for headers that only pass pointers on.

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMAttr;
class DOMDocument;
class DOMElement;
class DOMNode;
class ErrorHandler;
class SAX2XMLReader;
class XercesDOMParser;
class XMLGrammarPool;
XERCES_CPP_NAMESPACE_END
