/*
 * Answers a frame's requests for the path and parameters of one channel. InitNew supplies the
 * variable, model and converter, and BuildDocument refuses to work without the first two.
 * BuildDocument then replaces the template's placeholders one after another, with Ranges and
 * Vendor supplying two of the texts. The three frame-facing calls report their arguments and
 * result through Trace, which swallows its own failures so that tracing cannot break a call.
 */
#include "Lib/documents/clsFDT12Channel.h"

#include "Lib/components/CDDComponents.h"
#include "Lib/documents/DtmClassInformation.h"
#include "Lib/documents/clsXmlChannelConverter.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/OleDate.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryKey.h"

QV_REGISTER_CLASS(qv::clsFDT12Channel::kProgId, qv::clsFDT12Channel::kClsid, qv::clsFDT12Channel)

namespace qv {

namespace {

constexpr const char* kLineBreak = "\r\n";

std::string Encode(const std::string& text) { return xmlTools::EncodeXmlValue(Variant(text)); }

// A command template, or "" when it cannot be read.
std::string CommandTemplate(std::int16_t number) {
  return xmlTools::ReadTemplateFile("fdthart_command" + std::to_string(number) + ".xml");
}

}  // namespace

clsFDT12Channel::clsFDT12Channel() = default;

clsFDT12Channel::~clsFDT12Channel() = default;

void clsFDT12Channel::InitNew(const std::string& ChannelName, std::shared_ptr<CDDComponents> Model,
                              IFdtModelProviderPtr ModelProvider, DDVariablePtr Variable, std::int16_t ReadCommand,
                              std::int16_t WriteCommand) {
  // A second call replaces all that is set here, but the protection flag and the range, unit and
  // alarm channels stay as they were.
  channelName_ = ChannelName;
  model_ = std::move(Model);
  provider_ = std::move(ModelProvider);
  variable_ = std::move(Variable);
  readCommand_ = ReadCommand;
  writeCommand_ = WriteCommand;
  converter_ = std::make_shared<clsXmlChannelConverter>();
  converter_->SetComponentModel(model_);
}

void clsFDT12Channel::Trace(const std::string& text) const {
  TryStep([&] {
    // Model, GUI and tracer may each be absent, also before InitNew; the text is then dropped.
    const auto gui = model_ ? model_->DDDTMGUI() : nullptr;
    if (const auto tracer = gui ? gui->TraceObject() : nullptr) tracer->TraceText(0, text);
  });
}

std::string clsFDT12Channel::GetChannelPath() {
  // The channel name "PV" gives the path "FDT\PV".
  const std::string path = "FDT\\" + channelName_;
  Trace(std::string("IFdtChannel_GetChannelPath") + kLineBreak + "result: " + path);
  return path;
}

std::string clsFDT12Channel::Ranges() const {
  // A single space takes the placeholder's position when there are no ranges. Otherwise the
  // document names the channels that carry the limits and the unit; it does not hold their values.
  if (!unitRange_) return " ";
  return "<fdt:Ranges><fdt:Range>" + converter_->xmlConvertLowerRange(lowerRange_->ChannelName()) +
         converter_->xmlConvertUpperRange(upperRange_->ChannelName()) + converter_->xmlConvertUnit(unitRange_->ChannelName()) +
         "</fdt:Range></fdt:Ranges>";
}

std::string clsFDT12Channel::Vendor() const {
  const auto key = TryValue([&] { return DtmClassInformation::OpenClassKey(model_->DataModelClass()); });
  // The class key must open even though the kernel's manufacturer name is at hand as a default for
  // the "Vendor" value.
  if (!key) RaiseFrameError(E_FAIL, "");
  return DtmClassInformation::Value(*key, "Vendor", model_->KernelInformation()->ManufacturerName());
}

std::string clsFDT12Channel::BuildDocument() {
  using DtmClassInformation::Fill;
  if (!model_ || !variable_) throw ComError(E_POINTER, kProgId, "The channel has not been initialised.");
  std::string text = xmlTools::ReadTemplateFile("fdthart_variable.xml");
  const auto& type = *variable_->TypeInfo();
  const auto& converter = *converter_->xmlConverter();
  std::string dataType = clsXmlConverter::ConvertTypeToString(type.TypeCode());
  std::int32_t byteLength = clsXmlChannelConverter::ByteLength(*variable_);
  if (type.TypeCode() == DDTypeCode::Enumerated) {
    Fill(text, "$(ENUMERATOR_ENTRIES)", converter.xmlConvertEnumeratorEntries(type.EnumValues()));
    // Both enumerated kinds are declared as one byte, replacing the type name and length worked
    // out above from the variable.
    dataType = "byte";
    byteLength = 1;
  } else if (type.TypeCode() == DDTypeCode::BitEnumerated) {
    Fill(text, "$(ENUMERATOR_ENTRIES)", converter.xmlConvertBitEnumeratorEntries(type.BitEnumValues()));
    dataType = "byte";
    byteLength = 1;
  } else {
    // Filled with nothing so that the placeholder itself does not stay in the document.
    Fill(text, "$(ENUMERATOR_ENTRIES)", "");
  }
  // Command texts go in before the channel name, tag, vendor and the values that follow, so those
  // later fills run over the inserted text too.
  Fill(text, "$(READ_COMMAND)", readCommand_ == -1 ? std::string(" ") : CommandTemplate(readCommand_));
  Fill(text, "$(WRITE_COMMAND)", writeCommand_ == -1 ? std::string(" ") : CommandTemplate(writeCommand_));
  Fill(text, "$(ALARM)", " ");
  Fill(text, "$(RANGES)", Ranges());
  const std::string vendor = Vendor();
  Fill(text, "$(CHANNEL_NAME)", Encode(variable_->Definition()->Name()));
  // A channel without a provider is allowed and gets an empty tag.
  Fill(text, "$(TAG)", Encode(provider_ ? provider_->systemTag() : std::string()));
  Fill(text, "$(VENDOR)", Encode(vendor));
  Fill(text, "$(VERSION)", Encode(model_->KernelInformation()->GetLocalVersion()));
  Fill(text, "$(DATE)", xmlTools::EncodeXmlValue(Variant::Date(Today())));
  Fill(text, "$(ID)", Encode(channelName_));
  Fill(text, "$(DATA_TYPE)", dataType);
  Fill(text, "$(BYTE_LENGTH)", std::to_string(byteLength));
  Fill(text, "$(PROTECTED)", protected_ ? "1" : "0");
  return text;
}

std::string clsFDT12Channel::GetChannelParameters(const std::string& parameterPath, const std::string& protocolId) {
  // The protocol identifier must match exactly. For another protocol the answer is an empty FDT
  // element, which needs no initialised channel.
  const std::string result = protocolId == kHartProtocolId ? BuildDocument() : std::string("<FDT/>");
  Trace(std::string("IFdtChannel_GetChannelParameters") + kLineBreak + "parameterPath: " + parameterPath + kLineBreak +
        "protocolId: " + protocolId + "result: " + result);
  return result;
}

// The document is traced but not parsed, and false tells the caller that nothing was taken over.
bool clsFDT12Channel::SetChannelParameters(const std::string& parameterPath, const std::string& protocolId,
                                           const std::string& xmlDocument) {
  Trace(std::string("IFdtChannel_SetChannelParameters") + kLineBreak + "parameterPath: " + parameterPath + kLineBreak +
        "protocolId: " + protocolId + kLineBreak + "xmlDocument: " + xmlDocument + kLineBreak + "result: False");
  return false;
}

}  // namespace qv
