#pragma once
// clsXmlChannelConverter: fragments and whole documents of FDT HART channels: channel references,
// unit and range references, alarms, text lines, response codes, request and reply items, read and
// write commands, and the channel documents of a variable ("FDTHARTPV.xml") and of its unit
// variable ("FDTHARTPV_UNIT.xml"). It owns the clsXmlConverter that writes the data-type parts.
// Every value put into a document is escaped.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class CDDComponents;
class DDEnumValueList;
class DDResponseCodeList;
class clsXmlConverter;

class clsXmlChannelConverter : public Object {
public:
  clsXmlChannelConverter();
  ~clsXmlChannelConverter() override;

  void SetComponentModel(std::shared_ptr<CDDComponents> Model);
  const std::shared_ptr<clsXmlConverter>& xmlConverter() const noexcept { return converter_; }

  std::string xmlConvertAlarm(const std::string& alarmType, const Variant& value);
  std::string xmlConvertUnit(const std::string& reference) const;
  std::string xmlConvertLowerRange(const std::string& reference) const;
  std::string xmlConvertUpperRange(const std::string& reference) const;
  std::string xmlConvertTextLine(const std::string& text);
  std::string xmlConvertChannelReference(const std::string& reference) const;
  std::string xmlChannelConvertResponseCodes(const std::shared_ptr<DDResponseCodeList>& codes) const;
  std::string xmlChannelConvertReply(const DDDataItemListPtr& items) const;
  std::string xmlChannelConvertRequest(const DDDataItemListPtr& items) const;
  std::string xmlChannelConvertReadCommand(const DDCommandPtr& command) const;
  std::string xmlChannelConvertWriteCommand(const DDCommandPtr& command) const;
  std::string xmlChannelConvertFDTChannelVariable(const DDVariablePtr& variable, const std::string& tag,
                                                  const std::string& identifier, std::int16_t protectedFlag) const;
  std::string xmlChannelConvertFDTChannelUnit(const DDVariablePtr& unit, const std::string& reference,
                                              const std::string& tag, const std::string& identifier,
                                              std::int16_t protectedFlag) const;

  // The FDT data type and the byte length of a variable's value in a channel, by its type: the
  // numbers by their size, texts by the size the type gives them.
  static std::string ChannelDataType(std::int32_t typeCode);
  static std::int32_t ByteLength(const DDVariable& variable);

private:
  std::string xmlChannelLocalText(const std::string& text);
  std::string xmlChannelConvertStaticValue(const Variant& value) const;
  std::string xmlChannelConvertAlarms(const std::shared_ptr<const DDEnumValueList>& entries);
  std::string xmlChannelConvertEnumResponseCodes(const std::shared_ptr<const DDEnumValueList>& entries) const;
  std::string Command(const char* element, std::int32_t number, const DDCommandPtr& command) const;
  void FillChannelHead(std::string& text, const DDVariable& variable, const std::string& tag,
                       const std::string& identifier, std::int16_t protectedFlag) const;

  std::shared_ptr<CDDComponents> model_;
  std::shared_ptr<clsXmlConverter> converter_;
  std::string language_;
};

}  // namespace qv
