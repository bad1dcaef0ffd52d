#pragma once
// clsXmlConverter: DD variables written as fragments of FDT data-type XML ("fdt:" elements, one
// line, no whitespace between elements). One converter per user and component model; it reads the
// variables it is given and never changes them. Password values are written as "********".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/xml/XmlScanTree.h"

namespace qv {

class DDBitEnumValueList;
class DDEnumValueList;
class XmlElement;

class clsXmlConverter : public Object {
public:
  static constexpr const char* kPasswordMask = "********";

  void SetComponentModel(IDDComponentsPtr model);
  const IDDComponentsPtr& ComponentModel() const noexcept { return model_; }
  const std::string& Language() const noexcept { return language_; }

  std::string xmlConvertAttribute(const std::string& attrName, const Variant& attrValue) const;
  std::string xmlConvertNumberData(const Variant& numberData) const;
  std::string xmlConvertTimeData(double date) const;
  std::string xmlConvertBinaryVariable(const std::string& text) const;
  std::string xmlConvertStringData(const std::string& stringData) const;
  std::string xmlConvertDisplay(const std::string& text) const;
  std::string xmlConvertEnumeratorEntries(const std::shared_ptr<const DDEnumValueList>& EnumeratorEntries) const;
  std::string xmlConvertEnumeratorEntry(std::int32_t Index, const std::string& Name, const std::string& desc) const;
  std::string xmlConvertBitEnumeratorEntry(std::int32_t Index, const std::string& Name, const std::string& desc) const;
  std::string xmlConvertBitEnumeratorEntries(const std::shared_ptr<const DDBitEnumValueList>& BitEnumeratorSet) const;
  std::string xmlConvertVariable(std::int32_t xIndex, const std::string& xName, const std::string& desc) const;
  std::string xmlConvertBitVariable(const DDVariablePtr& Variable) const;
  std::string xmlConvertBitEnumeratorVariable(const DDVariablePtr& Variable) const;
  std::string xmlConvertEnumeratorVariable(const DDVariablePtr& Variable) const;
  std::string xmlConvertSubstituteType(const std::string& substituteType) const;
  std::string xmlConvertSubstituteValue(const DDVariablePtr& Variable) const;
  std::string xmlConvertStaticValue(const Variant& staticValue) const;
  [[noreturn]] std::string xmlConvertAlarm() const;
  [[noreturn]] std::string xmlConvertAlarms() const;
  std::string xmlConvertUnit(const DDVariablePtr& Variable) const;
  std::string xmlConvertLowerRange(const Variant& minValue) const;
  std::string xmlConvertUpperRange(const Variant& maxValue) const;
  std::string xmlConvertRange(const DDVariablePtr& Variable, const Variant& minValue, const Variant& maxValue) const;
  std::string xmlConvertRanges(const DDVariablePtr& Variable) const;
  std::string xmlConvertVariant(const DDVariablePtr& Variable) const;
  std::string xmlConvertValue(const DDVariablePtr& Variable, bool bForceReadOnly) const;
  std::string xmlConvertDtmVariable(const DDVariablePtr& Variable, bool bForceReadOnly, const std::string& Description) const;
  std::string xmlConvertStatusInformation(const DDVariablePtr& Variable) const;
  // The value of the first "fdt:Variant" inside the element, typed by its data type: Empty for no
  // element or an unknown type, Nothing without a Variant, Null for a missing value attribute.
  // Whole numbers ("int", "unsigned", "index", enumerator indexes) keep their full range.
  Variant xmlGetVariableValue(const std::shared_ptr<XmlElement>& element) const;
  // The same, read from the scan of a document.
  Variant xmlGetVariableValue(const XmlScanTree& tree, const XmlScanTree::Element& element) const;
  static std::string ConvertTypeToString(std::int32_t code);

  // Audit-trail documents. A value that is absent or holds Missing is missing; an Empty old value
  // counts as missing too. Password values are shown as "********".
  std::string xmlAUTAuditTrailVariable(const DDVariablePtr& Variable, const std::optional<Variant>& Value = std::nullopt) const;
  std::string xmlAUTDeviceVariableEvents(const DDVariablePtr& Variable, const std::string& Label,
                                         const std::optional<Variant>& NewValue = std::nullopt,
                                         const std::optional<Variant>& OldValue = std::nullopt) const;
  std::string xmlAUTInstanceVariableEvents(const DDVariablePtr& Variable, const std::string& Label,
                                           const std::optional<Variant>& NewValue = std::nullopt,
                                           const std::optional<Variant>& OldValue = std::nullopt) const;
  std::string xmlAUTFunctionEvents(const std::string& Text) const;

  // A password: type 9, or a text variable whose name holds "passwd" or "password".
  static bool IsPasswordVariable(const DDVariable& Variable);

private:
  std::string ConvertLangText(const std::string& text) const;
  static std::string FormatXmlDate(double date);
  std::string xmlConvertHartDate(std::int32_t packed) const;
  bool HasUnit(const DDVariable& Variable) const;
  std::string xmlAUTVariableEvents(const DDVariablePtr& Variable, const std::string& Label, const char* Descriptor,
                                   const std::optional<Variant>& NewValue, const std::optional<Variant>& OldValue) const;
  std::string xmlAUTBitEnumDisplay(const DDVariable& Variable, const Variant& Value) const;
  std::string EntryElement(const char* tag, std::int32_t Index, const std::string& Name, const std::string& desc) const;

  IDDComponentsPtr model_;
  mutable std::string language_ = "en";
};

}  // namespace qv
