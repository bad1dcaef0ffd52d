#pragma once
// Serialisation of a node as its xml() text: UTF-8, attributes in their recorded order, empty
// elements as "<a/>", text and attribute values escaped. A serialised element declares the
// namespaces that it and its attributes use when no enclosing serialised element declares them,
// so that the text of any node stands on its own. Nodes created without namespace are written
// by their names as given.

#include <string>

#include "platform/xml/XercesForward.h"

namespace qv {

class XmlDom;

std::string SerializeNode(const XmlDom& dom, const xercesc::DOMNode* node);

}  // namespace qv
