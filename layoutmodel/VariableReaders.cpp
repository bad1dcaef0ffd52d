// Readers of a variable declaration's content: format, data type, handling, enumeration items and
// value; and the formats of a display row.

#include "layoutmodel/CDDParserXML.h"
#include "layoutmodel/LayoutDom.h"

namespace qv::layout {

namespace {

const Keyword kDisplayConditions[] = {{"ALWAYS", kDISPLAYALWAYS},
                                      {"READONLY", kDISPLAYREADONLY},
                                      {"NOTZERO", kDISPLAYNOTZERO},
                                      {"OFFLINE", kDISPLAYOFFLINE}};
const Keyword kStorages[] = {{"STATIC", 1}, {"DYNAMIC", 2}, {"CONSTANT", 3}};
const Keyword kDataTypes[] = {{"DD_FLOAT", TYPE_DD_FLOAT},
                              {"DD_DOUBLE", TYPE_DD_DOUBLE},
                              {"DD_INT8", TYPE_DD_INT8},
                              {"DD_INT16", TYPE_DD_INT16},
                              {"DD_INT24", TYPE_DD_INT24},
                              {"DD_INT32", TYPE_DD_INT32},
                              {"DD_UINT8", TYPE_DD_UINT8},
                              {"DD_UINT16", TYPE_DD_UINT16},
                              {"DD_UINT24", TYPE_DD_UINT24},
                              {"DD_UINT32", TYPE_DD_UINT32},
                              {"DD_ULONG", TYPE_DD_ULONG},
                              {"DD_ENUM8", TYPE_DD_ENUM8},
                              {"DD_ENUM16", TYPE_DD_ENUM16},
                              {"DD_ENUM24", TYPE_DD_ENUM24},
                              {"DD_ENUM32", TYPE_DD_ENUM32},
                              {"DD_BIT_ENUM8", TYPE_DD_BIT_ENUM8},
                              {"DD_BIT_ENUM16", TYPE_DD_BIT_ENUM16},
                              {"DD_BIT_ENUM24", TYPE_DD_BIT_ENUM24},
                              {"DD_BIT_ENUM32", TYPE_DD_BIT_ENUM32},
                              {"DD_DATE", TYPE_DD_DATE},
                              {"DD_TIME", TYPE_DD_TIME},
                              {"DD_DATETIME", TYPE_DD_DATETIME},
                              {"DD_TIMEVALUE", TYPE_DD_TIMEVALUE},
                              {"DD_INDEX", TYPE_DD_INDEX},
                              {"DD_VISIBLE_STR", TYPE_DD_VISIBLE_STR},
                              {"DD_VISIBLE_STR_PACKED", TYPE_DD_VISIBLE_STR_PACKED},
                              {"DD_INT8_FP", TYPE_DD_INT8_FP},
                              {"DD_INT16_FP", TYPE_DD_INT16_FP},
                              {"DD_INT24_FP", TYPE_DD_INT24_FP},
                              {"DD_INT32_FP", TYPE_DD_INT32_FP},
                              {"DD_UINT8_FP", TYPE_DD_UINT8_FP},
                              {"DD_UINT16_FP", TYPE_DD_UINT16_FP},
                              {"DD_UINT24_FP", TYPE_DD_UINT24_FP},
                              {"DD_UINT32_FP", TYPE_DD_UINT32_FP},
                              {"DD_PASSWORD", TYPE_DD_PASSWORD},
                              {"DD_DURATION", TYPE_DD_DURATION}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void CDDParserXML::ReadVarChildren(DomElement* element, CVarDec& record) {
  if (!element->getFirstChild()) {
    // An empty declaration of a "__<digit>..." identifier stands for a name used more than once.
    const std::string& id = record.m_strId;
    if (id.size() > 4 && id[0] == '_' && id[1] == '_' && IsDigit(id[2])) record.m_nVarType = TYPE_DD_NOTUNIQUE;
    return;
  }
  ForEachChildElement(element, [&](DomElement* child) {
    if (ElementNamed(child, u"GUI_FORMAT")) ReadGuiFormat(child, record);
    else if (ElementNamed(child, u"DATATYPE")) ReadDataType(child, record);
    else if (ElementNamed(child, u"MODIFIER")) ReadModifier(child, record.m_nHandling);
    else if (ElementNamed(child, u"ENUM_ITEM")) ReadEnumItem(child, record);
    else if (ElementNamed(child, u"VALUE")) ReadValue(child, record);
  });
}

void CDDParserXML::ReadGuiFormat(DomElement* element, CVarDec& record) {
  if (const auto condition = Attr(element, u"DISPLAY_CONDITION"))
    record.m_nDisplayCondition = MapKeyword(*condition, kDisplayConditions, record.m_nDisplayCondition);
  if (const auto format = Attr(element, u"FORMAT_CONTROL")) {
    if (*format == "%COND%") record.m_bConditionalFormat = 1;
    else record.m_strFormatControl = *format;
  }
  if (const auto align = Attr(element, u"ALIGN")) record.m_strAlign = *align;
}

void CDDParserXML::ReadDataType(DomElement* element, CVarDec& record) {
  if (const auto storage = Attr(element, u"STORAGE"))
    record.m_nStorage = MapKeyword(*storage, kStorages, record.m_nStorage);
  if (const auto size = Attr(element, u"SIZE_IN_BIT")) record.m_nSizeInBit = AtolText(*size);
  if (const auto cond = Attr(element, u"COND")) record.m_nCondAttribute = AtolText(*cond);
  // Every child node counts, the last one decides (an element child reads as empty).
  for (auto* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    const std::string value = node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE ? std::string() : NodeValue(node);
    record.m_nVarType = MapKeyword(value, kDataTypes, TYPE_UNKNOWN);
  }
}

void CDDParserXML::ReadEnumItem(DomElement* element, CVarDec& record) {
  const auto value = Attr(element, u"VALUE");
  if (!value) return;
  CEnumItem scratch;
  scratch.m_strId = *value;
  scratch.m_strDdString = Attr(element, u"DDSTRING").value_or("");
  record.AddItem(&scratch);
}

void CDDParserXML::ReadValue(DomElement* element, CVarDec& record) {
  const auto source = Attr(element, u"SOURCE");
  if (!source) return;
  record.SetValueSource(*source);
  if (const auto* first = element->getFirstChild())
    record.SetValue(first->getNodeType() == xercesc::DOMNode::ELEMENT_NODE ? std::string() : NodeValue(first));
}

void CDDParserXML::ReadRowGuiFormats(DomElement* element, CPardisItem& row) {
  ForEachChildElement(element, [&](DomElement* child) {
    if (!ElementNamed(child, u"GUI_FORMAT")) return;
    CVarDec scratch;
    ReadGuiFormat(child, scratch);
    row.m_nDisplayCondition = scratch.m_nDisplayCondition;
    row.m_strAlign = scratch.m_strAlign;
    row.m_strFormatControl = scratch.m_strFormatControl;
  });
}

}  // namespace qv::layout
