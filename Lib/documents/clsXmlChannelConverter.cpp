/*
 * Builds the XML text of HART channels in two ways: fragments joined from strings, and whole
 * channel documents made by filling the $(...) placeholders of template files. Attributes and
 * enumerator entries are written by the owned clsXmlConverter, which gets the same component
 * model. SetComponentModel has to run before replies, commands or channel documents are built,
 * because these go to model_ for variables and kernel information. Channels refer to each other by
 * variable name: what goes into idref is the name a channel document carries as $(CHANNEL_NAME).
 */
#include "Lib/documents/clsXmlChannelConverter.h"

#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/DtmClassInformation.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

std::string Encode(const std::string& text) { return xmlTools::EncodeXmlValue(Variant(text)); }

// Item counts from 1, so Item(1) is the first transaction. A command without transactions gives
// null, and any later transactions are not written.
DDTransactionPtr FirstTransaction(const DDCommand& command) {
  return command.Transactions()->Count() > 0 ? command.Transactions()->Item(1) : nullptr;
}

}  // namespace

clsXmlChannelConverter::clsXmlChannelConverter() : converter_(std::make_shared<clsXmlConverter>()) {}

clsXmlChannelConverter::~clsXmlChannelConverter() = default;

void clsXmlChannelConverter::SetComponentModel(std::shared_ptr<CDDComponents> Model) {
  model_ = std::move(Model);
  converter_->SetComponentModel(model_);
  // Without a model or a GUI the language is "en". An empty LanguageID is not caught here but in
  // xmlChannelLocalText.
  language_ = model_ && model_->DDDTMGUI() ? model_->DDDTMGUI()->LanguageID() : std::string("en");
}

std::string clsXmlChannelConverter::xmlChannelLocalText(const std::string& text) {
  // language_ is still empty when a text is converted before SetComponentModel has run, so the
  // fallback is needed here as well.
  if (language_.empty()) language_ = "en";
  std::string local = LangText(text, Variant(language_));
  return FilterCtrlChars(local);
}

std::string clsXmlChannelConverter::xmlConvertChannelReference(const std::string& reference) const {
  // xmlConvertAttribute begins its text with a blank, so the tag name is joined to it directly:
  // "PV" ends up as fdt:ChannelReference idref="PV".
  return "<fdt:ChannelReference" + converter_->xmlConvertAttribute("idref", Variant(reference)) + "/>";
}

// Writes only a reference to the unit's channel, and the two range methods below do the same for
// the limits. The methods of the same names in clsXmlConverter write the unit and the numbers
// themselves.
std::string clsXmlChannelConverter::xmlConvertUnit(const std::string& reference) const {
  return "<fdt:Unit>" + xmlConvertChannelReference(reference) + "</fdt:Unit>";
}

std::string clsXmlChannelConverter::xmlConvertLowerRange(const std::string& reference) const {
  return "<fdt:LowerRange>" + xmlConvertChannelReference(reference) + "</fdt:LowerRange>";
}

std::string clsXmlChannelConverter::xmlConvertUpperRange(const std::string& reference) const {
  return "<fdt:UpperRange>" + xmlConvertChannelReference(reference) + "</fdt:UpperRange>";
}

std::string clsXmlChannelConverter::xmlConvertTextLine(const std::string& text) {
  // The text is localised first and escaped last, inside xmlConvertAttribute, so LangText and
  // FilterCtrlChars see the plain characters and not escape sequences.
  return "<TextLine " + converter_->xmlConvertAttribute("fdt:string", Variant(xmlChannelLocalText(text))) + "/>";
}

std::string clsXmlChannelConverter::xmlChannelConvertStaticValue(const Variant& value) const {
  return "<StaticValue" + converter_->xmlConvertAttribute("staticValue", value) + "/>";
}

std::string clsXmlChannelConverter::xmlConvertAlarm(const std::string& alarmType, const Variant& value) {
  return "<fdt:Alarm" + converter_->xmlConvertAttribute("alarmType", Variant(xmlChannelLocalText(alarmType))) + ">" +
         xmlChannelConvertStaticValue(value) + "</fdt:Alarm>";
}

// Each enumeration entry becomes one alarm, with its description as the alarm type and its number
// as the static value. A null or empty list still gives the fdt:Alarms element, only without
// alarms.
std::string clsXmlChannelConverter::xmlChannelConvertAlarms(const std::shared_ptr<const DDEnumValueList>& entries) {
  std::string alarms;
  if (entries)
    for (const auto& entry : *entries) alarms += xmlConvertAlarm(entry->Description(), Variant(entry->Value()));
  return "<fdt:Alarms>\r" + alarms + "\r</fdt:Alarms>";
}

