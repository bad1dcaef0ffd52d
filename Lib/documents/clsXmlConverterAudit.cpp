// clsXmlConverter: the audit-trail documents (function events, device- and instance-variable events).

#include "Lib/common/modDDPrintF.h"
#include "Lib/documents/clsXmlConverter.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// Builds audit-trail documents, one string each, for a function event or for a variable that went
// from an old to a new value. The device and instance entry points add only their descriptor and
// share one builder, which writes the variable twice, once per value, between a common header and
// footer. The value passed in decides the display text and whether a unit is written; status and
// ranges come from the variable as it stands during the call.
constexpr const char* kHeader =
    "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMAuditTrailSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<AuditTrailEvent>";
// Closes the two elements that the header leaves open, so both constants must change together.
constexpr const char* kFooter = "</AuditTrailEvent></FDT>";

// Has to be asked before the optional is dereferenced: an absent value and a held Missing both
// count as no value.
bool IsMissing(const std::optional<Variant>& value) { return !value || value->IsMissing(); }

}  // namespace

std::string clsXmlConverter::xmlAUTBitEnumDisplay(const DDVariable& Variable, const Variant& Value) const {
  const auto& bits = Variable.TypeInfo()->BitEnumValues();
  const std::int32_t number = CLng(Value);
  std::string text;
  if (!bits) return text;
  // Runs from the last entry to the first. A bit is on when its whole mask is set: with item 1
  // named A (mask 1), item 2 named B (mask 2) and the value 2, the text is "B:on | A:off".
  for (std::int32_t i = bits->Count(); i >= 1; --i) {
    const auto& entry = bits->Item(i);
    if (i != bits->Count()) text += " | ";
    text += entry->Description() + ((number & entry->Mask()) == entry->Mask() ? ":on" : ":off");
  }
  return text;
}

std::string clsXmlConverter::xmlAUTAuditTrailVariable(const DDVariablePtr& Variable, const std::optional<Variant>& Value) const {
  const bool missing = IsMissing(Value);
  std::string display;
  if (!missing) {
    if (Variable->TypeInfo()->TypeCode() == 5) display = xmlAUTBitEnumDisplay(*Variable, *Value);
    else if (IsPasswordVariable(*Variable)) display = kPasswordMask;
    else {
      Variant value = *Value;
      display = ConvertLangText(GetValueDisplayString(value, Variable->TypeInfo()));
    }
  }
  std::string text = "<AuditTrailVariable " + xmlConvertAttribute("fdt:display", Variant(display)) +
                     xmlConvertAttribute("fdt:statusFlag", Variant(Variable->ErrorCode() == 0 ? "ok" : "error")) + ">";
  // A missing value still gets its element, with an empty display and no unit, while ranges and
  // status are written either way.
  if (!missing && HasUnit(*Variable)) text += xmlConvertUnit(Variable);
  if (Variable->TypeInfo()->LastRangeIndex() >= 0) text += xmlConvertRanges(Variable);
  text += xmlConvertStatusInformation(Variable);
  return text + "</AuditTrailVariable>";
}

std::string clsXmlConverter::xmlAUTVariableEvents(const DDVariablePtr& Variable, const std::string& Label, const char* Descriptor,
                                                  const std::optional<Variant>& NewValue,
                                                  const std::optional<Variant>& OldValue) const {
  const std::string name = Label.empty() ? Variable->Definition()->Name() : Label;
  // IsMissing must come first, because OldValue may hold nothing to call IsEmpty on. Only the old
  // value is treated this way; an Empty new value goes on as a present one.
  const std::optional<Variant> oldValue = IsMissing(OldValue) || OldValue->IsEmpty() ? std::nullopt : OldValue;
  return std::string(kHeader) + "<AuditTrailVariableEvent" + xmlConvertAttribute("fdt:name", Variant(name)) +
         xmlConvertAttribute("fdt:descriptor", Variant(Descriptor)) + "><ChangedFrom>" +
         xmlAUTAuditTrailVariable(Variable, oldValue) + "</ChangedFrom><ChangedTo>" +
         xmlAUTAuditTrailVariable(Variable, NewValue) + "</ChangedTo></AuditTrailVariableEvent>" + kFooter;
}

std::string clsXmlConverter::xmlAUTDeviceVariableEvents(const DDVariablePtr& Variable, const std::string& Label,
                                                        const std::optional<Variant>& NewValue,
                                                        const std::optional<Variant>& OldValue) const {
  return xmlAUTVariableEvents(Variable, Label, "Device", NewValue, OldValue);
}

std::string clsXmlConverter::xmlAUTInstanceVariableEvents(const DDVariablePtr& Variable, const std::string& Label,
                                                          const std::optional<Variant>& NewValue,
                                                          const std::optional<Variant>& OldValue) const {
  return xmlAUTVariableEvents(Variable, Label, "Instance", NewValue, OldValue);
}

std::string clsXmlConverter::xmlAUTFunctionEvents(const std::string& Text) const {
  return std::string(kHeader) + "<AuditTrailFunctionEvent" + xmlConvertAttribute("fdt:display", Variant(Text)) + "/>" + kFooter;
}

}  // namespace qv