// "<ResponseCodes>" with one enumerator entry per code (value, description, help), or "".
template <class List>
std::string ResponseCodesOf(const clsXmlConverter& converter, const std::shared_ptr<List>& codes) {
  // One template serves both list types, because the entries of each offer Value, Description and
  // Help. A new list type must offer the same three.
  std::string entries;
  if (codes)
    for (const auto& code : *codes) entries += converter.xmlConvertEnumeratorEntry(code->Value(), code->Description(), code->Help());
  return entries.empty() ? std::string() : "<ResponseCodes>" + entries + "</ResponseCodes>";
}

std::string clsXmlChannelConverter::xmlChannelConvertResponseCodes(const std::shared_ptr<DDResponseCodeList>& codes) const {
  return ResponseCodesOf(*converter_, codes);
}

std::string clsXmlChannelConverter::xmlChannelConvertEnumResponseCodes(const std::shared_ptr<const DDEnumValueList>& entries) const {
  return ResponseCodesOf(*converter_, entries);
}

// Refers to the items by name in list order and skips items without a definition, which have no
// name to refer to. With no references left the whole element is omitted, unlike Reply, which is
// written even when empty.
std::string clsXmlChannelConverter::xmlChannelConvertRequest(const DDDataItemListPtr& items) const {
  std::string references;
  if (items)
    for (const auto& item : *items)
      if (item->Definition()) references += xmlConvertChannelReference(item->Definition()->Name());
  return references.empty() ? std::string() : "<Request>" + references + "</Request>";
}

// Sorts the reply items three ways: the response code item supplies the ResponseCodes element from
// its enumeration, the device status item is left out, and the other variables become channel
// references.
std::string clsXmlChannelConverter::xmlChannelConvertReply(const DDDataItemListPtr& items) const {
  std::string references, responseCodes;
  if (items) {
    for (const auto& item : *items) {
      const auto& definition = item->Definition();
      if (!definition || definition->Kind() != DDItemKind::Variable) continue;
      // The item carries only a definition; the enumeration values needed below come from the
      // variable the kernel reads for it. An item that gives no variable is skipped.
      const auto variable = model_->DDKernelExtension()->ReadVariable(definition);
      if (!variable) continue;
      const std::string& name = variable->Definition()->Name();
      // The codes are kept apart from the references so that they follow them in the output,
      // wherever the item stands in the list.
      if (name == ReplyStatusItem::ResponseCode)
        responseCodes = xmlChannelConvertEnumResponseCodes(variable->TypeInfo()->EnumValues());
      else if (name != ReplyStatusItem::DeviceStatus) references += xmlConvertChannelReference(name);
    }
  }
  return "<Reply>" + references + responseCodes + "</Reply>";
}

// Shared body of the read and write commands. The element name is written as it is, without
// escaping, so it must be a valid tag name. The command's own response codes come after Request
// and Reply and are separate from those inside Reply.
std::string clsXmlChannelConverter::Command(const char* element, std::int32_t number, const DDCommandPtr& command) const {
  std::string text = std::string("<") + element + converter_->xmlConvertAttribute("commandNumber", Variant(number)) + ">";
  // A command without transactions still gives a valid element, holding just the number and any
  // response codes.
  if (const auto transaction = FirstTransaction(*command))
    text += xmlChannelConvertRequest(transaction->Request()) + xmlChannelConvertReply(transaction->Reply());
  return text + xmlChannelConvertResponseCodes(command->ResponseCodes()) + "</" + element + ">";
}

std::string clsXmlChannelConverter::xmlChannelConvertReadCommand(const DDCommandPtr& command) const {
  return Command("ReadCommand", command->Number(), command);
}

std::string clsXmlChannelConverter::xmlChannelConvertWriteCommand(const DDCommandPtr& command) const {
  return Command("WriteCommand", command->Number(), command);
}

std::string clsXmlChannelConverter::ChannelDataType(std::int32_t typeCode) {
  // The type code is the index, so the 16 entries and the bound of 15 below must change together.
  // Code 4 gives "byte" and code 15 "unsigned"; codes 5 and 6 and those out of range give "".
  static constexpr const char* kTypes[] = {"float", "double", "int", "unsigned", "byte", "", "", "ascii",
                                           "packedAscii", "password", "bitString", "date", "time", "dateAndTime",
                                           "duration", "unsigned"};
  return typeCode >= 0 && typeCode <= 15 ? kTypes[typeCode] : "";
}

std::int32_t clsXmlChannelConverter::ByteLength(const DDVariable& variable) {
  const auto& type = *variable.TypeInfo();
  const std::int32_t size = type.Size();
  switch (type.TypeCode()) {
    case DDTypeCode::Float: return 4;
    case DDTypeCode::Double: return 8;
    // A size of 0 or less means the type states none, and a default width is used: 2 bytes here, 1
    // for enumerations.
    case DDTypeCode::Integer: case DDTypeCode::Unsigned: return size > 0 ? size : 2;
    case DDTypeCode::Enumerated: return size > 0 ? size : 1;
    case DDTypeCode::Ascii: case DDTypeCode::Password: case DDTypeCode::BitString: return size;
    // Packed characters take 6 bits each, rounded up to whole bytes: 8 characters are 48 bits, (48
    // + 7) / 8 = 6 bytes, and 5 characters are 30 bits, (30 + 7) / 8 = 4 bytes.
    case DDTypeCode::PackedAscii: return (size * 6 + 7) / 8;
    case DDTypeCode::Duration: return 2;
    case DDTypeCode::TimeValue: return 4;
    default: return 0;
  }
}

// Fills the placeholders common to the variable and the unit document. Names, tag and identifier
// are free text and go through Encode; the protected flag, data type and byte length are numbers
// or names from a fixed table and need no escaping.
void clsXmlChannelConverter::FillChannelHead(std::string& text, const DDVariable& variable, const std::string& tag,
                                             const std::string& identifier, std::int16_t protectedFlag) const {
  using DtmClassInformation::Fill;
  const auto information = model_->KernelInformation();
  Fill(text, "$(CHANNEL_NAME)", Encode(variable.Definition()->Name()));
  Fill(text, "$(VENDOR)", Encode(information->ManufacturerName()));
  Fill(text, "$(VERSION)", Encode(information->GetLocalVersion()));
  Fill(text, "$(TAG)", Encode(tag));
  Fill(text, "$(ID)", Encode(identifier));
  Fill(text, "$(PROTECTED)", std::to_string(protectedFlag));
  Fill(text, "$(DATA_TYPE)", ChannelDataType(variable.TypeInfo()->TypeCode()));
  Fill(text, "$(BYTE_LENGTH)", std::to_string(ByteLength(variable)));
}

std::string clsXmlChannelConverter::xmlChannelConvertFDTChannelVariable(const DDVariablePtr& variable, const std::string& tag,
                                                                        const std::string& identifier,
                                                                        std::int16_t protectedFlag) const {
  std::string text = xmlTools::ReadTemplateFile("FDTHARTPV.xml");
  // The constant unit is the starting value; a unit variable that can be read replaces it with its
  // name. This is the reverse of clsXmlConverter::xmlConvertUnit, where the constant unit comes
  // first.
  std::string unit = variable->ConstantUnit();
  if (variable->UnitVariable()) {
    if (const auto unitVariable = model_->DDKernelExtension()->ReadVariable(variable->UnitVariable()))
      unit = unitVariable->Definition()->Name();
  }
  DtmClassInformation::Fill(text, "$(PV)", Encode(variable->Definition()->Name()));
  DtmClassInformation::Fill(text, "$(PV_UNIT)", Encode(unit));
  FillChannelHead(text, *variable, tag, identifier, protectedFlag);
  return text;
}

std::string clsXmlChannelConverter::xmlChannelConvertFDTChannelUnit(const DDVariablePtr& unit, const std::string& reference,
                                                                    const std::string& tag, const std::string& identifier,
                                                                    std::int16_t protectedFlag) const {
  std::string text = xmlTools::ReadTemplateFile("FDTHARTPV_UNIT.xml");
  const bool enumerated = unit->TypeInfo()->TypeCode() == DDTypeCode::Enumerated;
  // The entries are finished XML whose values are already escaped, so they must not pass through
  // Encode, which would turn their markup into text. For other types the placeholder is filled
  // with nothing.
  DtmClassInformation::Fill(text, "$(ENUMERATOR_ENTRIES)",
                            enumerated ? converter_->xmlConvertEnumeratorEntries(unit->TypeInfo()->EnumValues()) : "");
  DtmClassInformation::Fill(text, "$(PV_UNIT)", Encode(unit->Definition()->Name()));
  // In this document $(PV) is the variable the unit belongs to, given by reference, while
  // $(PV_UNIT) and $(CHANNEL_NAME) are the unit's own name.
  DtmClassInformation::Fill(text, "$(PV)", Encode(reference));
  FillChannelHead(text, *unit, tag, identifier, protectedFlag);
  return text;
}

}  // namespace qv
